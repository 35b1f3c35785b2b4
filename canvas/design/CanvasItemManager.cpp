#include "canvas/design/CanvasItemManager.h"

#include "canvas/design/CanvasHost.h"

bool CanvasItemManager::RememberArea(const void* item, const platform::Rect& now) {
    const auto known = mAreas.find(item);
    if (known != mAreas.end() && known->second == now)
        return false;
    if (known != mAreas.end())
        mHost.RepaintArea(known->second);
    mHost.RepaintArea(now);
    mAreas[item] = now;
    return true;
}

std::optional<platform::Rect> CanvasItemManager::RememberedArea(const void* item) const {
    const auto known = mAreas.find(item);
    if (known == mAreas.end())
        return std::nullopt;
    return known->second;
}
