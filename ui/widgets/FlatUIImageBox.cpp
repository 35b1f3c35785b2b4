#include "ui/widgets/FlatUIImageBox.h"

#include "platform/Picture.h"

#include <cstdint>

FlatUIImageBox::FlatUIImageBox(std::shared_ptr<platform::Picture> image, int width, int height)
    : mImage(std::move(image)), mDrawWidth(width), mDrawHeight(height) {}

platform::Rect FlatUIImageBox::PictureBounds(int iw, int ih) const {
    if (mDrawWidth != mDrawHeight)
        return {0, 0, mDrawWidth, mDrawHeight};
    // The products are whole numbers before the division, so a fraction is dropped only once.
    const std::int64_t side = mDrawWidth;
    int w = mDrawWidth;
    int h = mDrawHeight;
    if (ih < iw)
        h = iw > 0 ? static_cast<int>(side * ih / iw) : 0;
    else
        w = ih > 0 ? static_cast<int>(side * iw / ih) : 0;
    return {(mDrawWidth - w) / 2, (mDrawHeight - h) / 2, w, h};
}

void FlatUIImageBox::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mImage)
        return;
    const int iw = mImage->Width();
    const int ih = mImage->Height();
    const auto at = PictureBounds(iw, ih);
    g.DrawPicture(*mImage, at.Left, at.Top, at.Width, at.Height, 0, 0, iw, ih);
}
