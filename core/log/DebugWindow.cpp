#include "core/log/DebugWindow.h"

#include "core/log/AppLog.h"
#include "platform/Colour.h"
#include "platform/Fonts.h"

namespace DebugWindow {

std::shared_ptr<DebugWindow> DebugWindow::Create() {
    auto window = std::shared_ptr<DebugWindow>(new DebugWindow());
    window->CreateControls();
    window->mOutput.Show();
    return window;
}

DebugWindow::~DebugWindow() {
    mAsyncTimer.SetMode(platform::Timer::Mode::Off);
    mOutput.OnOpened = nullptr;
    mOutput.OnClosed = nullptr;
}

void DebugWindow::CreateControls() {
    mOutput.SetTitle(kTitle);
    mOutput.Resize(600, 400);
    mOutput.SetMinimumSize(64, 64);
    mOutput.SetMaximumSize(32000, 32000);
    mOutput.SetTextColors(platform::RGB(255, 255, 255), platform::RGB(126, 126, 126));
    mOutput.SetTextFont(platform::kSystemFontName, 12);
    // The window may outlive neither handler: both hold it only weakly.
    std::weak_ptr<DebugWindow> weak = weak_from_this();
    mOutput.OnOpened = [weak] {
        if (auto window = weak.lock())
            window->Event_Open();
    };
    mOutput.OnClosed = [weak] {
        if (auto window = weak.lock())
            window->Event_Close();
    };
    mAsyncTimer.SetAction([weak] {
        if (auto window = weak.lock())
            window->AsyncTimer_Action();
    });
    mAsyncTimer.SetPeriod(kTimerPeriod);
    mAsyncTimer.SetMode(platform::Timer::Mode::Multiple);
}

void DebugWindow::Event_Open() {
    mOutput.AppendText(std::string(kTitle) + "\n");
}

void DebugWindow::AsyncTimer_Action() {
    if (AppLog::CurrentDebugWindow().get() != this)
        return; // a window that is no longer the log's would only queue the lines again
    // Lines queued by other threads while these are shown are moved in the same tick.
    for (auto lines = AppLog::TakePendingDebugLines(); !lines.empty();
         lines = AppLog::TakePendingDebugLines())
        for (const auto& line : lines)
            AppLog::WriteToDebugWindow(line);
    AppLog::Flush();
}

void DebugWindow::Event_Close() {
    mAsyncTimer.SetMode(platform::Timer::Mode::Off);
    AppLog::DebugWindowClosed();
}

} // namespace DebugWindow
