#pragma once
// The paint loop of a program window, played against the timer pump: a root over a fake host and
// an OpenGL surface that only records its requests for frames, as the program's windows paint.
// While simulated time passes, every request is answered as the window would answer it: the
// surface renders the areas invalidated since its last frame, the host paints the areas it was
// asked for. It counts the
// paints and the runs of timers that were not running when the loop was made (the event bus and
// the like are the program's, not a view's; the root's tick counts, since it runs only for objects
// that animate), so that a test can prove a view idle: once it has settled, nothing changes, so
// nothing paints and no timer works.
//
// Main thread; needs the GUI application. One at a time: it watches every timer that fires.
#include "support/FakeClock.h"
#include "support/FakeSurfaceHost.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/core/FlatUIRoot.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Timer;
}

namespace testsupport {

class PaintLoop {
public:
    // A root of width x height with the surface linked; the clock is the pump's from now.
    PaintLoop(int width, int height);
    ~PaintLoop();
    PaintLoop(const PaintLoop&) = delete;
    PaintLoop& operator=(const PaintLoop&) = delete;

    FlatUIRoot::FlatUIRoot& Root() { return *mRoot; }
    FakeSurfaceHost& Host() { return *mHost; }
    TimerPump& Pump() { return mPump; }

    // Runs the time a millisecond at a time, answering every repaint asked for meanwhile.
    void Advance(std::int64_t milliseconds);
    // The counts start again from 0.
    void ResetCounts();

    // Renders of the surface and paints of the host since the counts started.
    int Paints() const { return mPaints; }
    // The areas the host was asked to repaint since the counts started, and how often it was
    // asked to repaint everything.
    const std::vector<platform::Rect>& PaintedAreas() const { return mPaintedAreas; }
    int WholePaints() const { return mWholePaints; }
    // The rectangle each frame of the surface painted since the counts started.
    const std::vector<platform::Rect>& RenderedAreas() const { return mRenderedAreas; }
    // Runs of timers not running when the loop was made, since the counts started.
    int TimerRuns() const { return mTimerRuns; }
    // What the last paint drew; nothing before the first.
    const std::shared_ptr<RecordingGraphicsContext>& LastPaint() const { return mLastPaint; }
    // Whose timer ran, for a failure's message: the number of runs of each timer, by address.
    std::string TimerRunsByTimer() const;

private:
    class RecordingSurface;

    void PaintWhatWasAsked();

    TimerPump mPump;
    FakeSurfaceHost* mHost = nullptr;
    std::shared_ptr<RecordingSurface> mSurface;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    std::set<const platform::Timer*> mWindowTimers;
    std::map<const platform::Timer*, int> mRunsByTimer;
    std::shared_ptr<RecordingGraphicsContext> mLastPaint;
    int mPaints = 0;
    std::vector<platform::Rect> mPaintedAreas;
    std::vector<platform::Rect> mRenderedAreas;
    int mWholePaints = 0;
    int mTimerRuns = 0;
};

} // namespace testsupport
