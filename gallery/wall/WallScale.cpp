#include "gallery/wall/WallScale.h"

#include "platform/Numbers.h"

namespace GD::UI {

double WallScale::PixelsPerInch() const {
    return mAxis.HasExtent() ? mAxis.Pixels / mAxis.Units : 0;
}

int WallScale::InchToPixel(double inches) const {
    return platform::TruncateToInt32(mAxis.ToViewLength(inches));
}

Math::AABB WallScale::InchToPixel(const Math::AABB& inches) const {
    return Converter().DocumentToView(inches);
}

double WallScale::PixelToInch(int pixels) const {
    return mAxis.ToDocumentLength(pixels);
}

} // namespace GD::UI
