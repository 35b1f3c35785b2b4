#pragma once
// The modal progress window of a page export. It holds the export's timer (ExportTimer), starts
// it shortly after it was made, and then drives it: at each item's report it advances the count,
// the progress bar, the file-name line and the preview, and arms the timer for the next item;
// it closes itself when the timer has finished. Escape cancels: the item being written is still
// written and reported, and the window closes at that report. Closing the window by its close
// box cancels too: the timer stops at once and calls nothing of the window again.
//
// When items could not be written the window says how many once it has closed, and why the
// first failed (ExportFailures); the log holds each item with its error. The window writes no
// files itself.
//
// Each kind of page export (the album's, the collage's, the brander's, the wall's) derives from it
// with its own timer and preview. Main thread only.
#include "export/pages/ExportTimer.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Picture;
class SurfaceControl;
} // namespace platform
namespace FlatUIRoot {
class FlatUIRoot;
}
class CanvasContent;
class FlatUIDialogPane;
class FlatUILabel;
class FlatUIProgressBar;
class ImageButton;
class ProjectManager;

namespace ExportWindow {

class ExportWindow {
public:
    inline static constexpr const char* kExportingImage = "Exporting Image:";
    inline static constexpr const char* kWindowTitle = "Export";
    inline static constexpr const char* kComplete = " complete";
    inline static constexpr int kWidth = 580;
    inline static constexpr int kHeight = 184;
    inline static constexpr std::uint32_t kBackColor = 0xC4C4C4;
    // Milliseconds from the window's making to the export's start.
    inline static constexpr int kStartDelay = 15;
    // The area the preview is fitted into.
    inline static constexpr int kPreviewWidth = 250;
    inline static constexpr int kPreviewHeight = 150;

    inline static constexpr platform::Rect kProgImage{20, 14, 32, 32};
    // Wide enough for "Exporting Image:" at 18 points in the program's font, short of the count.
    inline static constexpr platform::Rect kLabel1{297, 42, 160, 25};
    inline static constexpr platform::Rect kProgFileCount{458, 42, 97, 25};
    inline static constexpr platform::Rect kProgFileName{297, 93, 263, 16};
    inline static constexpr platform::Rect kProgBar{297, 112, 263, 21};
    // The menus wait behind the window while it shows: it says how to stop and how to quit.
    inline static constexpr const char* kHowToStopOrQuit = "Escape stops the export; Ctrl+Q quits.";
    inline static constexpr platform::Rect kHowTo{297, 145, 273, 16};

    virtual ~ExportWindow();
    ExportWindow(const ExportWindow&) = delete;
    ExportWindow& operator=(const ExportWindow&) = delete;

    // Set by the creator before control goes back to the event loop: they reach the timer when
    // the export starts.
    int FixedWidth() const { return mFixedWidth; }
    void SetFixedWidth(int width) { mFixedWidth = width; }
    int FixedHeight() const { return mFixedHeight; }
    void SetFixedHeight(int height) { mFixedHeight = height; }
    bool Cancelled() const { return mCancelled; }
    void SetCancelled(bool cancelled) { mCancelled = cancelled; }
    // Set for a window of the export run (ExportRun), which tells the end itself in one message:
    // the window then says nothing of failed items when it closes.
    bool EndsQuietly() const { return mEndsQuietly; }
    void SetEndsQuietly(bool quiet) { mEndsQuietly = quiet; }

    // The export's timer: after the window has closed, IsComplete says whether every item was
    // written (an order uploads nothing less).
    ExportTimer& TimerWorker() { return *mTimerWorker; }
    const ExportTimer& TimerWorker() const { return *mTimerWorker; }
    // After the window has closed: whether the run wrote every item. A run that ended before its
    // last item with none failed puts `stoppedText` into `summary`, "{0}" the items written and
    // "{1}" the items of the export; failed items the window has told of itself.
    bool Outcome(const std::string& stoppedText, std::string& summary) const;
    int ProgressValue() const { return mProgVal; }
    int ProgressMaximum() const { return mProgMax; }
    bool IsClosed() const { return mClosed; }

    // Shows the window modally and returns once it has closed.
    void ShowModal();
    // The close box, or the creator closing it: the export stops as cancelled.
    void Close();
    // The start timer's action: the options reach the timer and it is armed.
    virtual void StartTimer_Action();
    // The window's keys: Escape cancels; True when the key was used.
    bool Event_KeyDown(const platform::KeyPress& key);
    // The timer's report of one item.
    void UpdateUI(ExportTimer& timer, const ExportProgressData& data);
    // Closes the window; the timer's end, or a cancel at a report.
    virtual void Finished(ExportTimer& timer);
    // Shows the preview of the page with that index.
    virtual void UpdateProgImg(int index);

    const std::shared_ptr<ImageButton>& ProgImage() const { return mProgImage; }
    const std::shared_ptr<FlatUILabel>& Label1() const { return mLabel1; }
    const std::shared_ptr<FlatUILabel>& ProgFileCount() const { return mProgFileCount; }
    const std::shared_ptr<FlatUILabel>& ProgFileName() const { return mProgFileName; }
    const std::shared_ptr<FlatUIProgressBar>& ProgBar() const { return mProgBar; }
    const std::shared_ptr<FlatUILabel>& HowTo() const { return mHowTo; }
    const platform::Timer& StartTimer() const { return mStartTimer; }
    const std::shared_ptr<platform::Picture>& StartImage() const { return mStartImage; }

protected:
    // The window and its controls around the export's own timer, on the pages of `projects`,
    // which outlives the window; nothing started. The window writes `write`, the export run's
    // write in the record of running work (ExportRun::Module::Writing), which outlives it: no
    // progress window shows work the record does not know, and the write is told as the run ends
    // here that the writing has ended, before the window has gone and the end is told. The
    // derived constructor sets the content and calls Begin.
    ExportWindow(ProjectManager& projects, ExportRun::Write& write, std::unique_ptr<ExportTimer> timer);
    // Connects the timer, sets the progress to 0 of `progressMaximum`, drops the project's proxy
    // pictures, previews the first item and arms the start timer.
    void Begin(int progressMaximum);
    const std::vector<std::shared_ptr<CanvasContent>>& Content() const { return mContent; }
    void SetContent(std::vector<std::shared_ptr<CanvasContent>> pages) { mContent = std::move(pages); }
    // Shows the picture as the preview; the control takes its size. `keep` makes it StartImage.
    void ShowPreview(const std::shared_ptr<platform::Picture>& picture, bool keep);
    // A page rendered `width` wide (or `height` tall) fitted into the preview area; nothing when
    // the page gives no picture.
    static std::shared_ptr<platform::Picture>
    PreviewOf(const std::shared_ptr<ImageHelper::LargePictureObject>& render);

private:
    void MakeControls();
    void ShowCount();
    // UpdateProgImg, a failure logged.
    void RefreshPreview(int index);
    // The run has ended (finished, cancelled or closed): the timers stop, the window closes and
    // the failures are told; a run the program's end cut short is noted for the next start.
    void EndRun();

    ProjectManager& mProjects;
    ExportRun::Write& mRunWrite;
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    std::shared_ptr<FlatUIDialogPane> mPane;
    std::shared_ptr<ImageButton> mProgImage;
    std::shared_ptr<FlatUILabel> mLabel1;
    std::shared_ptr<FlatUILabel> mProgFileCount;
    std::shared_ptr<FlatUILabel> mProgFileName;
    std::shared_ptr<FlatUIProgressBar> mProgBar;
    std::shared_ptr<FlatUILabel> mHowTo;
    platform::Timer mStartTimer;

    std::unique_ptr<ExportTimer> mTimerWorker;
    std::vector<std::shared_ptr<CanvasContent>> mContent;
    std::shared_ptr<platform::Picture> mStartImage;
    bool mCancelled = false;
    bool mEndsQuietly = false;
    int mFixedWidth = -1;
    int mFixedHeight = -1;
    int mProgVal = 0;
    int mProgMax = 0;
    bool mClosed = false;
};

} // namespace ExportWindow
