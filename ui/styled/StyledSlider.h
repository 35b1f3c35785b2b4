#pragma once
// The styled set's slider: a flat track with a round ball, as thick as the slider, dragged along
// it over a whole-number range. Wider than high is horizontal, anything else (a square too)
// vertical. Half a ball is kept free at both ends of the travel: the ball's leading edge runs from
// TrackStart (the ball's radius) at Minimum to TrackLength at Maximum, so on a 200 x 15 slider it
// stands at 7, 92 and 178 for 0, 50 and 100.
//
// Only the ball can be grabbed; a drag keeps the grabbed point under the pointer and raises
// ValueChanged once per change, while values set from code raise nothing. A press that does not
// move leaves the value as it was, though the ball's whole-pixel position may map back to a
// value one step lower. A range without width (Maximum not above Minimum) or a slider too short
// for a track keeps the ball at the start and the value where it is: nothing divides by zero.
//
// The keyboard: the slider is a stop of Tab's order and takes the slider keys (SliderKeys.h), each
// change raising ValueChanged as a drag does.
//
// Made with std::make_shared, sized and set up by its owner, then added to a parent. Main thread.
#include "ui/core/FlatUIObject.h"

namespace v7Controls {

class Slider : public FlatUIObject {
public:
    Slider() { SetFocusKind(KeyboardFocus::Choice); }
    static constexpr platform::Colour kBallColor = 0x000000;
    static constexpr platform::Colour kTrackColor = 0xE9E9E9;
    // The track is this much thinner than the slider on each side.
    static constexpr int kTrackInset = 2;

    int Value() const { return mValue; }
    // Limited to Minimum..Maximum (the upper bound first, so crossed bounds give Minimum);
    // repaints on a change, raises nothing.
    void SetValue(int value);
    // Changing the range neither limits the value again nor repaints.
    int Minimum() const { return mMinimum; }
    void SetMinimum(int minimum) { mMinimum = minimum; }
    int Maximum() const { return mMaximum; }
    void SetMaximum(int maximum) { mMaximum = maximum; }
    platform::Colour BallColor() const { return mBallColor; }
    void SetBallColor(platform::Colour colour) { mBallColor = colour; }
    platform::Colour TrackColor() const { return mTrackColor; }
    void SetTrackColor(platform::Colour colour) { mTrackColor = colour; }

    bool Horizontal() const { return Height() < Width(); }
    // The slider's thickness, and half of it with the fraction dropped.
    int BallDiameter() const { return Horizontal() ? Height() : Width(); }
    int BallRadius() const { return BallDiameter() / 2; }
    // The ball's leading edge at Minimum; the radius once the slider has opened or painted.
    int TrackStart() const { return mTrackStart; }
    // The ball's leading edge at Maximum.
    int TrackLength() const { return Length() - mTrackStart - BallDiameter(); }
    // The ball's leading edge for the value (the fraction dropped); setting maps a position back
    // to the value whose ball would stand there (the fraction dropped, nothing raised).
    int SliderPosition() const;
    void SetSliderPosition(int position);
    // From the press on the ball to the end of its drag: where along the ball it was grabbed.
    int GrabbedPointOnSlider() const { return mGrabbedPointOnSlider; }
    void DetermineTrackPosition() { mTrackStart = BallRadius(); }

    // Raised by a drag that changed the value, with the new value.
    Delegates<Slider&, int>& ValueChanged() { return mValueChanged; }

protected:
    void Event_Open() override { DetermineTrackPosition(); }
    bool Event_MouseDown(const MouseEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Paints the track and the ball; a slider resized since it opened is followed here.
    virtual void HandlePaint(IGraphicsContext& g);
    // Raises the attached handlers; a subclass that overrides it takes the event for itself.
    virtual void Event_ValueChanged(int value) { mValueChanged.Raise(*this, value); }

private:
    int Length() const { return Horizontal() ? Width() : Height(); }
    int AlongAxis(const MouseEvent& e) const { return Horizontal() ? e.X() : e.Y(); }
    // Whether positions map to values: a range and a track to travel.
    bool CanMap() const { return mMaximum > mMinimum && TrackLength() > mTrackStart; }
    double ValueAt(int position) const;

    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
    int mTrackStart = 0;
    int mGrabbedPointOnSlider = 0;
    // Where the press found the ball, and its value then.
    int mPressPosition = 0;
    int mPressValue = 0;
    platform::Colour mBallColor = kBallColor;
    platform::Colour mTrackColor = kTrackColor;
    Delegates<Slider&, int> mValueChanged;
};

} // namespace v7Controls
