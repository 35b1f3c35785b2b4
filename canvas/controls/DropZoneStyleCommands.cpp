// The drop-zone control's style commands: the Style panel (image spacing, keyline stroke, drop
// shadow), the colour-filter panel with its contrast item, and the handlers through which their
// items change the zone and, when the control has one, its brander look, each as one edit of the
// page (PageEdits).
#include "canvas/controls/DropZoneControl.h"

#include "canvas/controls/ContrastPreference.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/ZoneEdits.h"
#include "persistence/settings/BranderRecords.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/ShadowMenuItem.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <any>
#include <string>

namespace {

constexpr const char* kStyleId = "Style";
constexpr const char* kColorFilterId = "ColorFilter";
constexpr int kColorFilterMinWidth = 160;

} // namespace

// --- The Style panel ----------------------------------------------------------------------------

void DropZoneControl::Edit(MiniMenuButton& button) {
    if (const auto open = DropDown(); open && open->IdString() == kStyleId) {
        SetDropDown(nullptr);
        return;
    }
    // Without a zone there are no values to show; the handlers would only log.
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    const auto look = HandledLook();
    auto panel = std::make_shared<SubMenuPanel>(false);
    panel->SetIdString(kStyleId);
    panel->SetTop(button.Top());

    auto spacing = std::make_shared<SpacingMenuItem>();
    spacing->ValueChanged().Add(BoundTo(&DropZoneControl::SpacingChanged));
    auto stroke = std::make_shared<StrokeMenuItem>();
    stroke->WeightChanged().Add(BoundTo(&DropZoneControl::StrokeWeightChanged));
    stroke->ColorChanged().Add(BoundTo(&DropZoneControl::StrokeColorChanged));
    auto shadow = std::make_shared<ShadowMenuItem>();
    shadow->OpacityChanged().Add(BoundTo(&DropZoneControl::ShadowOpacityChanged));
    shadow->DistanceChanged().Add(BoundTo(&DropZoneControl::ShadowDistanceChanged));
    shadow->BlurChanged().Add(BoundTo(&DropZoneControl::ShadowBlurChanged));
    shadow->ColorChanged().Add(BoundTo(&DropZoneControl::ShadowColorChanged));
    shadow->DirectionChanged().Add(BoundTo(&DropZoneControl::ShadowDirectionChanged));

    SetDropDown(panel);
    panel->AddChild(spacing);
    panel->AddChild(stroke);
    panel->AddChild(shadow);
    spacing->SetWidth(shadow->Width());
    stroke->SetWidth(shadow->Width());
    panel->SetWidth(shadow->Width());

    spacing->SetValue(look ? look->ImageSpacing : zone->ImageBuffer());
    stroke->SetWeight(look ? look->KeylineThickness : zone->KeylineThickness());
    // The keyline colour is the zone's even under a look: the look's own is not shown here.
    stroke->SetColor(zone->KeylineColor().value);
    shadow->SetBlur(look ? look->DropShadowBlur : zone->DropShadowBlur());
    shadow->SetColor((look ? look->DropShadowColor : zone->DropShadowColor()).value);
    shadow->SetDirection(look ? look->DropShadowDirection : zone->DropShadowDirection());
    shadow->SetDistance(look ? look->DropShadowDistance : zone->DropShadowDistance());
    shadow->SetOpacity(look ? look->DropShadowAmount : zone->DropShadowAmount());
    PlaceBesideButton(*panel, button);
}

// --- Value handlers of the Style panel ----------------------------------------------------------

std::shared_ptr<DropZone> DropZoneControl::ChangeZone(PageEdits::ZoneValue value, double to) {
    const auto zone = GuardedDZ();
    if (zone)
        PageEdits::SetZoneValue(*zone, value, to, HandledLook().get());
    return zone;
}

std::shared_ptr<DropZone> DropZoneControl::ChangeZone(PageEdits::ZoneColour which, Color colour) {
    const auto zone = GuardedDZ();
    if (zone)
        PageEdits::SetZoneColour(*zone, which, colour, HandledLook().get());
    return zone;
}

void DropZoneControl::SpacingChanged(SpacingMenuItem&, double value) {
    const auto zone = ChangeZone(PageEdits::ZoneValue::Spacing, value / 1000);
    if (!zone)
        return;
    zone->Invalidate();
    RaiseCanvasSizeChangedOnDynamicCanvas();
}

void DropZoneControl::StrokeColorChanged(StrokeMenuItem&, platform::Colour colour) {
    // No description, so every pick apart from the last by the history's interval is a step of
    // its own.
    if (const auto zone = ChangeZone(PageEdits::ZoneColour::Keyline, Color{colour}))
        zone->Invalidate();
}

void DropZoneControl::StrokeWeightChanged(StrokeMenuItem&, double value) {
    if (const auto zone = ChangeZone(PageEdits::ZoneValue::KeylineWeight, value))
        zone->Invalidate();
}

// The shadow handlers repaint what the zone covered and covers: the zone is not laid out again.
// Direction and distance only shift the cached shadow picture, so they keep it.
void DropZoneControl::RepaintShadow(const std::shared_ptr<DropZone>& zone) {
    if (const auto canvas = zone ? ZoneCanvas() : nullptr)
        canvas->ItemChanged(*zone);
}

void DropZoneControl::ShadowBlurChanged(ShadowMenuItem&, double value) {
    RepaintShadow(ChangeZone(PageEdits::ZoneValue::ShadowBlur, value));
}

void DropZoneControl::ShadowColorChanged(ShadowMenuItem&, platform::Colour colour) {
    RepaintShadow(ChangeZone(PageEdits::ZoneColour::Shadow, Color{colour}));
}

void DropZoneControl::ShadowDirectionChanged(ShadowMenuItem&, double value) {
    RepaintShadow(ChangeZone(PageEdits::ZoneValue::ShadowDirection, value));
}

void DropZoneControl::ShadowDistanceChanged(ShadowMenuItem&, double value) {
    RepaintShadow(ChangeZone(PageEdits::ZoneValue::ShadowDistance, value));
}

void DropZoneControl::ShadowOpacityChanged(ShadowMenuItem&, double value) {
    RepaintShadow(ChangeZone(PageEdits::ZoneValue::ShadowOpacity, value));
}

// --- The colour-filter panel --------------------------------------------------------------------

std::shared_ptr<ContrastMenuItem> DropZoneControl::ContrastSlider() const {
    // The item of a panel that has closed is gone with it: a later filter choice must not set a
    // slider nobody sees instead of giving the open panel one.
    auto item = mContrastSlider.lock();
    const auto open = DropDown();
    return item && open && item->Parent() == open ? item : nullptr;
}

void DropZoneControl::AddContrastSlider(SubMenuPanel& panel, const DropZone& zone) {
    auto item = std::make_shared<ContrastMenuItem>();
    mContrastSlider = item;
    item->SetWidth(panel.Width());
    item->ValueChanged().Add(BoundTo(&DropZoneControl::ContrastChanged));
    panel.AddChild(item);
    const auto look = HandledLook();
    item->SetValue(look ? look->Contrast : zone.Contrast());
}

void DropZoneControl::BWButton(MiniMenuButton& button) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    if (const auto open = DropDown(); open && open->IdString() == kColorFilterId) {
        SetDropDown(nullptr);
        return;
    }
    auto panel = std::make_shared<SubMenuPanel>(true);
    SetDropDown(panel);
    panel->SetIdString(kColorFilterId);
    panel->SetMinWidth(kColorFilterMinWidth);
    // Each choice carries its filter as its tag: the captions are translated.
    const auto add = [&](const std::string& caption, GlobalDefs::EnumRecolorType type) {
        panel->AddButton(caption, Bind(&DropZoneControl::ChangeColorFilter), {})->SetTag(type);
    };
    using GlobalDefs::EnumRecolorType;
    add(kOriginalColor, EnumRecolorType::NoRecolor);
    add(kBW1, EnumRecolorType::Grayscale1);
    add(kBW2, EnumRecolorType::Grayscale2);
    add(kBW3, EnumRecolorType::Grayscale3);
    add(kSepia1, EnumRecolorType::Sepia10);
    add(kSepia2, EnumRecolorType::Sepia15);
    add(kSepia3, EnumRecolorType::Sepia20);
    panel->SetTop(button.Top());
    PlaceBesideButton(*panel, button);
    mContrastSlider.reset();
    const auto type = zone->RecolorType();
    if (type != EnumRecolorType::None && type != EnumRecolorType::NoRecolor)
        AddContrastSlider(*panel, *zone);
}

void DropZoneControl::ChangeColorFilter(SubMenuButton& button) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    using GlobalDefs::EnumRecolorType;
    const auto* tagged = std::any_cast<EnumRecolorType>(&button.Tag());
    const auto type = tagged ? *tagged : EnumRecolorType::None;
    const double contrast = type == EnumRecolorType::NoRecolor ? 0.0 : ContrastPreference::Read(type);
    const auto look = HandledLook();
    PageEdits::FilterZoneColours(*zone, type, contrast, look.get());
    if (type == EnumRecolorType::NoRecolor) {
        SetDropDown(nullptr);
        mContrastSlider.reset();
    } else if (const auto item = ContrastSlider()) {
        item->SetValue(look ? look->Contrast : zone->Contrast());
        item->Invalidate();
        if (const auto panel = DropDown())
            panel->Invalidate();
    } else if (const auto panel = DropDown(); panel && panel->IdString() == kColorFilterId) {
        AddContrastSlider(*panel, *zone);
        panel->Invalidate();
    }
    zone->Invalidate();
}

void DropZoneControl::ContrastChanged(ContrastMenuItem&, double value) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    PageEdits::SetZoneContrast(*zone, value, HandledLook().get());
    ContrastPreference::Write(zone->RecolorType(), value);
    zone->Invalidate();
    Invalidate();
}
