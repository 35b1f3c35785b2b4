#include "brander/controls/BranderDZControl.h"

#include "canvas/design/OrvixCanvas.h"
#include "persistence/settings/BranderRecords.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/ShadowMenuItem.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"

namespace {

// The brander's menu stands a little further below the canvas's top than a plain zone's.
constexpr int kBranderTopOffset = 7;

} // namespace

BranderDZControl::BranderDZControl(const std::shared_ptr<DropZone>& zone,
                                   const std::shared_ptr<BranderLook>& look)
    : DropZoneControl(zone, look) {
    SetDisableBorder(true);
    SetTopOffset(kBranderTopOffset);
    SetMenuOnTop(false);
}

void BranderDZControl::ResyncPosition() {
    const auto canvas = ZoneCanvas();
    if (!canvas)
        return;
    ResetPosition(0, 0, canvas->Width(), canvas->Height());
}

void BranderDZControl::AddMenuItems() {
    const auto& menu = Menu();
    menu->AddImageButton(AssetLibrary::EditImageIcon(),
                         Bind<MiniMenuButton>(&DropZoneControl::EditExternally), kEditExternalToolTip, true);
    menu->AddImageButton(AssetLibrary::BackgroundColorIcon(),
                         Bind<MiniMenuButton>(&DropZoneControl::BackColorButton), kBackColorToolTip, true);
    menu->AddImageButton(AssetLibrary::ImagezoneBlackandwhite(),
                         Bind<MiniMenuButton>(&DropZoneControl::BWButton), kColorFilterToolTip, true);
    menu->AddImageButton(AssetLibrary::ToolsIcon(), Bind<MiniMenuButton>(&DropZoneControl::Edit),
                         kEditToolTip, true);
}

void BranderDZControl::Edit(MiniMenuButton& button) {
    if (const auto open = DropDown(); open && open->IdString() == kStyleTag) {
        SetDropDown(nullptr);
        return;
    }
    const auto look = GuardedLook();
    if (!look)
        return;
    if (const auto canvas = ZoneCanvas())
        canvas->DeselectAll();
    auto panel = std::make_shared<SubMenuPanel>(false);
    panel->SetIdString(kStyleTag);
    panel->SetTop(button.Top());
    SetDropDown(panel);

    auto stroke = std::make_shared<StrokeMenuItem>();
    stroke->WeightChanged().Add(BoundTo(&DropZoneControl::StrokeWeightChanged));
    stroke->ColorChanged().Add(BoundTo(&DropZoneControl::StrokeColorChanged));
    panel->AddChild(stroke);
    stroke->SetWeight(look->KeylineThickness);
    stroke->SetColor(look->KeylineColor.value);

    auto shadow = std::make_shared<ShadowMenuItem>();
    shadow->SetWidth(panel->Width());
    shadow->OpacityChanged().Add(BoundTo(&DropZoneControl::ShadowOpacityChanged));
    shadow->DistanceChanged().Add(BoundTo(&DropZoneControl::ShadowDistanceChanged));
    shadow->BlurChanged().Add(BoundTo(&DropZoneControl::ShadowBlurChanged));
    shadow->ColorChanged().Add(BoundTo(&DropZoneControl::ShadowColorChanged));
    shadow->DirectionChanged().Add(BoundTo(&DropZoneControl::ShadowDirectionChanged));
    panel->AddChild(shadow);
    shadow->SetBlur(look->DropShadowBlur);
    shadow->SetColor(look->DropShadowColor.value);
    shadow->SetDirection(look->DropShadowDirection);
    shadow->SetDistance(look->DropShadowDistance);
    shadow->SetOpacity(look->DropShadowAmount);

    stroke->SetWidth(shadow->Width());
    panel->SetWidth(shadow->Width());
    PlaceBesideButton(*panel, button);
}
