#include "ui/widgets/CentredPictureView.h"

#include "core/drawing/IGraphicsContext.h"
#include "platform/Picture.h"

void CentredPictureView::SetPicture(std::shared_ptr<platform::Picture> picture) {
    mPicture = std::move(picture);
    Invalidate();
}

void CentredPictureView::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mPicture)
        return;
    g.DrawPicture(*mPicture, static_cast<int>(Width() / 2.0 - mPicture->Width() / 2.0),
                  static_cast<int>(Height() / 2.0 - mPicture->Height() / 2.0), -1, -1, 0, 0, -1, -1);
}
