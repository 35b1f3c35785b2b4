#pragma once
// The painter of capsule buttons: a rounded bar drawn from three tinted pictures (left cap, a
// middle stretched to the button's width, right cap), an optional icon at one end and a centred
// label. It keeps no textures: the texture cache answers each picture and tint.
//
// Painting never invalidates: a button whose height is not the shape's is given that height by
// posted work after the paint, and repaints then.
#include "platform/Colour.h"
#include "ui/styled/ButtonStyle.h"

namespace v7Controls {

class CapsuleButtonStyle : public ButtonStyle {
public:
    // Which picture set is drawn: solid (Fill) or outline (Line) capsules in three heights, and
    // a medium fill with the medium outline over it in IconColor.
    enum ButtonShapeEnum : int {
        MediumFill = 0,
        MediumLine = 1,
        SmallFill = 2,
        LargeFill = 3,
        LargeLine = 4,
        MediumFillLine = 5,
    };

    CapsuleButtonStyle() = default;

    // Every field and the render callback, in a painter of its own.
    std::shared_ptr<ButtonStyle> Clone() const override;
    // Draws a CapsuleButton; any other button gets the capsule alone.
    void PaintButton(Button& button, IGraphicsContext& g) override;

    ButtonShapeEnum ButtonShape = MediumFill;
    // The tint of the capsule pictures; transparency 255 leaves them in their own colours.
    platform::Colour BackgroundColor = 0x333333;
    platform::Colour TextColor = 0xFFFFFF;
    // The icon's tint, and the outline's of MediumFillLine; transparency 255 leaves them as drawn.
    platform::Colour IconColor = 0xFFFFFF;
    bool IconRight = false;
};

} // namespace v7Controls
