#include "app/mainwindow/MainFrame.h"

#include "app/App.h"
#include "core/log/AppLog.h"
#include "model/project/ProjectManager.h"
#include "online/update/SimpleUpdater.h"
#include "platform/Application.h"

namespace {
std::shared_ptr<MainFrame> gOpen;
} // namespace

std::shared_ptr<MainFrame> MainFrame::Instance() {
    if (gOpen)
        return gOpen;
    std::shared_ptr<MainFrame> frame(new MainFrame);
    gOpen = frame;
    frame->Show();
    // Once per run, when the main window first opens: only an offered update is shown.
    if (App::Instance())
        SimpleUpdater::CheckForUpdates(false);
    return frame;
}

std::shared_ptr<MainFrame> MainFrame::Current() {
    return gOpen;
}

void MainFrame::ReleaseInstance() {
    gOpen.reset();
}

MainFrame::MainFrame() {
    mWindow.SetTitle(kTitle);
    mWindow.Resize(1280, 800);
    // The one menu bar of the run, as start-up bound it. Its Debug menu never shows.
    if (const App* app = App::Instance(); app && app->MenuBar) {
        mMenuBar = app->MenuBar;
        if (const auto debug = DebugMenu())
            debug->SetVisible(false);
        // The shown bar follows its items at a refresh.
        mMenuBar->Refresh();
        mMenuBar->AttachTo(mWindow);
    }
    mWindow.OnClosed = [this] { Event_Close(); };
}

MainFrame::~MainFrame() {
    mWindow.OnClosed = nullptr;
}

void MainFrame::Show() {
    mWindow.ShowMaximized();
}

void MainFrame::Close() {
    mWindow.Close();
}

void MainFrame::Event_Close() {
    // The window goes once this handler has returned; until then it keeps itself.
    const auto self = gOpen;
    gOpen.reset();
    const App* app = App::Instance();
    if (!app || !app->Crashed)
        ProjectManager::Instance().SaveProject("Saving");
    AppLog::Info(this, kShutDown);
    platform::Application::Quit(0);
}

int MainFrame::WhereAmI(const std::vector<platform::Rect>& screens, const platform::Rect& window) {
    const int centre = window.Left + window.Width / 2;
    int found = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].Left < centre && screens[i].Right() > centre)
            found = static_cast<int>(i);
    return found;
}

int MainFrame::WhereAmI() const {
    return WhereAmI(platform::ScreenBounds(), mWindow.Bounds());
}
