#pragma once
// Writes designed pages to picture files, one work item per firing of a main-thread timer, so the
// interface stays live and a progress display repaints between pages. Each firing (a tick)
// renders one page on a fresh off-screen canvas, optionally turns it into proofer output or
// splits a spread into its two pages, writes it through an IExporter and reports what it wrote
// through OnUpdateUI. After the last item it switches itself off, opens the export folder where
// that applies and raises OnFinished.
//
// This class exports album pages: a spread is named by its two page numbers ("002-003.jpg"), a
// single page by its number ("001.jpg"), the cover "Cover.jpg" and its back "BackCover.jpg". A
// page is rendered for delivery (RenderForFile): a photograph whose file cannot be read then
// fails the page's file, named, instead of leaving its frame empty. Collage and brander exports
// derive from it and replace RunLogic.
//
// The timer never re-arms itself: the listener of OnUpdateUI calls Arm while IsFinished is false,
// so exactly one item is written per firing and no firing overlaps a report. A tick that raises
// an error is caught: the program-wide export settings are back to normal, the item is reported
// with the error and the run goes on. Cancel stops the run at once and calls no handler again.
//
// Main thread only.
#include "export/pages/AlbumFileNames.h"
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
    // The grey of the proofer placeholders and of the background behind proofer pages.
    inline static constexpr std::uint32_t kProoferColour = 0x404040;
    inline static constexpr const char* kCoverFileName = AlbumFileNames::kCoverFileName;
    inline static constexpr const char* kBackCoverFileName = "BackCover.jpg";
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
    // The pages in the order they are written; the album's pages, which the timer only reads.
    const std::vector<std::shared_ptr<CanvasContent>>& ExportPages() const { return mExportPages; }
    void SetExportPages(std::vector<std::shared_ptr<CanvasContent>> pages) {
        mExportPages = std::move(pages);
    }
    // The album has a cover ("AlbumCover") and single pages ("AlbumSingle"): they set the numbers.
    bool HasCover() const { return mHasCover; }
    void SetHasCover(bool on) { mHasCover = on; }
    bool HasSingle() const { return mHasSingle; }
    void SetHasSingle(bool on) { mHasSingle = on; }
    // Exported frames print their image's file name.
    bool ExportFileNames() const { return mExportFileNames; }
    void SetExportFileNames(bool on) { mExportFileNames = on; }
    // Every two-page spread ("AlbumDouble") is written as two single-page files.
    bool SplitSpreads() const { return mSplitSpreads; }
    void SetSplitSpreads(bool on) { mSplitSpreads = on; }
    // Above 0: the width or height in pixels every page is rendered at; both: exactly that size.
    int FixedWidth() const { return mFixedWidth; }
    void SetFixedWidth(int width) { mFixedWidth = width; }
    int FixedHeight() const { return mFixedHeight; }
    void SetFixedHeight(int height) { mFixedHeight = height; }
    // Proofer output (needs a fixed size): single pages on a spread-size grey ground, covers cut
    // into front and back, grey placeholders for the cover and back cover.
    bool ProoferAdjustments() const { return mProoferAdjustments; }
    void SetProoferAdjustments(bool on) { mProoferAdjustments = on; }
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

    // The next firing comes kPeriod milliseconds from now (single shot).
    void Arm();
    // Stops the run where it is: the timer is off, no handler is called again and nothing opens.
    void Cancel();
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

    int ProoferSpreadWidth() const { return mProoferSpreadWidth; }
    int ProoferSpreadHeight() const { return mProoferSpreadHeight; }
    int ProoferCoverWidth() const { return mProoferCoverWidth; }
    int ProoferCoverHeight() const { return mProoferCoverHeight; }

    // --- Album file names -------------------------------------------------------------------------

    // The album's names (AlbumFileNames) by this run's cover and single-page flags.
    AlbumFileNames Names() const { return {mHasCover, mHasSingle}; }
    static std::string CreateFileName(const std::string& first, const std::string& second);
    int PageFromIndex(int index) const;
    int FirstPageNumber(const CanvasContent& page) const;
    std::string PageFileName(const CanvasContent& page) const;
    // The files a readable album export of `pages` writes into `folder`, proofer placeholders
    // first: what the replace question (ReplacedFiles) looks at before the run.
    static std::vector<platform::FolderItem>
    AlbumFiles(const platform::FolderItem& folder, const std::vector<std::shared_ptr<CanvasContent>>& pages,
               const AlbumFileNames& names, bool splitSpreads, bool proofer);

protected:
    // The project whose export settings the render holds.
    ProjectManager& Projects() const { return mProjects; }
    // One tick: renders and writes the item of Iteration, reports it and advances.
    virtual void RunLogic();
    // The proofer sizes and the placeholder files; called by the first tick.
    virtual void PrepareForProofer();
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
    // The planned name of work item `item`; nothing without a plan or past it.
    const ExportRun::PlannedFile* PlannedFile(int item) const;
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
    std::shared_ptr<ImageHelper::LargePictureObject> RenderPage(OrvixCanvas& canvas,
                                                                const CanvasContent& page);
    std::shared_ptr<ImageHelper::LargePictureObject>
    ProoferSingle(const std::shared_ptr<ImageHelper::LargePictureObject>& page) const;
    std::shared_ptr<ImageHelper::LargePictureObject>
    ProoferCover(const std::shared_ptr<ImageHelper::LargePictureObject>& cover, int dpi);
    std::shared_ptr<ImageHelper::LargePictureObject> Placeholder(int width, int height) const;
    void WritePage(const CanvasContent& page, const std::shared_ptr<ImageHelper::LargePictureObject>& picture,
                   ExportProgressData& data);
    void WriteSplitSpread(const CanvasContent& page,
                          const std::shared_ptr<ImageHelper::LargePictureObject>& picture,
                          ExportProgressData& data);
    platform::FolderItem FileInFolder(const std::string& name) const;

    ProjectManager& mProjects;
    platform::Timer mTimer;
    std::shared_ptr<IExporter> mExporter;
    std::optional<platform::FolderItem> mExportFolder;
    std::vector<std::shared_ptr<CanvasContent>> mExportPages;
    bool mHasCover = false;
    bool mHasSingle = false;
    bool mExportFileNames = false;
    bool mSplitSpreads = false;
    int mFixedWidth = -1;
    int mFixedHeight = -1;
    bool mProoferAdjustments = false;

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
    int mProoferSpreadWidth = 0;
    int mProoferSpreadHeight = 0;
    int mProoferCoverWidth = 0;
    int mProoferCoverHeight = 0;
};
