#include "platform/PictureEffects.h"

#include "platform/detail/PictureData.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Pixels hold premultiplied colour on alpha pictures; compare and store in that form.
QRgb StoredBackColor(const QImage& image, Colour backColor) {
    const QRgb argb = ToQtArgb(backColor);
    return image.hasAlphaChannel() ? qPremultiply(argb) : (argb | 0xFF000000u);
}

std::shared_ptr<Picture> QuarterTurn(const Picture& picture, int quarters) {
    const QImage& image = picture.PictureData()->image;
    QImage turned = image.transformed(QTransform().rotate(90.0 * quarters));
    return WrapImage(std::move(turned), picture.HasAlphaChannel());
}

} // namespace

std::shared_ptr<Picture> EnsurePictureCompatible(const std::shared_ptr<Picture>& picture) {
    if (!picture || picture->Depth() != 1)
        return picture;
    auto copy = Picture::FromData(picture->Clone()->PictureData(), 32);
    if (const auto mask = picture->Mask())
        copy->SetMask(mask->Clone());
    return copy;
}

std::shared_ptr<Picture> RotatePicture(const std::shared_ptr<Picture>& picture, double degrees,
                                       Colour backColor) {
    if (!std::isfinite(degrees))
        return picture;
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0)
        angle += 360.0;
    if (angle == 0)
        return picture;
    if (angle == 90 || angle == 180 || angle == 270)
        return QuarterTurn(*picture, static_cast<int>(angle) / 90);

    const double radians = angle * M_PI / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const int width = picture->Width();
    const int height = picture->Height();
    const double centreX = (width - 1) / 2.0;
    const double centreY = (height - 1) / 2.0;

    // Screen y grows downward, so this turn is clockwise as seen.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const double corners[4][2] = {
        {-centreX, -centreY}, {centreX, -centreY}, {-centreX, centreY}, {centreX, centreY}};
    for (const auto& corner : corners) {
        const double x = corner[0] * cosine - corner[1] * sine;
        const double y = corner[0] * sine + corner[1] * cosine;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    constexpr double kSlack = 1e-6; // a span a rounding error over a whole pixel adds no pixel
    const int newWidth = static_cast<int>(std::ceil(maxX - minX - kSlack)) + 1;
    const int newHeight = static_cast<int>(std::ceil(maxY - minY - kSlack)) + 1;

    auto result = picture->HasAlphaChannel() ? Picture::Create(newWidth, newHeight)
                                             : Picture::Create(newWidth, newHeight, 32);
    const QImage& source = picture->PictureData()->image;
    QImage& target = result->PictureData()->image;
    const QRgb back = StoredBackColor(target, backColor);
    const double newCentreX = (newWidth - 1) / 2.0;
    const double newCentreY = (newHeight - 1) / 2.0;
    // Along a row the source position moves by (cos, -sin) per pixel.
    for (int y = 0; y < newHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        const double dy = y - newCentreY;
        double sourceX = -newCentreX * cosine + dy * sine + centreX;
        double sourceY = newCentreX * sine + dy * cosine + centreY;
        for (int x = 0; x < newWidth; ++x, sourceX += cosine, sourceY -= sine) {
            const double nearestX = std::floor(sourceX + 0.5);
            const double nearestY = std::floor(sourceY + 0.5);
            if (nearestX < 0 || nearestY < 0 || nearestX >= width || nearestY >= height) {
                row[x] = back;
                continue;
            }
            const auto* sourceRow =
                reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(nearestY)));
            row[x] = sourceRow[static_cast<int>(nearestX)];
        }
    }
    return result;
}

std::optional<Rect> TrimBounds(const Picture& picture, Colour trimColor) {
    if (picture.Depth() == 1)
        return std::nullopt;
    const QImage& image = picture.PictureData()->image;
    const QRgb trim = ToQtArgb(trimColor) & 0x00FFFFFFu;
    const bool premultiplied = image.hasAlphaChannel();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = premultiplied ? qUnpremultiply(row[x]) : row[x];
            if ((pixel & 0x00FFFFFFu) == trim)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return std::nullopt;
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace platform
