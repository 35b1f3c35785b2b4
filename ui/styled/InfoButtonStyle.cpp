#include "ui/styled/InfoButtonStyle.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/styled/Button.h"

namespace v7Controls {

void InfoButtonStyle::PaintButton(Button& button, IGraphicsContext& g) {
    if (RenderCustom(button, g))
        return;
    constexpr platform::Colour kOwnColours = 0xFF000000;
    const auto icon =
        Tinted(ColorScheme == ColorSetting::White ? AssetLibrary::InfoWhite() : AssetLibrary::InfoBlack(),
               kOwnColours);
    if (icon)
        g.DrawPicture(*icon, 0, 0, button.Width(), button.Height(), 0, 0, icon->Width(), icon->Height());
}

} // namespace v7Controls
