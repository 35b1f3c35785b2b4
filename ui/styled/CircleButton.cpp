#include "ui/styled/CircleButton.h"

#include "platform/Picture.h"
#include "ui/assets/StyledButtonPictures.h"

namespace v7Controls {

CircleButton::CircleButton(std::shared_ptr<CircleButtonStyle> style) {
    SetBaseStyle(std::move(style));
}

CircleButton::CircleButton(CircleButtonStyle::ArrowDirection direction) {
    if (const auto disc = AssetLibrary::ArrowBackgroundDeselected()) {
        SetWidth(disc->Width());
        SetHeight(disc->Height());
    }
    SetBaseStyle(std::make_shared<CircleButtonStyle>(direction));
}

} // namespace v7Controls
