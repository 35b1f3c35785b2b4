#include "looks/controls/BranderColorBarControl.h"

#include "core/math/Math.h"
#include "looks/canvas/LookHost.h"
#include "looks/drawing/LookDrawing.h"
#include "looks/drawing/LookGeometry.h"
#include "model/project/History.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"
#include "ui/minimenu/MiniMenu.h"

#include <cmath>

namespace {} // namespace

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

void BranderColorBarControl::StoreBarRect(const Held& held, const platform::Rect& rect,
                                          std::optional<int> heightInPixels) {
    auto& look = *held.look;
    const double s = LookGeometry::ScaleFactor(*held.canvas);
    if (s <= 0)
        return;
    const auto before = LookDrawing::LookAreas(look, *held.canvas);
    const auto anchor = LookGeometry::FindAnchorForColorBar(look, *held.canvas, rect);
    look.BarCorner = anchor.Corner;
    look.BarY = anchor.Offset.Y / s;
    if (heightInPixels)
        look.BarSize = *heightInPixels / s;
    LookDrawing::ElementChanged(look, *held.canvas, before);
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
    StoreBarRect(*held, {bar.Left, y, width, bottom - y}, bottom - y);
}

void BranderColorBarControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto held = Hold();
    if (!held || !held->look->BarArea)
        return;
    const auto bar = *held->look->BarArea;
    const auto outer = LookGeometry::ColorBarOuterRect(*held->look, *held->canvas);
    const int y =
        platform::TruncateToInt32(Math::Clamp(outer.Top, bar.Top + delta.Y, outer.Bottom() - bar.Height));
    StoreBarRect(*held, {bar.Left, y, bar.Width, bar.Height}, std::nullopt);
}

void BranderColorBarControl::ColorPicked(MiniMenuColorButton&, platform::Colour colour) {
    const auto held = Hold();
    if (!held)
        return;
    const auto before = LookDrawing::LookAreas(*held->look, *held->canvas);
    History::Record("");
    held->look->SetBarColorRGB(Color(colour));
    LookDrawing::ElementChanged(*held->look, *held->canvas, before);
}

void BranderColorBarControl::OpacityChanged(int value) {
    const auto held = Hold();
    if (!held)
        return;
    const auto before = LookDrawing::LookAreas(*held->look, *held->canvas);
    History::Record(LookDescription(" Opacity"));
    held->look->SetBarColorAlpha(AlphaFromSlider(value));
    LookDrawing::ElementChanged(*held->look, *held->canvas, before);
}

void BranderColorBarControl::OpacityToMax() {
    const auto held = Hold();
    if (!held || held->look->BarColorAlpha() == 0)
        return;
    const auto before = LookDrawing::LookAreas(*held->look, *held->canvas);
    History::Record("");
    ShowOpacity(100);
    held->look->SetBarColorAlpha(0);
    LookDrawing::ElementChanged(*held->look, *held->canvas, before);
}

void BranderColorBarControl::HideColorBar(MiniMenuButton&) {
    const auto held = Hold();
    if (!held)
        return;
    History::Record("");
    held->look->ShowBar = false;
    held->canvas->ShownOn().DeselectAll();
}
