#pragma once
// The painter of icon buttons: one texture stretched over the whole button, the same in every
// state (a different look on hover or press takes further image painters).
#include "ui/styled/ButtonStyle.h"

namespace v7Controls {

class ImageButtonStyle : public ButtonStyle {
public:
    explicit ImageButtonStyle(std::shared_ptr<Texture> texture) : IconTexture(std::move(texture)) {}

    // A painter over the same texture object, without the render callback.
    std::shared_ptr<ButtonStyle> Clone() const override;
    // Nothing without a texture.
    void PaintButton(Button& button, IGraphicsContext& g) override;

    std::shared_ptr<Texture> IconTexture;
};

} // namespace v7Controls
