#include "looks/controls/BranderColorBarControl.h"

#include "core/math/Math.h"
#include "looks/canvas/LookHost.h"
#include "looks/drawing/LookGeometry.h"
#include "looks/edits/LookEdits.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"
#include "ui/minimenu/MiniMenu.h"

#include <cmath>

BranderColorBarControl::BranderColorBarControl(const std::shared_ptr<BranderLook>& look)
    : BranderItemControl(look) {}

int BranderColorBarControl::SliderFromAlpha(int alpha) {
    return static_cast<int>(std::lround(Math::MapRange(alpha, 0, 255, 100, 0)));
}

int BranderColorBarControl::AlphaFromSlider(int position) {
    return static_cast<int>(std::lround(Math::MapRange(position, 100, 0, 0, 255)));
}

void BranderColorBarControl::ResyncPosition() {
    const auto look = HandledLook();
    if (!look || !look->BarArea)
        return;
    const auto& r = *look->BarArea;
    ResetPosition(r.Left, r.Top, r.Width, r.Height);
}

void BranderColorBarControl::AddMenuItems() {
    const auto look = HandledLook();
    Menu()->AddColorButton(look ? look->BarColorRGB().value : 0,
                           Command(&BranderColorBarControl::ColorPicked), "");
    AddOpacitySlider(Command(&BranderColorBarControl::OpacityChanged),
                     Command(&BranderColorBarControl::OpacityToMax));
    Menu()->AddCloseButton(Command(&BranderColorBarControl::HideColorBar), "");
}

void BranderColorBarControl::RefreshButtons() {
    if (const auto look = HandledLook())
        ShowOpacity(SliderFromAlpha(look->BarColorAlpha()));
}

void BranderColorBarControl::Event_CornerDragged(int, int top, int width, int height) {
    const auto held = Hold();
    if (!held || !held->look->BarArea)
        return;
    const auto outer = LookGeometry::ColorBarOuterRect(*held->look, *held->canvas);
    const auto& bar = *held->look->BarArea;
    int y = top;
    int bottom = top + height;
    if (y != bar.Top)
        y = platform::TruncateToInt32(Math::Clamp(outer.Top, y, bottom - 3));
    if (bottom != bar.Bottom())
        bottom = platform::TruncateToInt32(Math::Clamp(y + 3, bottom, outer.Bottom()));
    LookEdits::Repaint(
        *held->canvas,
        LookEdits::PlaceBar(*held->look, *held->canvas, {bar.Left, y, width, bottom - y}, ItemDrag::Resize));
}

void BranderColorBarControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto held = Hold();
    if (!held || !held->look->BarArea)
        return;
    const auto bar = *held->look->BarArea;
    const auto outer = LookGeometry::ColorBarOuterRect(*held->look, *held->canvas);
    const int y =
        platform::TruncateToInt32(Math::Clamp(outer.Top, bar.Top + delta.Y, outer.Bottom() - bar.Height));
    LookEdits::Repaint(*held->canvas,
                       LookEdits::PlaceBar(*held->look, *held->canvas, {bar.Left, y, bar.Width, bar.Height},
                                           ItemDrag::Move));
}

void BranderColorBarControl::ColorPicked(MiniMenuColorButton&, platform::Colour colour) {
    if (const auto held = Hold())
        LookEdits::Repaint(*held->canvas,
                           LookEdits::SetBarColour(*held->look, held->canvas.get(), Color(colour)));
}

void BranderColorBarControl::OpacityChanged(int value) {
    if (const auto held = Hold())
        LookEdits::Repaint(*held->canvas, LookEdits::SetBarTransparency(*held->look, held->canvas.get(),
                                                                        AlphaFromSlider(value)));
}

void BranderColorBarControl::OpacityToMax() {
    const auto held = Hold();
    if (!held)
        return;
    const auto change = LookEdits::MakeBarOpaque(*held->look, held->canvas.get());
    if (change.Made)
        ShowOpacity(100);
    LookEdits::Repaint(*held->canvas, change);
}

void BranderColorBarControl::HideColorBar(MiniMenuButton&) {
    const auto held = Hold();
    if (!held)
        return;
    LookEdits::HideBar(*held->look, held->canvas.get());
    held->canvas->ShownOn().DeselectAll();
}
