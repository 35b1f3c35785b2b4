#include "canvas/design/FramePress.h"

#include "canvas/design/PageItemManager.h"

void FramePress::Pan(PageItemManager& items, platform::Point at) const {
    if (mFrame)
        items.Pan(mFrame, mAt.X - at.X, mAt.Y - at.Y);
}
