#pragma once
// The third step of the album ordering wizard, "Create Print Files": every page of the album is
// rendered into the order folder as a print file, one page per tick of the page export renderer,
// at the page's resolution with the ordering service's JPEG quality and the sRGB profile, each
// file holding its JPEG as Base64 text under the page's id (a split spread's halves under new
// ids). A progress line, a bar and a preview of the page being made follow the renderer; every
// file written joins the wizard's file names and file records, and after the last page the
// wizard moves on by itself.
//
// A page that cannot be rendered or written stops the order: the renderer stops, the reason
// shows in the step and the wizard cannot go on, so no order is ever uploaded with a page
// missing. An album without pages is refused the same way. The wizard's cancel stops the
// renderer at once, before the order folder is deleted.
#include "export/album/AlbumExportTimer.h"
#include "ordering/albumorder/ExportStep.h"
#include "ordering/steps/OrderFilesPage.h"

#include <memory>
#include <string>
#include <vector>

class ABExportFiles : public ExportStep, private OrderedFiles {
public:
    inline static constexpr const char* kAllFilesCreated = OrderFilesPage::kAllFilesCreated;
    inline static constexpr const char* kCreatePrintFiles = "Create Print Files";
    inline static constexpr const char* kCreatingImageFile = OrderFilesPage::kCreatingImageFile;
    inline static constexpr const char* kOf = OrderFilesPage::kOf;
    inline static constexpr const char* kPageFailed =
        "The print file {0} could not be made: {1}\nThe order cannot be sent without it. Please cancel the "
        "order and try again.";
    inline static constexpr const char* kNoPages = "This album has no pages to print.";
    static constexpr platform::Colour kBackPlateColor = 0xF2F2F2;
    static constexpr platform::Colour kPreviewColor = OrderFilesPage::kPreviewColor;
    static constexpr platform::Colour kProgressColor = 0x63A7C1;

    ABExportFiles();

    // The album's page writer, made when the step opens.
    const std::shared_ptr<AlbumExportTimer>& ABExportTimer() const { return mAlbumTimer; }
    const std::shared_ptr<FlatUILabel>& ProgFileCount() const { return mPage.ProgFileCount(); }
    const std::shared_ptr<FlatUIProgressBar>& ProgBar() const { return mPage.ProgBar(); }
    std::shared_ptr<FlatUIObject> ProgImage() const { return mPage.ProgImage(); }
    const std::shared_ptr<platform::Picture>& StartImage() const { return mPage.StartImage(); }
    int ProgMax() const { return mPage.ProgMax(); }
    int ProgVal() const { return mPage.ProgVal(); }
    // Why the order cannot go on; empty while all is well.
    const std::string& Failure() const { return mPage.Failure(); }

    // Stops the renderer where it is.
    void Cancel() override;

    // The renderer's report of a page (and, once, the opening's own call with no report).
    void UpdateUI(const ExportProgressData* data) { mPage.UpdateUI(data); }
    // After the last page: the wizard moves on.
    void Finished() { mPage.Finished(); }

protected:
    void Event_Open() override { mPage.Open(); }
    void Event_Closed() override { mPage.Close(); }

private:
    Layout FilesLayout(int width, int height) const override;
    std::shared_ptr<ExportTimer> MakeTimer() override;
    RunningWork& Work() const override;
    std::vector<std::shared_ptr<CanvasContent>> PreviewPages(const ExportTimer& timer) const override;
    std::string Refusal(const ExportTimer& timer) const override;
    // A file a page, a split spread's two halves as one, by the pages' readable names.
    ExportRun::Plan PlanFiles(const ExportTimer& timer) const override;
    // A write that raised reports no name: the page reported is the one before the count.
    std::string FailedFileName(const ExportProgressData& data, const ExportTimer& timer,
                               int counted) const override;
    std::string Failure(const std::string& name, const std::string& reason) const override;
    void Take(const ExportProgressData& data) override;

    std::shared_ptr<AlbumExportTimer> mAlbumTimer;
    OrderFilesPage mPage{*this, *this};
};
