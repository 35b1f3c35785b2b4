#pragma once
// The small window that stands in front while a piece of long work runs that has no window of its
// own (the check of a project file, the copy of the images a design uses): it says what is done,
// and a bar shows how far the work came, as the work's entry in the record of running work says.
// It is made for that entry, which it takes, so no such window shows work the quit question and
// the next start do not know. Work the photographer may stop is stopped by Escape or the window's
// close box, at its next whole file; the window then says so until the work has stopped. The
// window is centred over the main window. Main thread only.
#include "core/work/RunningWork.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace FlatUIRoot {
class FlatUIRoot;
}
class FlatUIDialogPane;
class FlatUILabel;
class FlatUIProgressBar;

class WorkWindow {
public:
    // Told while a stop the photographer asked for waits for the file in hand.
    inline static constexpr const char* kStopping = "Stopping after the file in hand...";
    inline static constexpr int kWidth = 460;
    inline static constexpr int kHeight = 120;
    inline static constexpr platform::Rect kTextBounds{20, 16, 420, 54};
    inline static constexpr platform::Rect kBarBounds{20, 80, 420, 21};
    // How often the bar follows the work.
    inline static constexpr int kFollowMilliseconds = 50;

    enum class Stopping { ByItsEndOnly, ByThePhotographer };

    // The window of the work of `record`, which outlives it: `title` over `text`.
    WorkWindow(const RunningWork::Entry& record, const std::string& title, const std::string& text,
               Stopping stopping);
    WorkWindow(const WorkWindow&) = delete;
    WorkWindow& operator=(const WorkWindow&) = delete;

    // Shows the window in front of the others until `done` answers true, looked at a few times a
    // second, the bar following the record; then hides it.
    void ShowUntil(const std::function<bool()>& done);
    // Escape or the close box was pressed: the work is to stop at its next whole file.
    bool StopPressed() const { return mStopPressed; }

    const std::shared_ptr<FlatUILabel>& Text() const { return mText; }
    const std::shared_ptr<FlatUIProgressBar>& Bar() const { return mBar; }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    bool IsVisible() const { return mWindow.IsVisible(); }
    // The photographer's stop, as Escape or the close box ask it.
    void PressStop();

private:
    void Follow();

    const RunningWork::Entry& mRecord;
    const Stopping mStopping;
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    std::shared_ptr<FlatUIDialogPane> mPane;
    std::shared_ptr<FlatUILabel> mText;
    std::shared_ptr<FlatUIProgressBar> mBar;
    bool mStopPressed = false;
};
