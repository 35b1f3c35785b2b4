#pragma once
// The colours and shape of a capsule button, as the interface theme fills them in. The styled
// controls paint buttons with it; a button takes one style as its base and another for hover.
#include "platform/Colour.h"

namespace v7Controls {

class ButtonStyle {
public:
    virtual ~ButtonStyle() = default;
};

class CapsuleButtonStyle : public ButtonStyle {
public:
    enum ButtonShapeEnum : int { Filled = 0, Outline = 1 };

    ButtonShapeEnum ButtonShape = Filled;
    platform::Colour BackgroundColor = 0x333333;
    platform::Colour TextColor = 0xFFFFFF;
    platform::Colour IconColor = 0xFFFFFF;
    bool IconRight = false;
};

} // namespace v7Controls
