#include "model/page/PageKinds.h"

namespace GlobalDefs {

EnumRecolorType EffectiveRecolor(EnumRecolorType frame, EnumRecolorType zone) {
    if (frame == EnumRecolorType::NoRecolor)
        return EnumRecolorType::None;
    if (frame == EnumRecolorType::None)
        return zone == EnumRecolorType::NoRecolor ? EnumRecolorType::None : zone;
    return frame;
}

} // namespace GlobalDefs
