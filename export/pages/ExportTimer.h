#pragma once
// Writes designed pages to picture files, one work item per firing of a main-thread timer, so the
// interface stays live and a progress display repaints between items. Each firing (a tick) runs
// the kind of export's RunLogic: it renders its item's page on a fresh off-screen canvas, writes
// the picture through an IExporter and reports what it wrote through OnUpdateUI. After the last
// item it switches itself off, opens the export folder where that applies and raises OnFinished.
//
// The timer knows pages, not what they are pages of: the album's pages and their names are the
// album's timer's (AlbumExportTimer), the collage's, the brander's and the wall's are theirs. A
// page is rendered for delivery (RenderForFile): no on-screen mark is drawn, and a photograph
// whose file cannot be read then fails the page's file, named, instead of leaving its frame empty.
//
// The timer never re-arms itself: the listener of OnUpdateUI calls Arm while IsFinished is false,
// so exactly one item is written per firing and no firing overlaps a report. A tick that raises
// an error is caught: the program-wide export settings are back to normal, the item is reported
// with the error and the run goes on. Cancel stops the run at once and calls no handler again.
//
// Main thread only.
#include "export/run/ExportProgressData.h"
#include "export/run/ExportRun.h"
#include "export/run/UniqueFileNames.h"
#include "platform/FolderItem.h"
#include "platform/Timer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;
class IExporter;
class OrvixCanvas;
class ProjectManager;
namespace ImageHelper {
class LargePictureObject;
}

class ExportTimer {
public:
    using UpdateUIHandler = std::function<void(ExportTimer&, const ExportProgressData&)>;
    using FinishedHandler = std::function<void(ExportTimer&)>;
    // Opens the folder written into once the run has ended; the program's opens it in the
    // desktop's file browser.
    using FolderOpener = std::function<void(const platform::FolderItem&)>;

    // Milliseconds from Arm to the next firing.
    inline static constexpr int kPeriod = 15;
    inline static constexpr const char* kSaveFailed = "SaveFile did not result in an extant exported file";
    inline static constexpr const char* kNoPicture = "The page could not be rendered";
    inline static constexpr const char* kBadFileName = "The file name is not usable in a folder: ";

    // Renders with the export settings of `projects`, which outlives the timer.
    explicit ExportTimer(ProjectManager& projects);
    virtual ~ExportTimer();
    ExportTimer(const ExportTimer&) = delete;
    ExportTimer& operator=(const ExportTimer&) = delete;

    // --- What the creator sets before the first firing -----------------------------------------

    const std::shared_ptr<IExporter>& Exporter() const { return mExporter; }
    void SetExporter(std::shared_ptr<IExporter> exporter) { mExporter = std::move(exporter); }
    const std::optional<platform::FolderItem>& ExportFolder() const { return mExportFolder; }
    void SetExportFolder(std::optional<platform::FolderItem> folder) { mExportFolder = std::move(folder); }
    // The pages in the order they are written; their owner's pages, which the timer only reads.
    const std::vector<std::shared_ptr<CanvasContent>>& ExportPages() const { return mExportPages; }
    void SetExportPages(std::vector<std::shared_ptr<CanvasContent>> pages) {
        mExportPages = std::move(pages);
    }
    // Exported frames print their image's file name.
    bool ExportFileNames() const { return mExportFileNames; }
    void SetExportFileNames(bool on) { mExportFileNames = on; }
    // Above 0: the width or height in pixels every page is rendered at; both: exactly that size;
    // neither: the page's full print size (RenderPage).
    int FixedWidth() const { return mFixedWidth; }
    void SetFixedWidth(int width) { mFixedWidth = width; }
    int FixedHeight() const { return mFixedHeight; }
    void SetFixedHeight(int height) { mFixedHeight = height; }
    // How the export folder is opened at the end; empty: in the desktop's file browser.
    void SetFolderOpener(FolderOpener opener);
    // The files of the run as the export run planned and named them (ExportRun::UniqueNames), one
    // per work item: a timer given a plan writes item k under the plan's k-th name. Empty: the
    // timer names its files itself.
    const ExportRun::Plan& Plan() const { return mPlan; }
    void SetPlan(ExportRun::Plan plan) { mPlan = std::move(plan); }

    // --- Events -----------------------------------------------------------------------------------

    // Once per work item, after it was processed and before its tick ends.
    void SetOnUpdateUI(UpdateUIHandler handler) { mOnUpdateUI = std::move(handler); }
    // Once, after the last item's report.
    void SetOnFinished(FinishedHandler handler) { mOnFinished = std::move(handler); }

    // --- Running ----------------------------------------------------------------------------------

    // The next firing comes ArmingPeriod milliseconds from now (single shot).
    void Arm();
    // Stops the run where it is: the timer is off, no handler is called again and nothing opens.
    virtual void Cancel();
    bool IsRunning() const { return mTimer.IsRunning(); }
    // One firing, as the timer runs it; nothing once the run has finished or was cancelled.
    void Event_Action();

    // The work item the next tick writes, from 0; the number of items once finished.
    int Iteration() const { return mIteration; }
    // True once the last item has been written.
    bool IsFinished() const { return mFinished; }
    bool IsCancelled() const { return mCancelled; }
    // Work items reported with an error so far.
    int FailedItems() const { return mFailedItems; }
    // Why the first of them failed, in the photographer's words (ExportFailures::Reason); empty
    // while none has.
    const std::string& FirstFailure() const { return mFirstFailure; }
    // Every item written, none failed, not cancelled: what an order may upload.
    bool IsComplete() const { return mFinished && !mCancelled && mFailedItems == 0; }
    // Items the whole run writes.
    virtual int WorkItemCount() const { return static_cast<int>(mExportPages.size()); }
    // What became of every item reported so far, in order (named by the plan where there is one),
    // and whether the run was stopped before its end: what the export run judges.
    ExportRun::WriteReport Report() const;

protected:
    // The project whose export settings the render holds.
    ProjectManager& Projects() const { return mProjects; }
    // One tick: renders and writes the item of Iteration, reports it and advances.
    virtual void RunLogic() = 0;
    // Milliseconds from Arm to the next firing: kPeriod, for a kind of export whose tick does the
    // item's work itself.
    virtual int ArmingPeriod() const { return kPeriod; }
    // Raises OnUpdateUI with the report, counting failed items.
    void UpdateUI(const ExportProgressData& data);
    // Ends the run: off, IsFinished, the export folder opened when the exporter is set and not
    // encrypted, then OnFinished.
    virtual void Finished();
    // After an item's report: the next item, or the end after the last.
    void Advance();
    // The file `name` in `folder`, unique within this run; nothing for a name that is not a single
    // path component.
    std::optional<platform::FolderItem> ClaimFile(const platform::FolderItem& folder,
                                                  const std::string& name) {
        return mFileNames.Claim(folder, name);
    }
    // The file `name` of the export folder; raises FException without a folder or for a name
    // that is not a single path component.
    platform::FolderItem FileInFolder(const std::string& name) const;
    // The planned name of work item `item`; nothing without a plan or past it.
    const ExportRun::PlannedFile* PlannedFile(int item) const;
    // The page on `canvas` (its page set) for a file: at FixedWidth or FixedHeight, or at its full
    // print size when neither is set; nothing when the page gives no picture.
    std::shared_ptr<ImageHelper::LargePictureObject> RenderPage(OrvixCanvas& canvas) const;
    // Renders a picture that goes into a file: `render` runs holding RenderSettings::DeliveryScope,
    // so no on-screen mark is drawn, and the files of the photographs that could not be read
    // meanwhile are given in `unreadable`.
    static std::shared_ptr<ImageHelper::LargePictureObject>
    RenderForFile(const std::function<std::shared_ptr<ImageHelper::LargePictureObject>()>& render,
                  std::vector<std::string>& unreadable);
    // Why a file showing the photographs (their files' paths) is not written: the first named by
    // its path.
    static std::string UnreadableError(const std::vector<std::string>& paths);
    // Writes through the exporter; the error report when the file is missing afterwards.
    static std::optional<std::string>
    WriteChecked(IExporter& exporter, const platform::FolderItem& file,
                 const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int dpi);

private:
    ProjectManager& mProjects;
    platform::Timer mTimer;
    std::shared_ptr<IExporter> mExporter;
    std::optional<platform::FolderItem> mExportFolder;
    std::vector<std::shared_ptr<CanvasContent>> mExportPages;
    bool mExportFileNames = false;
    int mFixedWidth = -1;
    int mFixedHeight = -1;

    FolderOpener mFolderOpener;
    UpdateUIHandler mOnUpdateUI;
    FinishedHandler mOnFinished;

    int mIteration = 0;
    bool mFinished = false;
    bool mCancelled = false;
    int mFailedItems = 0;
    std::string mFirstFailure;
    // Whether the running tick has reported its item yet.
    bool mReported = false;
    UniqueFileNames mFileNames;
    ExportRun::Plan mPlan;
    std::vector<ExportRun::FileReport> mReports;
};
