#include "ui/styled/CloseButton.h"

#include "platform/Picture.h"
#include "ui/assets/StyledButtonPictures.h"

namespace v7Controls {

CloseButton::CloseButton() : FlatUIImageButton(AssetLibrary::MainCloseWindow()) {
    if (const auto cross = AssetLibrary::MainCloseWindow()) {
        SetWidth(cross->Width());
        SetHeight(cross->Height());
    }
}

} // namespace v7Controls
