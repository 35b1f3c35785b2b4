#include "brander/controls/BranderItemControl.h"

#include "canvas/design/OrvixCanvas.h"
#include "persistence/settings/BranderRecords.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuSlider.h"
#include "ui/widgets/FlatUISlider.h"

BranderItemControl::BranderItemControl(const std::shared_ptr<BranderLook>& look) : mHandledLook(look) {
    SetExtraSpacing(kItemSpacing);
}

void BranderItemControl::SyncMenu() {
    CanvasBoxControl::SyncMenu();
    if (const auto& menu = Menu())
        menu->SetTop(AbsoluteTop() + Height() + TopOffset());
}

std::shared_ptr<OrvixCanvas> BranderItemControl::LookCanvas() const {
    return std::dynamic_pointer_cast<OrvixCanvas>(Parent());
}

std::optional<BranderItemControl::Held> BranderItemControl::Hold() {
    Held held{HandledLook(), LookCanvas()};
    if (held.look && held.canvas)
        return held;
    Close();
    return std::nullopt;
}

std::string BranderItemControl::LookDescription(const char* suffix) const {
    const auto look = HandledLook();
    return look ? look->Id().GuidString() + suffix : std::string();
}

void BranderItemControl::AddOpacitySlider(std::function<void(int value)> changed,
                                          std::function<void()> toMax) {
    const auto& menu = Menu();
    if (!menu)
        return;
    menu->AddSlider(
        AssetLibrary::DropzoneBring2front(), 0, 100,
        [changed = std::move(changed)](MiniMenuSlider&, int value) { changed(value); },
        [toMax = std::move(toMax)](FlatUIObject&, platform::Point) { toMax(); }, "");
    mOpacitySlider = std::dynamic_pointer_cast<MiniMenuSlider>(menu->Children().back());
    if (mOpacitySlider)
        mOpacitySlider->SetOverlayColor(kSliderIconColour);
}

void BranderItemControl::ShowOpacity(int position) {
    if (mOpacitySlider && mOpacitySlider->Slider())
        mOpacitySlider->Slider()->SetValue(position);
}
