#include "model/page/CanvasItem.h"

#include <map>

namespace CanvasItemControls {

namespace {
std::map<GlobalDefs::EnumCanvasItemType, Maker>& Makers() {
    static std::map<GlobalDefs::EnumCanvasItemType, Maker> makers;
    return makers;
}
} // namespace

void SetMaker(GlobalDefs::EnumCanvasItemType kind, Maker maker) {
    Makers()[kind] = std::move(maker);
}

std::shared_ptr<ICanvasItemControl> Make(const std::shared_ptr<ICanvasItem>& item) {
    if (!item)
        return nullptr;
    const auto found = Makers().find(item->CanvasItemType());
    return found != Makers().end() && found->second ? found->second(item) : nullptr;
}

} // namespace CanvasItemControls
