#include "ui/widgets/FlatUIScrollbar.h"

#include "core/math/Math.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "platform/Numbers.h"
#include "ui/theme/UITheme.h"

#include <algorithm>
#include <cmath>

FlatUIScrollbar::FlatUIScrollbar()
    : mScrollBarColor(UITheme::ScrollbarColor), mTrackColor(UITheme::ScrollbarTrackColor) {}

FlatUIScrollbar::Orientation FlatUIScrollbar::GetOrientation() const {
    return Height() < Width() ? Orientation::Horizontal : Orientation::Vertical;
}

void FlatUIScrollbar::SetValue(int value) {
    const int limited = std::clamp(value, 0, mMaximum);
    if (limited == mValue)
        return;
    mValue = limited;
    Invalidate();
    if (mControlledObject)
        Horizontal() ? mControlledObject->ScrollTo(limited, 0) : mControlledObject->ScrollTo(0, limited);
    Event_ValueChanged(mValue);
}

void FlatUIScrollbar::SetMaximum(int maximum) {
    mMaximum = std::max(0, maximum);
    if (mMaximum < mValue)
        SetValue(mMaximum);
}

void FlatUIScrollbar::SetControlledObject(std::shared_ptr<FlatUIObject> object) {
    Detach();
    mControlledObject = std::move(object);
    if (!mControlledObject)
        return;
    const std::weak_ptr<FlatUIScrollbar> weakSelf =
        std::static_pointer_cast<FlatUIScrollbar>(shared_from_this());
    const auto resync = [weakSelf](FlatUIObject&) {
        if (const auto self = weakSelf.lock())
            self->Resync();
    };
    mBinding.moved = mControlledObject->Moved().Add(resync);
    mBinding.resized = mControlledObject->Resized().Add(resync);
    mBinding.wheel =
        mControlledObject->MouseWheelHandlers().Add([weakSelf](FlatUIObject&, const WheelEvent& e) {
            const auto self = weakSelf.lock();
            return self && self->OnControlledObjectMouseWheel(e);
        });
    mBinding.reveal =
        mControlledObject->RevealHandlers().Add([weakSelf](FlatUIObject&, const platform::Rect& area) {
            if (const auto self = weakSelf.lock())
                self->Show(area);
        });
    Resync();
}

void FlatUIScrollbar::Detach() {
    if (!mControlledObject)
        return;
    mControlledObject->Moved().Remove(mBinding.moved);
    mControlledObject->Resized().Remove(mBinding.resized);
    mControlledObject->MouseWheelHandlers().Remove(mBinding.wheel);
    mControlledObject->RevealHandlers().Remove(mBinding.reveal);
    mBinding = {};
}

void FlatUIScrollbar::Event_Close() {
    // A closed bar must not go on moving itself along, or keep alive, the object it scrolled.
    Detach();
    mControlledObject.reset();
}

void FlatUIScrollbar::Show(const platform::Rect& area) {
    if (!mControlledObject)
        return;
    // The controlled object's children lie where they are drawn: the area is scrolled already.
    const bool horizontal = Horizontal();
    const int near = horizontal ? area.Left : area.Top;
    const int far = horizontal ? area.Right() : area.Bottom();
    const int room = horizontal ? mControlledObject->Width() : mControlledObject->Height();
    if (near < 0)
        SetValue(mValue + near);
    else if (far > room)
        SetValue(mValue + std::min(far - room, near));
}

void FlatUIScrollbar::Resync() {
    if (!mControlledObject)
        return;
    const auto& co = *mControlledObject;
    const bool horizontal = Horizontal();
    int lo = kNoMargin;
    int hi = 0;
    if (horizontal) {
        mPageSize = co.Width();
        Reposition({co.Left(), co.Top() - Height(), co.Width(), kThickness});
        for (const auto& c : co.Children()) {
            lo = std::min(lo, c->Left() + co.ScrollX());
            hi = std::max(hi, c->Right() + co.ScrollX());
        }
    } else {
        mPageSize = co.Height();
        Reposition({mAlignInside ? co.Left() : co.Left() + co.Width(), co.Top(), kThickness, co.Height()});
        for (const auto& c : co.Children()) {
            lo = std::min(lo, c->Top() + co.ScrollY());
            hi = std::max(hi, c->Bottom() + co.ScrollY());
        }
    }
    if (lo == kNoMargin)
        lo = 0;
    // The content ends with the same margin it starts with.
    SetMaximum(hi + lo - mPageSize);
}

int FlatUIScrollbar::SliderLength() const {
    const double whole = static_cast<double>(mMaximum) + mPageSize;
    if (whole <= 0)
        return BarLength();
    return platform::TruncateToInt32(mPageSize / whole * BarLength());
}

int FlatUIScrollbar::SliderPosition() const {
    if (mMaximum == 0)
        return 0;
    return platform::TruncateToInt32((BarLength() - SliderLength()) *
                                     (static_cast<double>(mValue) / mMaximum));
}

bool FlatUIScrollbar::Event_MouseDown(const MouseEvent& e) {
    const int pos = AlongAxis(e);
    const int start = SliderPosition();
    mAllowDrag = false;
    if (pos < start) {
        SetValue(std::max(mValue - mPageSize, 0));
    } else if (pos < start + SliderLength()) {
        mAllowDrag = true;
        mDragPointOnSlider = pos - start;
    } else {
        SetValue(std::min(mValue + mPageSize, mMaximum));
    }
    return true;
}

void FlatUIScrollbar::Event_MouseDrag(const MouseEvent& e) {
    const int travel = BarLength() - SliderLength();
    if (!mAllowDrag || travel == 0)
        return;
    const double mapped = Math::MapRange(AlongAxis(e) - mDragPointOnSlider, 0, travel, 0, mMaximum);
    SetValue(platform::TruncateToInt32(std::round(mapped)));
}

void FlatUIScrollbar::Event_MouseUp(const MouseEvent&) {
    mAllowDrag = false;
}

bool FlatUIScrollbar::OnControlledObjectMouseWheel(const WheelEvent& e) {
    ScrollByLines(Horizontal() ? e.LinesX + e.LinesY : e.LinesY);
    return true;
}

void FlatUIScrollbar::ScrollByLines(double lines) {
    mPendingPixels += lines * mLineStep;
    const int pixels = platform::TruncateToInt32(mPendingPixels);
    mPendingPixels -= pixels;
    if (pixels != 0)
        SetValue(mValue + pixels);
}

void FlatUIScrollbar::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mMaximum <= 0 && !mShowAlways)
        return;
    g.SetForeColor(mTrackColor);
    g.FillRect(0, 0, Width(), Height());
    g.SetForeColor(mScrollBarColor);
    if (Horizontal()) {
        g.FillRect(SliderPosition(), 0, SliderLength(), Height());
        ImageHelper::DrawDownwardShadow(g, 0, 0, Width());
    } else {
        g.FillRect(0, SliderPosition(), Width(), SliderLength());
        ImageHelper::DrawRightwardShadow(g, 0, 0, Height());
    }
}
