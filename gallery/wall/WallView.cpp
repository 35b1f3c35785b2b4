#include "gallery/wall/WallView.h"

namespace GD::UI {

void WallView::Draw(IGraphicsContext& g, bool) const {
    if (mWidth <= 0 || mHeight <= 0)
        return;
    g.SetForeColor(kNoRoomColor);
    g.FillRect(0, 0, mWidth, mHeight);
}

} // namespace GD::UI
