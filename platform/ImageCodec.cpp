#include "platform/ImageCodec.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace platform {

RasterImage DecodeImage(std::string_view bytes) {
    QImage image;
    if (bytes.empty() || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
        throw std::runtime_error("the data is not a picture that can be read");
    image = image.convertToFormat(QImage::Format_ARGB32);
    RasterImage result;
    result.Width = image.width();
    result.Height = image.height();
    result.Pixels.reserve(std::size_t(result.Width) * std::size_t(result.Height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            result.Pixels.push_back((std::uint32_t(255 - qAlpha(row[x])) << 24) | (row[x] & 0xFFFFFFu));
    }
    return result;
}

std::string EncodeJpeg(const RasterImage& image, int quality) {
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != std::size_t(image.Width) * std::size_t(image.Height))
        throw std::runtime_error("there is no picture to encode");
    QImage qimage(image.Width, image.Height, QImage::Format_ARGB32);
    for (int y = 0; y < image.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(qimage.scanLine(y));
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t pixel =
                image.Pixels[std::size_t(y) * std::size_t(image.Width) + std::size_t(x)];
            row[x] = (std::uint32_t(255 - (pixel >> 24)) << 24) | (pixel & 0xFFFFFFu);
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!qimage.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", std::clamp(quality, 1, 100)))
        throw std::runtime_error("the picture could not be encoded as JPEG");
    return data.toStdString();
}

} // namespace platform
