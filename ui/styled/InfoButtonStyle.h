#pragma once
// The painter of information buttons: the black or white information icon in its own colours,
// stretched over the button, the same in every state. It cannot be cloned.
#include "ui/styled/ButtonStyle.h"

namespace v7Controls {

class InfoButtonStyle : public ButtonStyle {
public:
    enum class ColorSetting : int { Black = 0, White = 1 };

    explicit InfoButtonStyle(ColorSetting setting) : ColorScheme(setting) {}

    void PaintButton(Button& button, IGraphicsContext& g) override;

    ColorSetting ColorScheme = ColorSetting::Black;
};

} // namespace v7Controls
