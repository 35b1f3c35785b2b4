#pragma once
// A request to quit (Ctrl+Q or File > Quit in any window, the main window's close box, the close
// box of a window a modal one blocks) while the program is at work: an import, an export of any
// module or wizard, a write of ratings and keywords, a check of a project file — whatever window
// shows it, or none (a wizard's files step). What is at work is the program's record of running
// work (RunningWork), never a window's title: without work the request quits as the menu's Quit
// does, whatever message box stands in front; with work the photographer is asked, the work
// named in its words, whether the program quits once it has ended, or stops it now and quits.
// The question goes by itself when the work ends before it is answered, and the program then
// quits as asked.
//
// "Quit When It Ends" quits as soon as the record holds no running work, closing the work's own
// end message rather than waiting for it to be read. "Stop and Quit" ends the program as the
// desktop's request to end does (StopAndQuit): the work stops at the item in hand, keeping what
// is finished, and the next start says how far it came. Either way the program ends as the main
// window's close ends it, the project saved and let go of cleanly. Made once for the run; main
// thread only.
#include "platform/Timer.h"

#include <functional>
#include <string>
#include <vector>

class QuitDuringWork {
public:
    // "{0}" the work, in its words ("The export of 10 files into …").
    inline static constexpr const char* kQuitAsked = "{0} is still at work. Quit when it has ended?";
    inline static constexpr const char* kQuitAskedOfMany =
        "{0} are still at work. Quit when they have ended?";
    inline static constexpr const char* kQuitAskedExplanation =
        "Orvix Vuzedido can quit as soon as the work has ended, or stop it now, keeping everything "
        "finished so far, and quit: the next start says how far the work came.";
    inline static constexpr const char* kQuitWhenItEnds = "Quit When It Ends";
    inline static constexpr const char* kStopAndQuit = "Stop and Quit";
    inline static constexpr const char* kCancel = "Cancel";
    // How often the end of the work is looked for once the quit waits for it.
    inline static constexpr int kLookMilliseconds = 200;

    // Takes the platform's requests to quit that a modal window keeps from the main window; the
    // one the menu's Quit and the main window's close box reach (Current). `closeMainWindow`
    // closes the main window as its close box does (saving the project); nothing when there is
    // none.
    explicit QuitDuringWork(std::function<void()> closeMainWindow);
    ~QuitDuringWork();
    QuitDuringWork(const QuitDuringWork&) = delete;
    QuitDuringWork& operator=(const QuitDuringWork&) = delete;

    // The one of the run; nullptr before it is made and after it has gone.
    static QuitDuringWork* Current();

    // The request: asks while work runs, unless it is asking already; without work the program
    // quits as from the menu, once the message boxes in front have gone.
    void Asked();
    // Whether the program quits once the work has ended.
    bool QuitsWhenWorkEnds() const { return mWaitForTheEnd.IsRunning(); }
    // The question, for the work named by `running` (the record's words, oldest first).
    static std::string Question(const std::vector<std::string>& running);

    // Whether the program is at work now: the record holds running work.
    static bool AtWork();
    // The program's end at once, as when the desktop asks it to end: the work running stops at
    // the item in hand (kept in the record for the next start), the main window closes (saving
    // the project) and the run quits.
    static void StopAndQuit();

private:
    // The program quits once the work has ended and whatever stands in front has gone.
    void QuitWhenTheWorkEnds();

    std::function<void()> mCloseMainWindow;
    platform::Timer mWaitForTheEnd;
    bool mAsking = false;
};
