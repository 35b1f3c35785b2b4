#pragma once
// A request to quit made while a window of work stands in front of the main window (the Image
// Importer, an export's progress, any modal window), which then takes neither the menu's Quit
// (Ctrl+Q) nor its own close box: the photographer is asked whether the program quits once that
// work has ended, or stops it now and quits, instead of the request being dropped without a word.
// Stopping closes the window in front as its close box does (an import ends at the photograph in
// hand, an export at the file in hand, each telling how far it came); either way the program
// quits once no window of work is left, as the main window's close box ends it: the project saved
// and let go of cleanly. Made once for the run; main thread only.
#include "platform/Timer.h"

class QuitDuringWork {
public:
    // "{0}" the title of the window in front.
    inline static constexpr const char* kQuitAsked = "\"{0}\" is still at work. Quit when it has ended?";
    inline static constexpr const char* kQuitAskedExplanation =
        "Orvix Vuzedido can quit as soon as the work has ended, or stop it now, keeping everything "
        "finished so far, and quit once it has said how far the work came.";
    inline static constexpr const char* kQuitWhenItEnds = "Quit When It Ends";
    inline static constexpr const char* kStopAndQuit = "Stop and Quit";
    inline static constexpr const char* kCancel = "Cancel";
    // How often the end of the work is looked for once the quit waits for it.
    inline static constexpr int kLookMilliseconds = 200;

    // Takes the platform's requests to quit that a modal window keeps from the main window.
    QuitDuringWork();
    ~QuitDuringWork();
    QuitDuringWork(const QuitDuringWork&) = delete;
    QuitDuringWork& operator=(const QuitDuringWork&) = delete;

    // The request: asks, unless it is asking already; without a window of work in front the
    // program quits as from the menu.
    void Asked();
    // Whether the program quits once no window of work is in front any more.
    bool QuitsWhenWorkEnds() const { return mWaitForTheEnd.IsRunning(); }

    // The program's end at once, as when the desktop asks it to end: an import going on ends at
    // the photograph in hand, the main window closes (saving the project) and the run quits.
    static void StopAndQuit();

private:
    platform::Timer mWaitForTheEnd;
    bool mAsking = false;
};
