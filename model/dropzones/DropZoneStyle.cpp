// The style values of a drop zone that fall back on the page, and the writes that drop exactly
// what a change makes stale.
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"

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
    return KeylineColor(OwnStyle(), shown);
}

Color DropZone::KeylineColor(const ZoneStyle& style, const CanvasContent* shown) const {
    if (style.KeylineColor != ZoneStyle::kKeylineFollowsPage)
        return style.KeylineColor;
    std::shared_ptr<CanvasContent> page;
    return PageOf(*this, shown, page).GetKeyLineColor();
}

void DropZone::SetKeylineColor(Color color, const PageWrite&) {
    if (color == mKeylineColor)
        return;
    mKeylineColor = color;
    PictureChanged();
}

double DropZone::KeylineThickness(const CanvasContent* shown) const {
    return KeylineThickness(OwnStyle(), shown);
}

double DropZone::KeylineThickness(const ZoneStyle& style, const CanvasContent* shown) const {
    if (style.KeylineThickness >= 0)
        return style.KeylineThickness;
    if (mBackgroundDZ)
        return 0;
    std::shared_ptr<CanvasContent> page;
    return PageOf(*this, shown, page).GetKeyLineWidth();
}

ZoneStyle DropZone::OwnStyle() const {
    return {mImageBuffer,        mOuterBufferHorizontal, mOuterBufferVertical, mKeylineColor,
            mKeylineThickness,   mDropShadowAmount,      mDropShadowColor,     mDropShadowDirection,
            mDropShadowDistance, mDropShadowBlur,        mRecolorType};
}

void DropZone::SetKeylineThickness(double thickness, const PageWrite&) {
    if (thickness == mKeylineThickness)
        return;
    mKeylineThickness = thickness;
    PictureChanged();
}

void DropZone::SetDropShadowAmount(double amount, const PageWrite&) {
    if (amount == mDropShadowAmount)
        return;
    mDropShadowAmount = amount;
    ShadowChanged();
}

void DropZone::SetDropShadowBlur(double blur, const PageWrite&) {
    if (blur == mDropShadowBlur)
        return;
    mDropShadowBlur = blur;
    ShadowChanged();
}

void DropZone::SetDropShadowColor(Color color, const PageWrite&) {
    if (color == mDropShadowColor)
        return;
    mDropShadowColor = color;
    ShadowChanged();
}
