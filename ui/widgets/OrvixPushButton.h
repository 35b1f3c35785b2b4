#pragma once
// The push button of the dark panels: the same behaviour as FlatUIPushButton, drawn as a flat
// square box with a frame in the program's dark colours, filled with the hover colour while
// hovered and a darker shade of it while pressed. It looks the same enabled or disabled.
//
// The colours are copied from the interface colours when the button is made; owners may
// overwrite them afterwards.
#include "ui/widgets/FlatUIPushButton.h"

class OrvixPushButton : public FlatUIPushButton {
public:
    static constexpr int kStrokeWidth = 2;

    explicit OrvixPushButton(const std::string& text);

    void DrawBevelBox(IGraphicsContext& g, BevelState state) override;

    // Fill in the normal state; frame while hovered or pressed.
    platform::Colour BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(platform::Colour colour) { mBackgroundColor = colour; }
    // Fill while hovered; the pressed fill is this a fifth of the way to black.
    platform::Colour HoverColor() const { return mHoverColor; }
    void SetHoverColor(platform::Colour colour) { mHoverColor = colour; }
    // Frame in the normal state.
    platform::Colour StrokeColor() const { return mStrokeColor; }
    void SetStrokeColor(platform::Colour colour) { mStrokeColor = colour; }
    // Pen size of the frame, in pixels.
    int StrokeWidth() const { return mStrokeWidth; }
    void SetStrokeWidth(int width) { mStrokeWidth = width; }

private:
    platform::Colour mBackgroundColor = 0;
    platform::Colour mHoverColor = 0;
    platform::Colour mStrokeColor = 0;
    int mStrokeWidth = kStrokeWidth;
};
