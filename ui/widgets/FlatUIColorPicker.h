#pragma once
// A colour well: a framed swatch of its current colour. A press opens the platform's colour
// chooser preset to that colour; when the user confirms, the well takes the chosen colour and
// raises ColorChosen (also for the same colour). A cancelled chooser changes nothing. It is a
// button of Tab's order: Space or Return opens the chooser as a press does.
#include "ui/core/FlatUIObject.h"

#include <functional>

class FlatUIColorPicker : public FlatUIObject {
public:
    using ColorChosenDelegate = std::function<void(FlatUIColorPicker&, platform::Colour)>;
    static constexpr const char* kSelectColor = "Select Color";

    FlatUIColorPicker() { SetFocusKind(KeyboardFocus::Button); }

    // 0xTTRRGGBB, opaque black at first.
    platform::Colour CurrentColor() const { return mCurrentColor; }
    // Shows the colour; raises nothing.
    virtual void SetColor(platform::Colour colour);

    Delegates<FlatUIColorPicker&, platform::Colour>& ColorChosen() { return mColorChosen; }
    // Opens the chooser; answers true.
    bool Push() override;

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    // The colour inset by 2 pixels, inside a 2-pixel light grey frame.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    platform::Colour mCurrentColor = 0x000000;
    Delegates<FlatUIColorPicker&, platform::Colour> mColorChosen;
};
