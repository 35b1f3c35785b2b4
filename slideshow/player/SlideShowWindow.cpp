#include "slideshow/player/SlideShowWindow.h"

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/SurfaceControl.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "ui/core/FlatUIRoot.h"

namespace SlideShowWindow {

std::shared_ptr<SlideShowWindow> SlideShowWindow::Create(const SlideshowOptionsData& options,
                                                         ProjectManager& project,
                                                         SlideshowPanel::TrackOpener openTrack) {
    std::shared_ptr<SlideShowWindow> window(new SlideShowWindow(options, project, std::move(openTrack)));
    const std::weak_ptr<SlideShowWindow> weak = window;
    window->mWindow.OnClosed = [weak] {
        if (const auto self = weak.lock())
            self->Event_Close();
    };
    window->mMainPanel->CloseRequest().Add([weak](SlideshowPanel&) {
        if (const auto self = weak.lock())
            self->HandleCloseRequest();
    });
    return window;
}

SlideShowWindow::SlideShowWindow(const SlideshowOptionsData& options, ProjectManager& project,
                                 SlideshowPanel::TrackOpener openTrack) {
    mWindow.SetVisible(false);
    mWindow.SetTitle("");
    mWindow.SetFrameless(true);
    mWindow.SetBackColor(options.BackgroundColor & 0xFFFFFF);
    const auto area = ScreenArea(options.TargetWindow);
    mWindow.SetFixedContentSize(area.Width, area.Height);
    mWindow.Move(area.Left, area.Top);
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mMainPanel = std::make_shared<SlideshowPanel>(options, project, platform::Size{area.Width, area.Height},
                                                  std::move(openTrack));
    mFlatUI->AddChild(mMainPanel);
    mMainPanel->SetHasFocus(true);
    mFlatUI->Host().EmbedWithin(mWindow, {0, 0, area.Width, area.Height});
}

SlideShowWindow::~SlideShowWindow() {
    mWindow.OnClosed = nullptr;
}

platform::Rect SlideShowWindow::ScreenArea(int index) {
    const auto screens = platform::ScreenBounds();
    if (screens.empty())
        return {0, 0, 1024, 768};
    if (index < 0 || index >= static_cast<int>(screens.size()))
        return screens.front();
    return screens[static_cast<std::size_t>(index)];
}

void SlideShowWindow::ShowModal() {
    platform::Dialogs().RunModal(mWindow);
}

void SlideShowWindow::HandleCloseRequest() {
    if (mMainPanel)
        mMainPanel->Close();
    mWindow.Close();
}

void SlideShowWindow::Event_Close() {
    if (mClosed)
        return;
    mClosed = true;
    if (mMainPanel)
        mMainPanel->StopMusic();
    if (Closed)
        Closed();
}

} // namespace SlideShowWindow
