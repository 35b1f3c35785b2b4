#include "platform/Picture.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace platform {

namespace {

// 0xTTRRGGBB (transparency) to Qt's 0xAARRGGBB (opacity) and back.
QRgb ToQt(std::uint32_t ttrrggbb) {
    return (ttrrggbb & 0x00FFFFFFu) | ((255u - (ttrrggbb >> 24)) << 24);
}

std::uint32_t FromQt(QRgb argb) {
    return (argb & 0x00FFFFFFu) | ((255u - (static_cast<std::uint32_t>(argb) >> 24)) << 24);
}

std::vector<std::uint8_t> Encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

struct Picture::Data {
    QImage image;
};

Picture::Picture(int width, int height, bool hasAlpha) : mData(std::make_unique<Data>()) {
    mData->image = QImage(std::max(width, 0), std::max(height, 0),
                          hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    mData->image.fill(hasAlpha ? Qt::transparent : Qt::black);
}

Picture::~Picture() = default;

Picture::Picture(const Picture& other) : mData(std::make_unique<Data>(*other.mData)) {}

Picture& Picture::operator=(const Picture& other) {
    *mData = *other.mData;
    return *this;
}

int Picture::Width() const {
    return mData->image.width();
}

int Picture::Height() const {
    return mData->image.height();
}

bool Picture::HasAlphaChannel() const {
    return mData->image.hasAlphaChannel();
}

std::uint32_t Picture::Pixel(int x, int y) const {
    if (!mData->image.valid(x, y))
        return 0;
    return FromQt(mData->image.pixel(x, y));
}

void Picture::SetPixel(int x, int y, std::uint32_t ttrrggbb) {
    if (mData->image.valid(x, y))
        mData->image.setPixel(x, y, HasAlphaChannel() ? ToQt(ttrrggbb) : (ToQt(ttrrggbb) | 0xFF000000u));
}

void Picture::Fill(std::uint32_t ttrrggbb) {
    mData->image.fill(QColor::fromRgba(HasAlphaChannel() ? ToQt(ttrrggbb) : (ToQt(ttrrggbb) | 0xFF000000u)));
}

std::vector<std::uint8_t> Picture::EncodePNG() const {
    return Encode(mData->image, "PNG", -1);
}

std::vector<std::uint8_t> Picture::EncodeJPEG(int quality) const {
    return Encode(mData->image.convertToFormat(QImage::Format_RGB32), "JPEG", std::clamp(quality, 1, 100));
}

std::shared_ptr<Picture> Picture::Decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty())
        return nullptr;
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size())) || image.isNull())
        return nullptr;
    auto picture = std::make_shared<Picture>(0, 0, false);
    picture->mData->image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                                    : image.convertToFormat(QImage::Format_RGB32);
    return picture;
}

} // namespace platform
