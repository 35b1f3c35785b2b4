#pragma once
// A scroll bar of the self-drawn interface: a track with a slider; a press before or after the
// slider pages, the slider drags. Value 0 shows the start of the content and Maximum is the
// furthest scroll offset in pixels. Wider than high is horizontal, anything else vertical.
//
// Bound to a controlled object (a sibling: the bar lies beside or over it in the same parent), the
// bar measures the object's children for its range, places itself along the object, follows its
// moves and resizes, takes its wheel turns, scrolls to show a control of the object that takes the
// focus (Tab reaching a row out of view) and scrolls the object whenever the value changes. The bar
// holds the object; the handlers it attaches to the object hold the bar weakly, and closing the
// bar detaches them. Free, the owner sets Maximum, PageSize, Value and geometry and listens to
// ValueChanged.
//
// With nothing to scroll (Maximum 0) the slider covers the whole track; nothing divides by zero.
#include "ui/core/FlatUIObject.h"

#include <algorithm>
#include <functional>
#include <memory>

class FlatUIScrollbar : public FlatUIObject {
public:
    using ValueChangedDelegate = std::function<void(FlatUIScrollbar&, int)>;
    enum class Orientation : int { Vertical = 0, Horizontal = 1 };
    // The bar's thickness once it follows a controlled object.
    static constexpr int kThickness = 15;
    // A child edge at or beyond this counts as no leading margin.
    static constexpr int kNoMargin = 10000;
    // A line of the desktop's usual text, the wheel's line until the owner sets its own.
    static constexpr int kDefaultLineStep = 20;

    // Takes the theme's scroll bar colours.
    FlatUIScrollbar();

    // The orientation the shape gives; setting it is kept for callers and changes nothing.
    Orientation GetOrientation() const;
    void SetOrientation(Orientation orientation) { mOrientation = orientation; }

    int Value() const { return mValue; }
    // Limited to 0..Maximum; a change repaints, scrolls the controlled object along the bar's
    // axis (the other axis back to 0) and raises ValueChanged.
    void SetValue(int value);
    int Maximum() const { return mMaximum; }
    // At least 0; a maximum below the value brings the value down to it.
    void SetMaximum(int maximum);
    // The visible extent: one page step and the slider's share of the track.
    int PageSize() const { return mPageSize; }
    void SetPageSize(int pageSize) { mPageSize = pageSize; }
    // The pixels one line of a wheel turn scrolls (a notch scrolls the desktop's lines per notch,
    // three unless the user chose otherwise). Owners set about a third of their row, so that a
    // notch scrolls about a row; at least 1.
    int LineStep() const { return mLineStep; }
    void SetLineStep(int step) { mLineStep = std::max(step, 1); }
    // Moves the value by `lines` line steps. The fractions of a pixel a touchpad sends add up
    // until they make a whole one, so a slow stroke scrolls too.
    void ScrollByLines(double lines);
    // A vertical bar lies over the controlled object's left edge instead of beside its right one.
    bool AlignInside() const { return mAlignInside; }
    void SetAlignInside(bool inside) { mAlignInside = inside; }
    // Paint the bar even with nothing to scroll.
    bool ShowAlways() const { return mShowAlways; }
    void SetShowAlways(bool show) { mShowAlways = show; }
    platform::Colour ScrollBarColor() const { return mScrollBarColor; }
    void SetScrollBarColor(platform::Colour colour) { mScrollBarColor = colour; }
    platform::Colour TrackColor() const { return mTrackColor; }
    void SetTrackColor(platform::Colour colour) { mTrackColor = colour; }

    const std::shared_ptr<FlatUIObject>& ControlledObject() const { return mControlledObject; }
    // Detaches from the former object, attaches to the new one and resyncs; nothing only detaches.
    void SetControlledObject(std::shared_ptr<FlatUIObject> object);
    // Re-measures the controlled object and places the bar along it; nothing when free. Owners
    // call it after changing the object's content.
    virtual void Resync();

    // The slider's length and the offset of its leading edge along the bar.
    int SliderLength() const;
    int SliderPosition() const;

    // Raised after every change of the value, with the new value.
    Delegates<FlatUIScrollbar&, int>& ValueChanged() { return mValueChanged; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Close() override;
    // Raises the attached handlers; a subclass that overrides it takes the event for itself.
    virtual void Event_ValueChanged(int value) { mValueChanged.Raise(*this, value); }

private:
    struct Binding {
        int moved = 0;
        int resized = 0;
        int wheel = 0;
        int reveal = 0;
    };

    bool Horizontal() const { return GetOrientation() == Orientation::Horizontal; }
    int BarLength() const { return Horizontal() ? Width() : Height(); }
    int AlongAxis(const MouseEvent& e) const { return Horizontal() ? e.X() : e.Y(); }
    void Detach();
    bool OnControlledObjectMouseWheel(const WheelEvent& e);
    // A control of the controlled object took the focus: scrolls the least that shows its area
    // (in the controlled object's coordinates), its near edge first where it is taller than the
    // view.
    void Show(const platform::Rect& area);

    bool mAlignInside = false;
    bool mAllowDrag = false;
    int mDragPointOnSlider = 0;
    int mLineStep = kDefaultLineStep;
    double mPendingPixels = 0;
    std::shared_ptr<FlatUIObject> mControlledObject;
    Binding mBinding;
    int mMaximum = 100;
    Orientation mOrientation = Orientation::Vertical;
    int mValue = 0;
    int mPageSize = 10;
    platform::Colour mScrollBarColor = 0x333333;
    bool mShowAlways = false;
    platform::Colour mTrackColor = 0xCCCCCC;
    Delegates<FlatUIScrollbar&, int> mValueChanged;
};
