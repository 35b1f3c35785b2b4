#pragma once
// The page and the run of an ordering wizard's files step, the same for whatever is ordered: a
// counter, a bar and a preview of the item being made follow an export renderer that writes one
// item per tick into the order's folder (or an export's destination), and after the last file the
// wizard moves on by itself. Once files are being made there is no going back.
//
// What is ordered (OrderedFiles, which the step itself implements) says which renderer writes
// what, where the controls stand, how a failure reads and where each written file is recorded.
// An item that cannot be rendered or written stops the run: the renderer stops, the reason shows
// in the step and the wizard cannot go on, so no order is ever handed over with a file missing;
// what is ordered may refuse the run before it starts (nothing to write, no folder). Cancel stops
// the renderer at once, before the wizard undoes the order.
//
// The files go through the export run (ExportRun::Run) with what the wizard's earlier steps
// asked: the run prepares the folder (a refusal shows in the step), the renderer is its write,
// and the run judges what it reports against the plan, so only an order with every planned file
// written whole goes on. How it ended shows in the step; a complete end may add the run's message
// (CompleteMessage), and an export left before its end (Escape, Cancel, the close box) says in the
// run's message what was written (FilesStayWhenLeft).
//
// Owned by its step, which it builds into and logs as; main thread only.
#include "export/run/ExportProgressData.h"
#include "export/run/ExportRun.h"
#include "platform/Colour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;
class CentredPictureView;
class ExportTimer;
class FlatUILabel;
class FlatUIObject;
class FlatUIProgressBar;
class WizardStepBase;
namespace platform {
class Picture;
}

// What an order's files are made of.
class OrderedFiles {
public:
    // Where the page's controls stand.
    struct Layout {
        // A plate of this colour behind the controls, filling the step less a margin of 5; the
        // controls' places below are then the plate's.
        std::optional<platform::Colour> Plate;
        int PreviewHeight = 0;
        int CountTop = 0;
        int BarTop = 0;
        // The bar's own colour when empty.
        std::optional<platform::Colour> BarColour;
    };

    // In a step of the given size.
    virtual Layout FilesLayout(int width, int height) const = 0;
    // The renderer over the items to write, its folder and writer set, not yet started.
    virtual std::shared_ptr<ExportTimer> MakeTimer() = 0;
    // The program's record of running work, which the files' write is in while it runs.
    virtual RunningWork& Work() const = 0;
    // The pages the preview draws, by item.
    virtual std::vector<std::shared_ptr<CanvasContent>> PreviewPages(const ExportTimer& timer) const = 0;
    // Why the run must not start (besides a folder that cannot take the files, which the export
    // run finds); empty when it may.
    virtual std::string Refusal(const ExportTimer& timer) const = 0;
    // The files the renderer writes, in writing order, one a work item unless Report says
    // otherwise.
    virtual ExportRun::Plan PlanFiles(const ExportTimer& timer) const = 0;
    // What the renderer wrote, by the plan's names: by default its k-th report is the plan's
    // k-th file.
    virtual ExportRun::WriteReport Report(const ExportTimer& timer, const ExportRun::Plan& plan) const;
    // What the end says once every file was written whole, before the wizard moves on; nothing
    // by default: the wizard goes on without a word (to an order's upload).
    virtual std::optional<std::string> CompleteMessage() const { return std::nullopt; }
    // Whether the files stay where they were written when the photographer leaves the wizard
    // before its end: an export's, in a folder of the photographer's, whose end then says what
    // was written; an order's go with the order, which leaving cancels. False by default.
    virtual bool FilesStayWhenLeft() const { return false; }
    // The name of the file of the item that could not be made, `counted` items being reported.
    virtual std::string FailedFileName(const ExportProgressData& data, const ExportTimer& timer,
                                       int counted) const = 0;
    // What the step shows for it, with the reason.
    virtual std::string Failure(const std::string& name, const std::string& reason) const = 0;
    // The files an item wrote, taken into the order.
    virtual void Take(const ExportProgressData& data) = 0;
    // The preview of the item at `index` when it is not one page (a whole wall; nothing drawn
    // when that holds no picture); empty to draw the item's page.
    virtual std::optional<std::shared_ptr<platform::Picture>> WholePreview(int /*index*/, int /*width*/,
                                                                           int /*height*/) const {
        return std::nullopt;
    }

protected:
    ~OrderedFiles() = default;
};

class OrderFilesPage {
public:
    inline static constexpr const char* kAllFilesCreated = "All Files Created";
    inline static constexpr const char* kCreatingImageFile = "Creating Image File";
    inline static constexpr const char* kOf = "of";
    inline static constexpr const char* kNoExportFolder = "The folder for the files could not be made.";
    static constexpr platform::Colour kPreviewColor = 0xB3B3B3;

    OrderFilesPage(WizardStepBase& step, OrderedFiles& ordered);
    ~OrderFilesPage();
    OrderFilesPage(const OrderFilesPage&) = delete;
    OrderFilesPage& operator=(const OrderFilesPage&) = delete;

    // Made when the step opens.
    const std::shared_ptr<ExportTimer>& Timer() const { return mTimer; }
    const std::shared_ptr<FlatUILabel>& ProgFileCount() const { return mProgFileCount; }
    const std::shared_ptr<FlatUIProgressBar>& ProgBar() const { return mProgBar; }
    std::shared_ptr<FlatUIObject> ProgImage() const;
    const std::shared_ptr<platform::Picture>& StartImage() const { return mStartImage; }
    int ProgMax() const { return mProgMax; }
    int ProgVal() const { return mProgVal; }
    // Why the run stopped; empty while all is well.
    const std::string& Failure() const { return mFailure; }
    // Every item written, none failed, and the export run judged every planned file written whole.
    bool Complete() const;

    // The step's Event_Open and Event_Closed.
    void Open();
    void Close();
    // The photographer left the wizard: the renderer stops where it is, nothing more is written,
    // and the run's end says what was (FilesStayWhenLeft).
    void Cancel();

    // The renderer's report of an item (and, once, the opening's own call with no report).
    void UpdateUI(const ExportProgressData* data);
    // After the last item: the wizard moves on.
    void Finished();

private:
    // The export run's side of the page: the renderer is its write.
    class FilesRun final : public ExportRun::Module {
    public:
        explicit FilesRun(OrderFilesPage& page) : mPage(page) {}
        ExportRun::Plan PlanFiles() override;
        void BeginWrite(const platform::FolderItem& folder, const ExportRun::Plan& plan,
                        const std::shared_ptr<ExportRun::Write>& write) override;
        std::string CompleteMessage() const override;
        void TellEnd(const ExportRun::Outcome& outcome) override;

    private:
        OrderFilesPage& mPage;
    };

    void Stop(const std::string& failure);
    // The run's write ended with what the renderer reported; then, once, how it ended.
    void EndWrite();
    // The preview of the item at `index`; nothing past the last.
    void UpdateProgImg(int index);

    WizardStepBase& mStep;
    OrderedFiles& mOrdered;
    bool mCancelled = false;
    std::shared_ptr<ExportTimer> mTimer;
    std::vector<std::shared_ptr<CanvasContent>> mContent;
    int mProgMax = 0;
    int mProgVal = -1;
    std::string mFailure;
    FilesRun mRun{*this};
    std::shared_ptr<ExportRun::Write> mWrite;
    std::shared_ptr<FlatUIObject> mBackPlate;
    std::shared_ptr<platform::Picture> mStartImage;
    std::shared_ptr<CentredPictureView> mProgImage;
    std::shared_ptr<FlatUILabel> mProgFileCount;
    std::shared_ptr<FlatUIProgressBar> mProgBar;
};
