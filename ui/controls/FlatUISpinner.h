#pragma once
// The busy indicator of the self-drawn interface: a ring of twelve white dots whose brightness
// turns counter-clockwise once every twelve steps of its own 60 ms timer. It turns and shows from
// its construction on; Stop hides it and stops the timer, Restart shows it and goes on from the
// phase it stopped at. Hiding it by Visible alone leaves the timer running.
#include "platform/Timer.h"
#include "ui/core/FlatUIObject.h"

class FlatUISpinner : public FlatUIObject {
public:
    inline static constexpr int kPeriod = 60;
    inline static constexpr int kDots = 12;

    // A dot diameter of 3 gives a 20 x 20 spinner, any other d a square of d x 6.67 pixels.
    explicit FlatUISpinner(int diameter);

    int Diameter() const { return mDiameter; }
    // The animation phase, 0 to 11.
    int Ticks() const { return mTicks; }
    const platform::Timer& SpinTimer() const { return mSpinTimer; }

    // One step of the animation: the next phase, repainted.
    virtual void OnTimerAction(platform::Timer& timer);
    virtual void Restart();
    virtual void Stop();

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    int mDiameter = 0;
    int mTicks = 0;
    platform::Timer mSpinTimer;
};
