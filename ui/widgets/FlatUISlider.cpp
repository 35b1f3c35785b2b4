#include "ui/widgets/FlatUISlider.h"

#include "core/math/Math.h"
#include "platform/Numbers.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/SliderKeys.h"

#include <algorithm>
#include <cmath>

FlatUISlider::FlatUISlider() : mSliderColor(UITheme::SliderColor), mTrackColor(UITheme::SliderTrackColor) {
    SetFocusKind(KeyboardFocus::Choice);
}

void FlatUISlider::SetValue(int value) {
    const int limited = std::max(mMinimum, std::min(mMaximum, value));
    if (limited == mValue)
        return;
    mValue = limited;
    Invalidate();
}

int FlatUISlider::SliderPosition() const {
    if (mMaximum == mMinimum)
        return 0;
    return platform::TruncateToInt32(Math::MapRange(mValue, mMinimum, mMaximum, 0, TrackLength()));
}

void FlatUISlider::SetSliderPosition(int position) {
    if (TrackLength() == 0)
        return;
    SetValue(platform::TruncateToInt32(Math::MapRange(position, 0, TrackLength(), mMinimum, mMaximum)));
}

bool FlatUISlider::Event_MouseDown(const MouseEvent& e) {
    const int pos = AlongAxis(e);
    const int start = SliderPosition();
    if (pos < start || pos >= start + BallDiameter())
        return false;
    mGrabbedPointOnSlider = pos - start;
    return true;
}

void FlatUISlider::Event_MouseDrag(const MouseEvent& e) {
    if (TrackLength() == 0)
        return;
    const double mapped =
        Math::MapRange(AlongAxis(e) - mGrabbedPointOnSlider, 0, TrackLength(), mMinimum, mMaximum);
    MoveTo(platform::TruncateToInt32(std::round(mapped)));
}

void FlatUISlider::MoveTo(int value) {
    const int old = mValue;
    SetValue(value);
    if (mLowerCap != kNoCap && mValue < mLowerCap)
        SetValue(mLowerCap);
    if (mUpperCap != kNoCap && mValue > mUpperCap)
        SetValue(mUpperCap);
    if (mValue != old)
        Event_ValueChanged(mValue);
}

bool FlatUISlider::Event_KeyDown(const KeyEvent& e) {
    const auto target = HasFocus() ? SliderKeyTarget(e, mValue, mMinimum, mMaximum) : std::nullopt;
    if (target)
        MoveTo(*target);
    return target.has_value();
}

int FlatUISlider::CapPoint(int cap) const {
    const int r = BallDiameter() / 2;
    const int length = Horizontal() ? Width() : Height();
    if (mMaximum == mMinimum)
        return r;
    return platform::TruncateToInt32(Math::MapRange(cap, mMinimum, mMaximum, r, length - r));
}

void FlatUISlider::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int r = BallDiameter() / 2;
    const bool horizontal = Horizontal();
    g.SetForeColor(mTrackColor);
    g.SetPenSize(2);
    if (horizontal)
        g.DrawRect(r - 1, r - 1, Width() - r + 2, 3);
    else
        g.DrawRect(r - 1, r - 1, 3, Height() - r + 2);
    g.SetForeColor(mSliderColor);
    if (mUpperCap != kNoCap) {
        const int c = CapPoint(mUpperCap);
        horizontal ? g.DrawLine(c, r, Width() - r, r) : g.DrawLine(r, c, r, Height() - r);
    }
    if (mLowerCap != kNoCap) {
        const int c = CapPoint(mLowerCap);
        horizontal ? g.DrawLine(r, r, c - r, r) : g.DrawLine(r, r, r, c - r);
    }
    const int d = BallDiameter();
    horizontal ? g.FillOval(SliderPosition(), 0, d, d) : g.FillOval(0, SliderPosition(), d, d);
}
