#include "ui/controls/FlatUISpinner.h"

#include "core/math/Vector2D.h"

#include <cmath>

FlatUISpinner::FlatUISpinner(int diameter) : mDiameter(diameter) {
    const int side = diameter == 3 ? 20 : static_cast<int>(diameter * 6.666666666666667);
    SetWidth(side);
    SetHeight(side);
    mSpinTimer.SetPeriod(kPeriod);
    // The timer belongs to the spinner and stops with it.
    mSpinTimer.SetAction([this] { OnTimerAction(mSpinTimer); });
    mSpinTimer.SetMode(platform::Timer::Mode::Multiple);
}

void FlatUISpinner::OnTimerAction(platform::Timer&) {
    mTicks = (mTicks + 1) % kDots;
    Invalidate();
}

void FlatUISpinner::Restart() {
    mSpinTimer.SetMode(platform::Timer::Mode::Multiple);
    SetVisible(true);
}

void FlatUISpinner::Stop() {
    mSpinTimer.SetMode(platform::Timer::Mode::Off);
    SetVisible(false);
}

void FlatUISpinner::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const double w = Width();
    const double h = Height();
    const double d = mDiameter;
    Math::Vector2D v(w / 2 - d / 2, 0);
    for (int i = 0; i < kDots; ++i) {
        // The dot k places behind the brightest is the more transparent the further behind.
        const int k = (i + mTicks) % kDots;
        const auto transparency = static_cast<platform::Colour>(std::sqrt((k + 1) / 12.0) * 255);
        g.SetForeColor((transparency << 24) | 0xFFFFFF);
        // Dots 0 and 3 start one pixel in, so the ring is as wide across as it is high.
        const int x = static_cast<int>(w / 2 + v.X - d / 2) - (i == 0 ? 1 : 0);
        const int y = static_cast<int>(h / 2 + v.Y - d / 2) - (i == 3 ? 1 : 0);
        g.FillOval(x, y, mDiameter, mDiameter);
        v.RotateDegrees(30);
    }
}
