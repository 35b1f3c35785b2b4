#include "model/dropzones/ZoneLayoutKinds.h"

namespace GlobalDefs {

bool AspectRatioMatches(EnumAspectRatio filter, EnumAspectRatio ratio) {
    return filter == EnumAspectRatio::Any || filter == ratio;
}

EnumImageAlignment Mirrored(EnumImageAlignment alignment) {
    if (alignment == EnumImageAlignment::Left)
        return EnumImageAlignment::Right;
    if (alignment == EnumImageAlignment::Right)
        return EnumImageAlignment::Left;
    return alignment;
}

} // namespace GlobalDefs
