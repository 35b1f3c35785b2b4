#pragma once
// The developers' window that shows the debug output of the log as it comes and, while open, keeps
// the log file up to date. Only start-up opens it, and only with the debug switch on.
#include "platform/TextWindow.h"
#include "platform/Timer.h"

#include <memory>

namespace DebugWindow {

class DebugWindow : public std::enable_shared_from_this<DebugWindow> {
public:
    static constexpr const char* kTitle = "Orvix Debugger";
    static constexpr int kTimerPeriod = 15;

    // Made and shown (modeless) by AppLog::ShowDebugWindow.
    static std::shared_ptr<DebugWindow> Create();
    ~DebugWindow();
    DebugWindow(const DebugWindow&) = delete;
    DebugWindow& operator=(const DebugWindow&) = delete;

    // The window with its one text area.
    platform::TextWindow& Output() { return mOutput; }
    platform::Timer& AsyncTimer() { return mAsyncTimer; }

    void Close() { mOutput.Close(); }

protected:
    // Moves the queued debug lines into the text area, then writes the log to its file.
    void AsyncTimer_Action();
    void Event_Open();
    void Event_Close();

private:
    DebugWindow() = default;
    void CreateControls();

    platform::TextWindow mOutput;
    platform::Timer mAsyncTimer;
};

} // namespace DebugWindow
