// The style values of a drop zone that fall back on the page, and the writes that drop exactly
// what a change makes stale.
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"

namespace {

// The values of a plain page, for a zone that follows the page but is shown on no page and listed
// by none (a zone being built, copied into a template or measured off-screen).
const CanvasContent& PlainPage() {
    static const CanvasContent page;
    return page;
}

const CanvasContent& PageOf(const DropZone& zone, std::shared_ptr<CanvasContent>& holder) {
    holder = zone.PlacedPage();
    if (!holder)
        holder = zone.ListedPage();
    return holder ? *holder : PlainPage();
}

} // namespace

Color DropZone::KeylineColor() const {
    if (mKeylineColor != kKeylineFollowsPage)
        return mKeylineColor;
    std::shared_ptr<CanvasContent> page;
    return PageOf(*this, page).GetKeyLineColor();
}

void DropZone::SetKeylineColor(Color color) {
    if (color == mKeylineColor)
        return;
    mKeylineColor = color;
    SetImagesCache(nullptr);
}

double DropZone::KeylineThickness() const {
    if (mKeylineThickness >= 0)
        return mKeylineThickness;
    if (mBackgroundDZ)
        return 0;
    std::shared_ptr<CanvasContent> page;
    return PageOf(*this, page).GetKeyLineWidth();
}

void DropZone::SetKeylineThickness(double thickness) {
    if (thickness == mKeylineThickness)
        return;
    mKeylineThickness = thickness;
    SetImagesCache(nullptr);
}

void DropZone::SetDropShadowAmount(double amount) {
    if (amount == mDropShadowAmount)
        return;
    mDropShadowAmount = amount;
    SetDropShadowCache(nullptr);
}

void DropZone::SetDropShadowBlur(double blur) {
    if (blur == mDropShadowBlur)
        return;
    mDropShadowBlur = blur;
    SetDropShadowCache(nullptr);
}

void DropZone::SetDropShadowColor(Color color) {
    if (color == mDropShadowColor)
        return;
    mDropShadowColor = color;
    SetDropShadowCache(nullptr);
}
