#include "model/dropzones/ZoneStyle.h"

#include "persistence/settings/BranderRecords.h"

ZoneStyle ZoneStyle::OfLook(const BranderLook& look, bool collage) {
    ZoneStyle style;
    style.ImageBuffer = look.ImageSpacing;
    style.OuterBufferHorizontal = look.Spacing;
    style.OuterBufferVertical = look.Spacing;
    style.KeylineColor = look.KeylineColor;
    style.KeylineThickness = collage ? look.KeylineThickness / 5 : look.KeylineThickness;
    style.DropShadowAmount = look.DropShadowAmount;
    style.DropShadowColor = look.DropShadowColor;
    style.DropShadowDirection = look.DropShadowDirection;
    style.DropShadowDistance = collage ? look.DropShadowDistance / 2 : look.DropShadowDistance;
    style.DropShadowBlur = collage ? look.DropShadowBlur / 2 : look.DropShadowBlur;
    style.RecolorType = static_cast<GlobalDefs::EnumRecolorType>(look.RecolorType);
    return style;
}
