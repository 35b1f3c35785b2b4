#include "ui/styled/CircleButtonStyle.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "platform/Numbers.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/styled/Button.h"
#include "ui/theme/UITheme.h"

namespace v7Controls {

void CircleButtonStyle::PaintButton(Button& button, IGraphicsContext& g) {
    if (RenderCustom(button, g))
        return;
    const bool lit = button.CurrentState() != Button::ButtonState::Base;
    const auto disc = Tinted(AssetLibrary::ArrowBackgroundDeselected(),
                             lit ? UITheme::CircleButtonActiveColor : UITheme::CircleButtonColor);
    const auto ring =
        Tinted(AssetLibrary::ArrowBackgroundDeselectedOutline(),
               lit ? UITheme::CircleButtonActiveOutlineColor : UITheme::CircleButtonOutlineColor);
    std::shared_ptr<platform::Picture> arrowPicture;
    switch (Direction) {
    case ArrowDirection::Right:
        arrowPicture = AssetLibrary::ArrowLRightDeselected();
        break;
    case ArrowDirection::Left:
        arrowPicture = AssetLibrary::ArrowLLeftDeselected();
        break;
    default:
        throw FException(kUnimplementedDirection);
    }
    const auto arrow = Tinted(arrowPicture, UITheme::DarkGrey);
    if (disc)
        g.DrawPicture(*disc, 0, 0, -1, -1, 0, 0, -1, -1);
    if (ring)
        g.DrawPicture(*ring, 0, 0, -1, -1, 0, 0, -1, -1);
    if (arrow) {
        const int x = platform::TruncateToInt32(button.Width() / 2.0 - arrow->Width() / 2.0);
        const int y = platform::TruncateToInt32(button.Height() / 2.0 - arrow->Height() / 2.0);
        g.DrawPicture(*arrow, x, y, -1, -1, 0, 0, -1, -1);
    }
}

} // namespace v7Controls
