#include "looks/controls/BranderLogoControl.h"

#include "core/math/Math.h"
#include "looks/canvas/LookHost.h"
#include "looks/edits/LookEdits.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"

#include <cmath>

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

void BranderLogoControl::Event_CornerDragged(int left, int top, int width, int height) {
    const auto held = Hold();
    if (!held || !held->look->LogoArea || !held->look->Logo())
        return;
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
    LookEdits::Repaint(*held->canvas,
                       LookEdits::PlaceLogo(*held->look, *held->canvas, {box.Left, box.Top, w, h},
                                            ItemDrag::Resize, sideways ? w : h));
}

void BranderLogoControl::Event_SideDragged(const std::string&, const Math::Vector2D& delta) {
    const auto held = Hold();
    if (!held || !held->look->LogoArea)
        return;
    const auto box = MovedBox(*held->look->LogoArea, delta, held->canvas->ShownOn().View().CanvasWidth(),
                              held->canvas->ShownOn().View().CanvasHeight());
    LookEdits::Repaint(*held->canvas, LookEdits::PlaceLogo(*held->look, *held->canvas, box, ItemDrag::Move));
}

void BranderLogoControl::OpacityChanged(int value) {
    if (const auto held = Hold())
        LookEdits::Repaint(*held->canvas, LookEdits::SetLogoOpacity(*held->look, held->canvas.get(),
                                                                    Math::MapRange(value, 0, 100, 0, 1)));
}

void BranderLogoControl::OpacityToMax() {
    const auto held = Hold();
    if (!held)
        return;
    const auto change = LookEdits::MakeLogoOpaque(*held->look, held->canvas.get());
    if (change.Made)
        ShowOpacity(100);
    LookEdits::Repaint(*held->canvas, change);
}

void BranderLogoControl::RotateLogo(MiniMenuButton&) {
    const auto held = Hold();
    if (!held)
        return;
    LookEdits::Repaint(*held->canvas, LookEdits::TurnLogo(*held->look, held->canvas.get()));
    ResyncPosition();
}

void BranderLogoControl::HideLogo(MiniMenuButton&) {
    const auto held = Hold();
    if (!held)
        return;
    const auto change = LookEdits::HideLogo(*held->look, held->canvas.get());
    // The editor closes with its logo hidden, repainting where it stood.
    held->canvas->ShownOn().SetChildControls(nullptr);
    LookEdits::Repaint(*held->canvas, change);
}
