#pragma once
// How a drop zone's photographs are styled where it is drawn: the spacing between them, the
// margins around them, their keyline, the zone's drop shadow and its colour filter, each as the
// zone stores it (a spacing below 0, a keyline thickness below 0 or the keyline colour
// kKeylineFollowsPage follow the page the zone is shown on). A zone is drawn in its own style
// (DropZone::OwnStyle) unless the canvas showing it draws the page's zones in another, as a look
// does (PageCanvas::ShownZoneStyle): the page's zones keep their own, which no view writes.
#include "core/types/Color.h"
#include "model/page/PageKinds.h"

class BranderLook;

struct ZoneStyle {
    // The keyline colour that follows the page's.
    static constexpr Color kKeylineFollowsPage{0xFF000000};

    // A fraction of the page's shorter side.
    double ImageBuffer = -1;
    // Fractions of the page's longer side (half on each side).
    double OuterBufferHorizontal = 0;
    double OuterBufferVertical = 0;
    Color KeylineColor = kKeylineFollowsPage;
    // A fraction of the page's shorter side.
    double KeylineThickness = -1;
    // Opacity 0 to 1 (0 draws none), radians, and fractions of the page's shorter side.
    double DropShadowAmount = 0;
    Color DropShadowColor{0x00000000};
    double DropShadowDirection = 0;
    double DropShadowDistance = 0.01;
    double DropShadowBlur = 0.01;
    GlobalDefs::EnumRecolorType RecolorType = GlobalDefs::EnumRecolorType::None;

    // The look's styling of the zones of a page it brands: its spacings, keyline, shadow and
    // filter, the margins both the look's spacing. On a collage (whose rows set its height) the
    // shadow reaches half as far and blurs half as much and the keyline is a fifth as thick.
    static ZoneStyle OfLook(const BranderLook& look, bool collage);

    bool operator==(const ZoneStyle&) const = default;
};
