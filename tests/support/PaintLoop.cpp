#include "PaintLoop.h"

#include "imaging/drawing/FlatGLSurface.h"
#include "platform/GuiSession.h"
#include "platform/Timer.h"

#include <sstream>
#include <utility>

namespace testsupport {

// Never shown: it only notes that a frame was asked for.
class PaintLoop::RecordingSurface final : public FlatGLSurface {
public:
    void Invalidate(const platform::Rect& area) override {
        asked = true;
        FlatGLSurface::Invalidate(area);
    }
    bool asked = false;
};

PaintLoop::PaintLoop(int width, int height) {
    platform::EnsureGuiApplication();
    for (const auto* timer : platform::detail::RunningTimers())
        mWindowTimers.insert(timer);
    auto host = std::make_unique<FakeSurfaceHost>();
    host->bounds = {0, 0, width, height};
    mHost = host.get();
    mRoot = FlatUIRoot::FlatUIRoot::Create(std::move(host));
    mSurface = std::make_shared<RecordingSurface>();
    mSurface->SetFlatUI(mRoot);
    mHost->Open();
    platform::detail::SetTimerFired([this](const platform::Timer& timer) {
        if (mWindowTimers.count(&timer) == 0) {
            ++mTimerRuns;
            ++mRunsByTimer[&timer];
        }
    });
}

PaintLoop::~PaintLoop() {
    platform::detail::SetTimerFired(nullptr);
}

void PaintLoop::Advance(std::int64_t milliseconds) {
    PaintWhatWasAsked();
    for (std::int64_t i = 0; i < milliseconds; ++i) {
        mPump.Advance(1);
        PaintWhatWasAsked();
    }
}

void PaintLoop::ResetCounts() {
    mPaints = 0;
    mPaintedAreas.clear();
    mRenderedAreas.clear();
    mWholePaints = 0;
    mTimerRuns = 0;
    mRunsByTimer.clear();
}

std::string PaintLoop::TimerRunsByTimer() const {
    std::ostringstream text;
    for (const auto& [timer, runs] : mRunsByTimer)
        text << timer << ": " << runs << "; ";
    return text.str();
}

// As the program's windows paint: the host hands its paint to the surface, which renders what was
// invalidated.
void PaintLoop::PaintWhatWasAsked() {
    const bool hostAsked = !mHost->invalidated.empty() || mHost->wholeInvalidations > 0;
    if (!hostAsked && !mSurface->asked)
        return;
    const auto areas = std::exchange(mHost->invalidated, {});
    mPaintedAreas.insert(mPaintedAreas.end(), areas.begin(), areas.end());
    mWholePaints += std::exchange(mHost->wholeInvalidations, 0) > 0 ? 1 : 0;
    mSurface->asked = false;
    if (hostAsked)
        mRoot->Event_Paint(areas, 1);
    auto g = std::make_shared<RecordingGraphicsContext>();
    g->width = mHost->bounds.Width;
    g->height = mHost->bounds.Height;
    if (const auto rendered = mSurface->RenderFrame(*g))
        mRenderedAreas.push_back(*rendered);
    mLastPaint = std::move(g);
    ++mPaints;
}

} // namespace testsupport
