#include "looks/controls/BranderItemControl.h"

#include "core/math/Math.h"
#include "looks/canvas/LookHost.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuSlider.h"
#include "ui/widgets/FlatUISlider.h"

namespace {

// The narrowest and lowest an item's box may become.
constexpr int kMinimumSide = 3;

} // namespace

BranderItemControl::BranderItemControl(const std::shared_ptr<BranderLook>& look) : mHandledLook(look) {
    SetExtraSpacing(kItemSpacing);
}

void BranderItemControl::SyncMenu() {
    CanvasBoxControl::SyncMenu();
    if (const auto& menu = Menu())
        menu->SetTop(AbsoluteTop() + Height() + TopOffset());
}

std::shared_ptr<LookHost> BranderItemControl::LookCanvas() const {
    return std::dynamic_pointer_cast<LookHost>(Parent());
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

platform::Rect BranderItemControl::ClampedBox(const platform::Rect& item, const platform::Rect& proposed,
                                              int canvasWidth, int canvasHeight) {
    int left = proposed.Left;
    int top = proposed.Top;
    int right = proposed.Right();
    int bottom = proposed.Bottom();
    const bool rightMoved = right != item.Right();
    const bool bottomMoved = bottom != item.Bottom();
    if (left != item.Left)
        left = platform::TruncateToInt32(Math::Clamp(0, left, right - kMinimumSide));
    if (top != item.Top)
        top = platform::TruncateToInt32(Math::Clamp(0, top, bottom - kMinimumSide));
    if (rightMoved)
        right = platform::TruncateToInt32(Math::Clamp(left + kMinimumSide, right, canvasWidth));
    if (bottomMoved)
        bottom = platform::TruncateToInt32(Math::Clamp(top + kMinimumSide, bottom, canvasHeight));
    return {left, top, right - left, bottom - top};
}

platform::Rect BranderItemControl::MovedBox(const platform::Rect& item, const Math::Vector2D& delta,
                                            int canvasWidth, int canvasHeight) {
    return {platform::TruncateToInt32(Math::Clamp(0, item.Left + delta.X, canvasWidth - item.Width)),
            platform::TruncateToInt32(Math::Clamp(0, item.Top + delta.Y, canvasHeight - item.Height)),
            item.Width, item.Height};
}

bool BranderItemControl::OnItsSide(double rotation) {
    const int turn = platform::TruncateToInt32(rotation) % 180;
    return turn == 90 || turn == -90;
}
