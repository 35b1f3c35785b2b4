#pragma once
// The window a slideshow plays in: frameless, covering the whole screen the options name (the
// main screen when that screen is gone), in the show's background colour, with a flat interface
// root whose one object is the player panel. The show starts while the window is made; the window
// closes when the panel asks (Escape, or the end of its end fade), and Closed runs once then.
// Made with Create; main thread only. Needs the GUI application.
#include "platform/Window.h"
#include "slideshow/player/SlideshowPanel.h"

#include <functional>
#include <memory>

class ProjectManager;
class SlideshowOptionsData;
namespace FlatUIRoot {
class FlatUIRoot;
}

namespace SlideShowWindow {

class SlideShowWindow : public std::enable_shared_from_this<SlideShowWindow> {
public:
    static std::shared_ptr<SlideShowWindow> Create(const SlideshowOptionsData& options,
                                                   ProjectManager& project,
                                                   SlideshowPanel::TrackOpener openTrack);
    ~SlideShowWindow();
    SlideShowWindow(const SlideShowWindow&) = delete;
    SlideShowWindow& operator=(const SlideShowWindow&) = delete;

    // The screen's area for the index, or the main screen's when there is no such screen.
    static platform::Rect ScreenArea(int index);

    const std::shared_ptr<SlideshowPanel>& MainPanel() const { return mMainPanel; }
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    void Show() { mWindow.Show(); }
    // Shows the window and returns once it has closed; through the program's modal dialogs, as
    // every modal window of the program is shown.
    void ShowModal();
    bool IsVisible() const { return mWindow.IsVisible(); }
    bool IsClosed() const { return mClosed; }
    void HandleCloseRequest();

    std::function<void()> Closed;

private:
    SlideShowWindow(const SlideshowOptionsData& options, ProjectManager& project,
                    SlideshowPanel::TrackOpener openTrack);
    void Event_Close();

    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<SlideshowPanel> mMainPanel;
    bool mClosed = false;
};

} // namespace SlideShowWindow
