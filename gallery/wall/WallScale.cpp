#include "gallery/wall/WallScale.h"

#include "platform/Numbers.h"

#include <cmath>

namespace GD::UI {

namespace {

// Halves away from zero, as the conversions promise; through the checked cast.
int Rounded(double value) {
    return platform::TruncateToInt32(std::round(value));
}

} // namespace

double WallScale::PixelsPerInch() const {
    if (mViewWidth <= 0 || !(mWallWidth > 0))
        return 0;
    return mViewWidth / mWallWidth;
}

int WallScale::InchToPixel(double inches) const {
    if (!HasExtent())
        return 0;
    return Rounded(inches * mViewWidth / mWallWidth);
}

Math::AABB WallScale::InchToPixel(const Math::AABB& inches) const {
    const double s = PixelsPerInch();
    return {static_cast<double>(Rounded(s * inches.X)), static_cast<double>(Rounded(s * inches.Y)),
            static_cast<double>(Rounded(s * inches.Width)), static_cast<double>(Rounded(s * inches.Height))};
}

double WallScale::PixelToInch(int pixels) const {
    if (!HasExtent())
        return 0;
    return pixels * mWallWidth / mViewWidth;
}

} // namespace GD::UI
