#include "gallery/wall/WallScale.h"

#include "platform/Numbers.h"

namespace GD::UI {

Math::ViewConverter WallScale::Converter() const {
    const Math::ViewConverter::Axis axis{static_cast<double>(mViewWidth), mWallWidth, 0};
    return {axis, axis};
}

double WallScale::PixelsPerInch() const {
    if (mViewWidth <= 0 || !(mWallWidth > 0))
        return 0;
    return mViewWidth / mWallWidth;
}

int WallScale::InchToPixel(double inches) const {
    return platform::TruncateToInt32(Converter().X().ToViewLength(inches));
}

Math::AABB WallScale::InchToPixel(const Math::AABB& inches) const {
    return Converter().DocumentToView(inches);
}

double WallScale::PixelToInch(int pixels) const {
    return Converter().X().ToDocumentLength(pixels);
}

} // namespace GD::UI
