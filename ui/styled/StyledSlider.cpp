#include "ui/styled/StyledSlider.h"

#include "core/math/Math.h"
#include "platform/Numbers.h"
#include "ui/widgets/SliderKeys.h"

#include <algorithm>
#include <cmath>

namespace v7Controls {

void Slider::SetValue(int value) {
    const int limited = std::max(mMinimum, std::min(mMaximum, value));
    if (limited == mValue)
        return;
    mValue = limited;
    Invalidate();
}

int Slider::SliderPosition() const {
    if (!CanMap())
        return mTrackStart;
    return platform::TruncateToInt32(Math::MapRange(mValue, mMinimum, mMaximum, mTrackStart, TrackLength()));
}

double Slider::ValueAt(int position) const {
    return Math::MapRange(position, mTrackStart, TrackLength(), mMinimum, mMaximum);
}

void Slider::SetSliderPosition(int position) {
    if (CanMap())
        SetValue(platform::TruncateToInt32(ValueAt(position)));
}

bool Slider::Event_MouseDown(const MouseEvent& e) {
    const int along = AlongAxis(e);
    const int ball = SliderPosition();
    if (along < ball || along >= ball + BallDiameter())
        return false;
    mGrabbedPointOnSlider = along - ball;
    mPressPosition = ball;
    mPressValue = mValue;
    return true;
}

void Slider::Event_MouseDrag(const MouseEvent& e) {
    if (!CanMap())
        return;
    const int old = mValue;
    const int position = AlongAxis(e) - mGrabbedPointOnSlider;
    // The ball's position dropped the value's fraction: mapped back it can land a step lower, so
    // a pointer still where it pressed keeps the value it found.
    if (position == mPressPosition)
        SetValue(mPressValue);
    else
        SetValue(platform::TruncateToInt32(std::round(ValueAt(position))));
    if (mValue != old)
        Event_ValueChanged(mValue);
}

bool Slider::Event_KeyDown(const KeyEvent& e) {
    const auto target = HasFocus() ? SliderKeyTarget(e, mValue, mMinimum, mMaximum) : std::nullopt;
    if (!target)
        return false;
    const int old = mValue;
    SetValue(*target);
    if (mValue != old)
        Event_ValueChanged(mValue);
    return true;
}

void Slider::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    HandlePaint(g);
}

void Slider::HandlePaint(IGraphicsContext& g) {
    DetermineTrackPosition();
    const int diameter = BallDiameter();
    const int thickness = diameter - 2 * kTrackInset;
    g.SetForeColor(mTrackColor);
    g.SetPenSize(2);
    if (Horizontal())
        g.FillRect(mTrackStart, kTrackInset, TrackLength(), thickness);
    else
        g.FillRect(kTrackInset, mTrackStart, thickness, TrackLength());
    g.SetForeColor(mBallColor);
    if (Horizontal())
        g.FillOval(SliderPosition(), 0, diameter, diameter);
    else
        g.FillOval(0, SliderPosition(), diameter, diameter);
}

} // namespace v7Controls
