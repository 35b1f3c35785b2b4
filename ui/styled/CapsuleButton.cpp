#include "ui/styled/CapsuleButton.h"

#include "platform/Picture.h"
#include "ui/assets/StyledButtonPictures.h"

namespace v7Controls {

CapsuleButton::CapsuleButton(std::shared_ptr<ButtonStyle> style) {
    SetBaseStyle(std::move(style));
    SetHeight(DefaultHeight());
}

CapsuleButton::CapsuleButton(CapsuleButtonStyle::ButtonShapeEnum shape, platform::Colour background,
                             platform::Colour foreground) {
    auto style = std::make_shared<CapsuleButtonStyle>();
    style->ButtonShape = shape;
    style->BackgroundColor = background;
    style->TextColor = foreground;
    style->IconColor = foreground;
    SetBaseStyle(std::move(style));
    SetHeight(DefaultHeight());
}

int CapsuleButton::DefaultHeight() {
    const auto cap = AssetLibrary::CapsuleMLeftEdgeFill();
    return cap ? cap->Height() : 0;
}

void CapsuleButton::SetLabel(std::string label) {
    if (label == mLabel)
        return;
    mLabel = std::move(label);
    Invalidate();
}

void CapsuleButton::SetIcon(std::shared_ptr<platform::Picture> icon) {
    mIcon = std::move(icon);
    Invalidate();
}

} // namespace v7Controls
