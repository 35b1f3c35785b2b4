// The drop-zone control's background panel: the zone's background colour and outer buffers, or,
// for a control that edits a brander look, the look's background and border, square canvas and
// canvas extension.
#include "canvas/controls/DropZoneControl.h"

#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ZoneEdits.h"
#include "persistence/settings/BranderRecords.h"
#include "ui/minimenu/BackgroundMenuItem.h"
#include "ui/minimenu/BranderExtensionMenuItem.h"
#include "ui/minimenu/BranderLookMenuItems.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

namespace {

constexpr const char* kBackgroundColorId = "BackgroundColor";
constexpr int kBackgroundPanelWidth = 300;

} // namespace

void DropZoneControl::BackColorButton(MiniMenuButton& button) {
    if (const auto open = DropDown(); open && open->IdString() == kBackgroundColorId) {
        SetDropDown(nullptr);
        return;
    }
    const auto look = HandledLook();
    // Without a look the panel shows the zone's values; without a zone there are none to show.
    const auto zone = look ? HandledDZ() : GuardedDZ();
    if (!look && !zone)
        return;
    auto panel = std::make_shared<SubMenuPanel>(false);
    SetDropDown(panel);
    panel->SetIdString(kBackgroundColorId);
    panel->SetTop(button.Top());
    panel->SetWidth(kBackgroundPanelWidth);
    if (look) {
        auto background = std::make_shared<BranderBGMenuItem>();
        background->SetWidth(panel->Width());
        background->ColorChanged().Add(BoundTo(&DropZoneControl::BackColorChanged));
        background->SpacingChanged().Add(BoundTo(&DropZoneControl::BackSpacingChanged));
        panel->AddChild(background);
        background->SetColor(look->BackgroundColor.value);
        background->SetSpacing(look->Spacing);

        auto square = std::make_shared<BranderSquareMenuItem>();
        square->SetWidth(panel->Width());
        square->ValueChanged().Add(BoundTo(&DropZoneControl::SquareToggled));
        panel->AddChild(square);
        square->SetValue(look->SquareCanvas);

        auto extension = std::make_shared<BranderExtensionMenuItem>();
        extension->SetWidth(panel->Width());
        extension->DirectionChanged().Add(
            [handler = BoundTo(&DropZoneControl::ExtensionDirectionChanged)](
                BranderExtensionMenuItem& item, BranderExtensionMenuItem::Extension side) {
                handler(item, static_cast<std::int32_t>(side));
            });
        extension->SizeChanged().Add(BoundTo(&DropZoneControl::ExtensionSizeChanged));
        panel->AddChild(extension);
        extension->SetSize(look->ExtensionAmount);
        extension->SetDirection(look->ExtensionSide);
    } else {
        auto background = std::make_shared<BackgroundMenuItem>();
        background->ColorChanged().Add(BoundTo(&DropZoneControl::BackColorChanged));
        background->HSpacingChanged().Add(BoundTo(&DropZoneControl::BackHSpacingChanged));
        background->VSpacingChanged().Add(BoundTo(&DropZoneControl::BackVSpacingChanged));
        panel->AddChild(background);
        background->SetColor(zone->BackgroundColor().value);
        background->SetHSpacing(zone->OuterBufferHorizontal());
        background->SetVSpacing(zone->OuterBufferVertical());
        background->SetWidth(panel->Width());
    }
    PlaceBesideButton(*panel, button);
}

// --- The zone's background ----------------------------------------------------------------------

void DropZoneControl::BackColorChanged(FlatUIObject&, platform::Colour colour) {
    if (const auto zone = ChangeZone(PageEdits::ZoneColour::Background, Color{colour}))
        zone->Invalidate();
}

void DropZoneControl::BackHSpacingChanged(BackgroundMenuItem&, double value) {
    if (const auto zone = ChangeZone(PageEdits::ZoneValue::OuterHorizontal, value))
        zone->Invalidate();
}

void DropZoneControl::BackVSpacingChanged(BackgroundMenuItem&, double value) {
    if (const auto zone = ChangeZone(PageEdits::ZoneValue::OuterVertical, value))
        zone->Invalidate();
}

// --- The look ------------------------------------------------------------------------------------
// Each of these changes the size of the branded canvas, which its view follows on
// CanvasSizeChanged.

std::shared_ptr<BranderLook> DropZoneControl::GuardedLook() {
    auto look = HandledLook();
    if (AppLog::NilTestFailed(this, look, "HandledLook"))
        return nullptr;
    return look;
}

void DropZoneControl::BackSpacingChanged(BranderBGMenuItem&, double value) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    const auto look = GuardedLook();
    if (!look)
        return;
    look->Spacing = value;
    zone->Invalidate();
    CanvasSizeChanged().Raise();
}

void DropZoneControl::SquareToggled(BranderSquareMenuItem&, bool on) {
    if (const auto look = GuardedLook()) {
        look->SquareCanvas = on;
        CanvasSizeChanged().Raise();
    }
}

void DropZoneControl::ExtensionDirectionChanged(BranderExtensionMenuItem&, std::int32_t side) {
    if (const auto look = GuardedLook()) {
        look->ExtensionSide = side;
        CanvasSizeChanged().Raise();
    }
}

void DropZoneControl::ExtensionSizeChanged(BranderExtensionMenuItem&, double value) {
    if (const auto look = GuardedLook()) {
        look->ExtensionAmount = value;
        CanvasSizeChanged().Raise();
    }
}
