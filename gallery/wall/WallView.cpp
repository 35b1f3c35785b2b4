#include "gallery/wall/WallView.h"

#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "platform/Picture.h"

namespace GD::UI {

void WallView::Draw(IGraphicsContext& g, bool plain) const {
    if (mWidth <= 0 || mHeight <= 0)
        return;
    g.SetForeColor(kNoRoomColor);
    g.FillRect(0, 0, mWidth, mHeight);
    const double wallWidth = mWall ? mWall->Width() : 0;
    if (!(wallWidth > 0))
        return;
    if (!plain) {
        if (const auto photo = mWall->BackgroundImage())
            g.DrawPicture(*photo, 0, 0, mWidth, mHeight, 0, 0, photo->Width(), photo->Height());
    }
    const double scale = mWidth / wallWidth;
    const Data::FrameDrawOptions options{true, false, false};
    mWall->AttachFrames();
    for (const auto& frame : mWall->Children) {
        if (frame)
            frame->Draw(g, scale, false, options);
    }
}

} // namespace GD::UI
