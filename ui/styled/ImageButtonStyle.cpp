#include "ui/styled/ImageButtonStyle.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"

namespace v7Controls {

std::shared_ptr<ButtonStyle> ImageButtonStyle::Clone() const {
    return std::make_shared<ImageButtonStyle>(IconTexture);
}

void ImageButtonStyle::PaintButton(Button& button, IGraphicsContext& g) {
    if (RenderCustom(button, g) || !IconTexture)
        return;
    g.DrawPicture(*IconTexture, 0, 0, g.Width(), g.Height(), 0, 0, IconTexture->Width(),
                  IconTexture->Height());
}

} // namespace v7Controls
