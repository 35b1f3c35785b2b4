#include "looks/controls/BranderLogoControl.h"

#include "core/math/Math.h"
#include "looks/canvas/LookHost.h"
#include "looks/drawing/LookDrawing.h"
#include "looks/drawing/LookGeometry.h"
#include "model/project/History.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"

#include <cmath>

namespace {} // namespace

BranderLogoControl::BranderLogoControl(const std::shared_ptr<BranderLook>& look) : BranderItemControl(look) {
    SetLockWHRatio(true);
}

void BranderLogoControl::ResyncPosition() {
    const auto look = HandledLook();
    if (!look || !look->LogoArea)
        return;
    const auto& r = *look->LogoArea;
    ResetPosition(r.Left, r.Top, r.Width, r.Height);
}

void BranderLogoControl::AddMenuItems() {
    AddOpacitySlider(Command(&BranderLogoControl::OpacityChanged),
                     Command(&BranderLogoControl::OpacityToMax));
    Menu()->AddImageButton(AssetLibrary::RotateIcon(), Command(&BranderLogoControl::RotateLogo), "", true);
    Menu()->AddCloseButton(Command(&BranderLogoControl::HideLogo), "");
}

void BranderLogoControl::RefreshButtons() {
    if (const auto look = HandledLook())
        ShowOpacity(static_cast<int>(std::lround(look->LogoOpacity * 100)));
}

void BranderLogoControl::StoreLogoRect(const Held& held, const platform::Rect& rect,
                                       std::optional<int> sizeInPixels) {
    auto& look = *held.look;
    const auto before = LookDrawing::LookAreas(look, *held.canvas);
    const auto anchor = LookGeometry::FindAnchorForRect(look, *held.canvas, rect);
    const double s = LookGeometry::ScaleFactor(*held.canvas);
    if (s <= 0)
        return;
    look.LogoAnchorType = anchor.Type;
    look.SetLogoCorner(anchor.Corner);
    look.LogoX = anchor.Offset.X / s;
    look.LogoY = anchor.Offset.Y / s;
    if (sizeInPixels)
        look.SetLogoSize(*sizeInPixels / s);
    LookDrawing::ElementChanged(look, *held.canvas, before);
}

void BranderLogoControl::Event_CornerDragged(int left, int top, int width, int height) {
    const auto held = Hold();
    if (!held || !held->look->LogoArea || !held->look->Logo())
        return;
    History::Record(LookDescription(" Resized"));
    const auto& look = *held->look;
    const auto& logo = *look.Logo();
    const auto& area = *look.LogoArea;
    if (logo.Width() < 1 || logo.Height() < 1)
        return;
    const bool sideways = OnItsSide(look.LogoRotation());
    const double ratio = sideways ? static_cast<double>(logo.Height()) / logo.Width()
                                  : static_cast<double>(logo.Width()) / logo.Height();
    const auto box =
        ClampedBox(area, {left, top, width, height}, held->canvas->ShownOn().View().CanvasWidth(),
                   held->canvas->ShownOn().View().CanvasHeight());
    int w = box.Width;
    int h = box.Height;
    // The logo's own proportions inside the box, from its top-left corner.
    if (h > 0 && ratio < static_cast<double>(w) / h)
        w = platform::TruncateToInt32(ratio * h);
    else
        h = platform::TruncateToInt32(w / ratio);
    StoreLogoRect(*held, {box.Left, box.Top, w, h}, sideways ? w : h);
}

void BranderLogoControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto held = Hold();
    if (!held || !held->look->LogoArea)
        return;
    History::Record(LookDescription(" Moved"));
    StoreLogoRect(*held,
                  MovedBox(*held->look->LogoArea, delta, held->canvas->ShownOn().View().CanvasWidth(),
                           held->canvas->ShownOn().View().CanvasHeight()),
                  std::nullopt);
}

void BranderLogoControl::OpacityChanged(int value) {
    const auto held = Hold();
    if (!held)
        return;
    const auto before = LookDrawing::LookAreas(*held->look, *held->canvas);
    History::Record(LookDescription(" Opacity"));
    held->look->LogoOpacity = Math::MapRange(value, 0, 100, 0, 1);
    held->look->LogoCache = nullptr;
    LookDrawing::ElementChanged(*held->look, *held->canvas, before);
}

void BranderLogoControl::OpacityToMax() {
    const auto held = Hold();
    if (!held || held->look->LogoOpacity >= 1)
        return;
    const auto before = LookDrawing::LookAreas(*held->look, *held->canvas);
    History::Record("");
    ShowOpacity(100);
    held->look->LogoOpacity = 1;
    held->look->LogoCache = nullptr;
    LookDrawing::ElementChanged(*held->look, *held->canvas, before);
}

void BranderLogoControl::RotateLogo(MiniMenuButton&) {
    const auto held = Hold();
    if (!held)
        return;
    const auto before = LookDrawing::LookAreas(*held->look, *held->canvas);
    History::Record("");
    auto& look = *held->look;
    look.SetLogoRotation((platform::TruncateToInt32(look.LogoRotation()) + 270) % 360);
    LookDrawing::ElementChanged(look, *held->canvas, before);
    ResyncPosition();
}

void BranderLogoControl::HideLogo(MiniMenuButton&) {
    const auto held = Hold();
    if (!held)
        return;
    auto& look = *held->look;
    const auto before = LookDrawing::LookAreas(look, *held->canvas);
    History::Record("");
    look.ShowLogo = false;
    // The editor closes with its logo hidden, repainting where it stood.
    held->canvas->ShownOn().SetChildControls(nullptr);
    LookDrawing::ElementChanged(look, *held->canvas, before);
}
