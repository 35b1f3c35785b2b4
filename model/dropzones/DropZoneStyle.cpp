// The style values of a drop zone that fall back on the page, and the writes that drop exactly
// what a change makes stale.
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"

namespace {

// The values of a plain page, for a zone that follows the page but is shown on no page and listed
// by none (a zone being built, copied into a template or measured off-screen).
const CanvasContent& PlainPage() {
    static const CanvasContent page{StoredNowhere{}};
    return page;
}

const CanvasContent& PageOf(const DropZone& zone, const CanvasContent* shown,
                            std::shared_ptr<CanvasContent>& holder) {
    if (shown)
        return *shown;
    holder = zone.ListedPage();
    return holder ? *holder : PlainPage();
}

} // namespace

Color DropZone::KeylineColor(const CanvasContent* shown) const {
    if (mKeylineColor != kKeylineFollowsPage)
        return mKeylineColor;
    std::shared_ptr<CanvasContent> page;
    return PageOf(*this, shown, page).GetKeyLineColor();
}

void DropZone::SetKeylineColor(Color color) {
    if (color == mKeylineColor)
        return;
    mKeylineColor = color;
    PictureChanged();
}

double DropZone::KeylineThickness(const CanvasContent* shown) const {
    if (mKeylineThickness >= 0)
        return mKeylineThickness;
    if (mBackgroundDZ)
        return 0;
    std::shared_ptr<CanvasContent> page;
    return PageOf(*this, shown, page).GetKeyLineWidth();
}

void DropZone::SetKeylineThickness(double thickness) {
    if (thickness == mKeylineThickness)
        return;
    mKeylineThickness = thickness;
    PictureChanged();
}

void DropZone::SetDropShadowAmount(double amount) {
    if (amount == mDropShadowAmount)
        return;
    mDropShadowAmount = amount;
    ShadowChanged();
}

void DropZone::SetDropShadowBlur(double blur) {
    if (blur == mDropShadowBlur)
        return;
    mDropShadowBlur = blur;
    ShadowChanged();
}

void DropZone::SetDropShadowColor(Color color) {
    if (color == mDropShadowColor)
        return;
    mDropShadowColor = color;
    ShadowChanged();
}
