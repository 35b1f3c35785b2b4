#pragma once
// A value slider of the self-drawn interface: a thin track and a round ball whose diameter is the
// slider's thickness, mapping Minimum..Maximum onto the track. Wider than high is horizontal,
// anything else vertical. Only the ball can be grabbed (a press on the track does nothing), and
// only a drag raises ValueChanged; the caps bind drags, never values set from code.
//
// An empty range (Maximum = Minimum) or a square slider (no track to travel) puts the ball at the
// start and leaves the value where it is: nothing divides by zero.
//
// The keyboard: the slider is a stop of Tab's order and takes the slider keys (SliderKeys.h),
// within the caps, each change raising ValueChanged as a drag does.
#include "ui/core/FlatUIObject.h"

#include <functional>

class FlatUISlider : public FlatUIObject {
public:
    using ValueChangedDelegate = std::function<void(FlatUISlider&, int)>;
    // No cap.
    static constexpr int kNoCap = -1;

    // Takes the theme's slider colours.
    FlatUISlider();

    int Value() const { return mValue; }
    // Limited to Minimum..Maximum (Minimum when they cross); repaints on a change, raises nothing.
    void SetValue(int value);
    // Changing the range or the caps neither re-limits the value nor repaints.
    int Minimum() const { return mMinimum; }
    void SetMinimum(int minimum) { mMinimum = minimum; }
    int Maximum() const { return mMaximum; }
    void SetMaximum(int maximum) { mMaximum = maximum; }
    // The lowest and highest values a drag may reach, or kNoCap.
    int LowerCap() const { return mLowerCap; }
    void SetLowerCap(int cap) { mLowerCap = cap; }
    int UpperCap() const { return mUpperCap; }
    void SetUpperCap(int cap) { mUpperCap = cap; }
    platform::Colour SliderColor() const { return mSliderColor; }
    void SetSliderColor(platform::Colour colour) { mSliderColor = colour; }
    platform::Colour TrackColor() const { return mTrackColor; }
    void SetTrackColor(platform::Colour colour) { mTrackColor = colour; }

    // The offset of the ball's leading edge from the track's start.
    int SliderPosition() const;
    void SetSliderPosition(int position);

    // Raised once per drag step that changes the value, with the new value.
    Delegates<FlatUISlider&, int>& ValueChanged() { return mValueChanged; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Raises the attached handlers; a subclass that overrides it takes the event for itself.
    virtual void Event_ValueChanged(int value) { mValueChanged.Raise(*this, value); }

private:
    bool Horizontal() const { return Height() < Width(); }
    int BallDiameter() const { return Horizontal() ? Height() : Width(); }
    int TrackLength() const { return (Horizontal() ? Width() : Height()) - BallDiameter(); }
    int AlongAxis(const MouseEvent& e) const { return Horizontal() ? e.X() : e.Y(); }
    // Where a cap lies on the track, for its marking.
    int CapPoint(int cap) const;
    // Sets the value within the caps and raises ValueChanged when it changed.
    void MoveTo(int value);

    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
    int mLowerCap = kNoCap;
    int mUpperCap = kNoCap;
    int mGrabbedPointOnSlider = 0;
    platform::Colour mSliderColor = 0x333333;
    platform::Colour mTrackColor = 0xD6D6D6;
    Delegates<FlatUISlider&, int> mValueChanged;
};
