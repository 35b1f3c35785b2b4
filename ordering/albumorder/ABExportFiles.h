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
#include "export/run/ExportTimer.h"
#include "ordering/albumorder/ExportStep.h"

#include <memory>
#include <string>
#include <vector>

class CanvasContent;
class CentredPictureView;
class FlatUILabel;
class FlatUIProgressBar;
namespace platform {
class Picture;
}

class ABExportFiles : public ExportStep {
public:
    inline static constexpr const char* kAllFilesCreated = "All Files Created";
    inline static constexpr const char* kCreatePrintFiles = "Create Print Files";
    inline static constexpr const char* kCreatingImageFile = "Creating Image File";
    inline static constexpr const char* kOf = "of";
    inline static constexpr const char* kPageFailed =
        "The print file {0} could not be made: {1}\nThe order cannot be sent without it. Please cancel the "
        "order and try again.";
    inline static constexpr const char* kNoPages = "This album has no pages to print.";
    static constexpr platform::Colour kBackPlateColor = 0xF2F2F2;
    static constexpr platform::Colour kPreviewColor = 0xB3B3B3;
    static constexpr platform::Colour kProgressColor = 0x63A7C1;

    ABExportFiles();

    // Made when the step opens.
    const std::shared_ptr<ExportTimer>& ABExportTimer() const { return mABExportTimer; }
    const std::shared_ptr<FlatUILabel>& ProgFileCount() const { return mProgFileCount; }
    const std::shared_ptr<FlatUIProgressBar>& ProgBar() const { return mProgBar; }
    std::shared_ptr<FlatUIObject> ProgImage() const;
    const std::shared_ptr<platform::Picture>& StartImage() const { return mStartImage; }
    int ProgMax() const { return mProgMax; }
    int ProgVal() const { return mProgVal; }
    // Why the order cannot go on; empty while all is well.
    const std::string& Failure() const { return mFailure; }

    // Stops the renderer where it is.
    void Cancel() override;

    // The renderer's report of a page (and, once, the opening's own call with no report).
    void UpdateUI(const ExportProgressData* data);
    // After the last page: the wizard moves on.
    void Finished();

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    // The preview of the page at `index` of the pages; nothing past the last.
    void UpdateProgImg(int index);
    void Stop(const std::string& failure);

    std::shared_ptr<ExportTimer> mABExportTimer;
    std::shared_ptr<FlatUIObject> mBackPlate;
    std::vector<std::shared_ptr<CanvasContent>> mContent;
    int mProgMax = 0;
    int mProgVal = -1;
    std::shared_ptr<platform::Picture> mStartImage;
    std::shared_ptr<FlatUIProgressBar> mProgBar;
    std::shared_ptr<FlatUILabel> mProgFileCount;
    std::shared_ptr<CentredPictureView> mProgImage;
    std::string mFailure;
};
