#include "collage/canvas/CollageDZControl.h"

#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"

CollageDZControl::CollageDZControl(const std::shared_ptr<DropZone>& zone,
                                   const std::shared_ptr<BranderLook>& look)
    : DropZoneControl(zone, look) {
    SetDisableBorder(true);
    // The base placed the box on the zone's rectangle; the collage's box covers the canvas.
    ResyncPosition();
}

void CollageDZControl::ResyncPosition() {
    ResyncPosition(false);
}

void CollageDZControl::ResyncPosition(bool force) {
    if (DropDown() && !force)
        return;
    const auto canvas = ZoneCanvas();
    if (!canvas)
        return;
    ResetPosition(0, 0, canvas->Width(), canvas->Height());
}

void CollageDZControl::AddMenuItems() {
    const std::weak_ptr<CollageDZControl> weak =
        std::static_pointer_cast<CollageDZControl>(shared_from_this());
    // Each button's command, then the box follows the canvas, which the command may have resized.
    const auto then = [weak](void (DropZoneControl::*command)(MiniMenuButton&)) {
        return [weak, command](MiniMenuButton& button) {
            if (const auto self = weak.lock()) {
                ((*self).*command)(button);
                self->ResyncPosition(true);
            }
        };
    };
    auto& menu = *Menu();
    menu.AddTextButton("", then(&DropZoneControl::AspectRatioButton), kAspectRatioToolTip);
    SetRatioButton(std::dynamic_pointer_cast<MiniMenuButton>(menu.Children().front()));
    menu.AddImageButton(AssetLibrary::EditImageIcon(), then(&DropZoneControl::EditExternally),
                        kEditExternalToolTip, true);
    menu.AddImageButton(AssetLibrary::ShuffleIcon(), then(&DropZoneControl::Shuffle), kShuffleToolTip, true);
    menu.AddImageButton(AssetLibrary::BackgroundColorIcon(), then(&DropZoneControl::BackColorButton),
                        kBackColorToolTip, true);
    menu.AddImageButton(AssetLibrary::ImagezoneBlackandwhite(), then(&DropZoneControl::BWButton),
                        kColorFilterToolTip, true);
    menu.AddImageButton(AssetLibrary::ToolsIcon(), then(&DropZoneControl::Edit), kEditToolTip, true);
}
