#pragma once
// The process's event loop: windows, timers and work posted to the main thread all run here.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Application {
public:
    // Creates the event loop on the calling thread, which becomes the main thread. Modal dialogs
    // show as windows unless the environment has ORVIX_UNATTENDED=1 (see Dialogs.h).
    Application(int& argc, char** argv, const std::string& name, const std::string& version);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until Quit; returns the exit code. When Quit was asked before the loop started (a
    // start-up step that ends the program), returns that exit code at once.
    int Run();
    // Ends the event loop with the exit code, or, before it runs, keeps it from starting.
    static void Quit(int exitCode = 0);
    // Whether Quit was asked and no Run has yet ended for it. While it is, no modal window or
    // dialog is shown: each returns at once, as if cancelled.
    static bool QuitRequested();
    // Whether the desktop has asked the program to end in this run (SIGTERM at a logout, SIGINT,
    // SIGHUP), true from before the termination handler runs: nobody may be at the screen to
    // answer any more, and the desktop kills the program a few seconds later.
    static bool EndRequested();
    // What a request to end the program from outside (SIGTERM when the user logs out, SIGINT,
    // SIGHUP) does first, on the main thread, from whichever loop runs then (a modal window's
    // included): the program's own shut-down, as when its window is closed. The program then
    // quits (Quit(0)) in any case. Without a handler it only quits.
    static void SetTerminationHandler(std::function<void()> handler);
    // For test programs: a request to end sent by another process (a harness's time limit) ends
    // the process at once, by the signal, whatever loop runs or none, so that a test that waits
    // forever is ended by the TERM that limits it; a request the process makes of itself goes the
    // program's way. Off by default, as the program itself must end its own way. Any thread.
    static void SetOutsideTerminationEndsAtOnce(bool endsAtOnce);
    // What a request to quit does that no menu bar takes: Ctrl+Q in a window without the menu
    // bar (the image browser's, a progress window) or while a modal window stands in front of the
    // program's other windows, and the close box of a window a modal one blocks. Called later on
    // the main thread, from whichever loop runs then; the request is used up by it. Without a
    // handler such a request does nothing, as the desktop's toolkit has it.
    static void SetBlockedQuitHandler(std::function<void()> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
