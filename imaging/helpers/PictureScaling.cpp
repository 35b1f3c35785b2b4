#include "imaging/helpers/PictureScaling.h"

#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "imaging/helpers/EffectKernels.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ImageHelper {

namespace {

constexpr int kMaxSide = 32767;

int Truncate(double v) {
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0)
        throw std::out_of_range(kPictureRangeMessage);
    return static_cast<int>(v);
}

std::shared_ptr<platform::Picture> NewPicture(int width, int height, bool alpha) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::out_of_range(kPictureRangeMessage);
    return alpha ? platform::Picture::Create(width, height) : platform::Picture::Create(width, height, 32);
}

std::shared_ptr<platform::Picture> ScaledPicture(const platform::Picture& source, int width, int height) {
    auto result = NewPicture(width, height, source.HasAlphaChannel());
    result->Graphics()->DrawPicture(source, 0, 0, width, height, 0, 0, source.Width(), source.Height());
    return result;
}

std::shared_ptr<LargePictureObject> ScaledLarge(const LargePictureObject& source, int width, int height) {
    auto result = CreateLargePicture(width, height, source.HasAlphaChannel());
    result->DrawPicture(source, 0, 0, width, height, 0, 0, source.Width(), source.Height());
    return result;
}

} // namespace

std::shared_ptr<platform::Picture> ScalePictureToWidth(const platform::Picture& source, int width) {
    const double height = (static_cast<double>(width) / source.Width()) * source.Height();
    return ScaledPicture(source, width, Truncate(height));
}

std::shared_ptr<platform::Picture> ScalePictureToHeight(const platform::Picture& source, int height) {
    const double width = (static_cast<double>(height) / source.Height()) * source.Width();
    return ScaledPicture(source, Truncate(width), height);
}

std::shared_ptr<LargePictureObject> ScaleLargePictureToWidth(const LargePictureObject& source, int width) {
    const double height = (static_cast<double>(width) / source.Width()) * source.Height();
    return ScaledLarge(source, width, Truncate(height));
}

std::shared_ptr<LargePictureObject> ScaleLargePictureToHeight(const LargePictureObject& source, int height) {
    const double width = (static_cast<double>(height) / source.Height()) * source.Width();
    return ScaledLarge(source, Truncate(width), height);
}

std::shared_ptr<platform::Picture> ScalePictureToSize(const platform::Picture& source, int width,
                                                      int height) {
    return ScaledPicture(source, width, height);
}

std::pair<int, int> LongSideSize(int width, int height, int size, bool onlyShrink) {
    if (onlyShrink && width <= size && height <= size)
        return {width, height};
    // However long and narrow the picture, its short side keeps a pixel.
    if (height < width)
        return {size, std::max(1, Truncate((static_cast<double>(size) / width) * height))};
    return {std::max(1, Truncate((static_cast<double>(size) / height) * width)), size};
}

std::shared_ptr<platform::Picture> ScalePictureTo(const std::shared_ptr<platform::Picture>& source, int size,
                                                  bool onlyShrink) {
    if (AppLog::NilTestFailed(nullptr, source, "ImageHelper.ScalePictureTo: No picture provided to scale!"))
        return nullptr;
    if (onlyShrink && source->Width() <= size && source->Height() <= size)
        return source;
    const auto [width, height] = LongSideSize(source->Width(), source->Height(), size, onlyShrink);
    return ScaledPicture(*source, width, height);
}

std::shared_ptr<platform::Picture> ScalePictureToShortSide(const std::shared_ptr<platform::Picture>& source,
                                                           int size, bool onlyShrink) {
    if ((onlyShrink && source->Width() <= size) || source->Height() <= size)
        return source;
    if (source->Width() < source->Height())
        return ScalePictureToWidth(*source, size);
    return ScalePictureToHeight(*source, size);
}

std::shared_ptr<platform::Picture> MakeThumbnailAtSize(const std::shared_ptr<platform::Picture>& source,
                                                       int width, int height, bool crop) {
    auto result = NewPicture(width, height, true);
    if (!source) {
        AppLog::Error(nullptr, "MakeThumbnailAtSize called with Nil Image");
        return result;
    }
    // Drawn straight from the source into the box, never through a scaled copy of the whole
    // picture: a panorama scaled to the box's height would be wider than any picture may be.
    const double sourceWidth = source->Width();
    const double sourceHeight = source->Height();
    const double box = static_cast<double>(width) / height;
    const bool wider = sourceWidth / sourceHeight > box;
    auto g = result->Graphics();
    if (!crop) {
        // The whole picture, its long side filling the box; the short side at least a pixel.
        if (wider) {
            const int shown = std::max(1, Truncate(width / sourceWidth * sourceHeight));
            g->DrawPicture(*source, 0, Truncate((height - shown) / 2.0), width, shown, 0, 0, source->Width(),
                           source->Height());
        } else {
            const int shown = std::max(1, Truncate(height / sourceHeight * sourceWidth));
            g->DrawPicture(*source, Truncate((width - shown) / 2.0), 0, shown, height, 0, 0, source->Width(),
                           source->Height());
        }
    } else if (wider) {
        // The middle of the picture in the box's shape, the overflow cut equally from both ends.
        const int taken = std::clamp(Truncate(sourceHeight * box), 1, source->Width());
        g->DrawPicture(*source, 0, 0, width, height, (source->Width() - taken) / 2, 0, taken,
                       source->Height());
    } else {
        const int taken = std::clamp(Truncate(sourceWidth / box), 1, source->Height());
        g->DrawPicture(*source, 0, 0, width, height, 0, (source->Height() - taken) / 2, source->Width(),
                       taken);
    }
    return result;
}

std::shared_ptr<LargePictureObject> TiltAndCrop(const LargePictureObject& source, double angle) {
    const double w = source.Width(), h = source.Height();
    const Math::Vector2D centre(w / 2, h / 2);
    // The corners turned by the exact angle the pixels are turned by: a crop computed for a
    // rounded angle would leave background wedges in its corners.
    const Math::Vector2D corners[4] = {Math::RotatePoint(Math::Vector2D(0, 0), centre, angle),
                                       Math::RotatePoint(Math::Vector2D(w, 0), centre, angle),
                                       Math::RotatePoint(Math::Vector2D(w, h), centre, angle),
                                       Math::RotatePoint(Math::Vector2D(0, h), centre, angle)};
    const auto& c0 = corners[0];
    const auto& c1 = corners[1];
    const auto& c2 = corners[2];
    const auto& c3 = corners[3];
    auto crossing = [](const Math::Vector2D& a, const Math::Vector2D& b, const Math::Vector2D& e1,
                       const Math::Vector2D& e2, const Math::Vector2D& f1, const Math::Vector2D& f2) {
        auto p = Math::SegmentIntersection(a, b, e1, e2);
        return p ? p : Math::SegmentIntersection(a, b, f1, f2);
    };
    const Math::Vector2D topLeft(0, 0), bottomRight(w, h), bottomLeft(0, h), topRight(w, 0);
    const auto main1 = crossing(topLeft, bottomRight, c0, c3, c0, c1);
    const auto main2 = crossing(topLeft, bottomRight, c1, c2, c2, c3);
    const auto cross1 = crossing(bottomLeft, topRight, c0, c3, c0, c1);
    const auto cross2 = crossing(bottomLeft, topRight, c1, c2, c2, c3);
    double mainW = w, mainH = h, crossW = w, crossH = h;
    if (main1 && main2) {
        mainW = std::abs(main2->X - main1->X);
        mainH = std::abs(main2->Y - main1->Y);
    }
    if (cross1 && cross2) {
        crossW = std::abs(cross2->X - cross1->X);
        crossH = std::abs(cross2->Y - cross1->Y);
    }
    const int cropWidth = Truncate(std::min(mainW, crossW));
    const int cropHeight = Truncate(std::min(mainH, crossH));
    auto result = CreateLargePicture(cropWidth, cropHeight, true);
    // Turned straight into the crop, centre on centre: the same pixels as turning the whole
    // picture and cutting out its middle, without the whole turned picture in between.
    RotateInto(*source.MBSPicture(), *result->MBSPicture(), angle, 0x00000000);
    return result;
}

} // namespace ImageHelper
