#include "platform/Picture.h"
#include "platform/JpegDecoding.h"
#include "platform/PictureHeader.h"

#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/detail/AreaShrink.h"
#include "platform/detail/PictureData.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/mman.h>
#include <turbojpeg.h>

namespace platform {
namespace {

constexpr QImage::Format kAlphaFormat = QImage::Format_ARGB32_Premultiplied;
constexpr QImage::Format kOpaqueFormat = QImage::Format_RGB32;

QImage NewImage(int width, int height, QImage::Format format) {
    if (width < 1 || height < 1)
        throw PictureError("A picture must be at least 1 x 1 pixel, not " + std::to_string(width) + " x " +
                           std::to_string(height));
    QImage image(width, height, format);
    if (image.isNull())
        throw PictureError("Not enough memory for a picture of " + std::to_string(width) + " x " +
                           std::to_string(height));
    SetPictureResolution(image);
    return image;
}

// The pixel memory of large unfilled pictures let go, kept for the next ones: an import decodes
// photograph after photograph into pictures of one size, and fresh memory for each would have its
// pages faulted in and cleared again. Blocks of several megabytes lie on the system's large
// pages where it offers them: a 1500-pixel proxy then costs three page faults instead of about
// 1,500, both when its memory is new and when the process has forked since it was last written
// (a fork leaves every page to be claimed again by its first write). Thread-safe; holds at most
// kKeptBytes.
class KeptPixelMemory {
public:
    static constexpr std::size_t kSmallest = std::size_t{1} << 20;
    static constexpr std::size_t kKeptBytes = std::size_t{32} << 20;
    static constexpr std::size_t kLargePage = std::size_t{2} << 20;

    struct Block {
        uchar* bytes = nullptr;
        std::size_t length = 0;
    };

    // A kept block of at least `length` bytes and not much more, else a new one (bytes null when
    // memory runs out).
    Block Take(std::size_t length) {
        length = Rounded(length);
        {
            std::lock_guard lock(mMutex);
            // The most recently let go first: its pages are the likeliest still in the caches.
            for (auto it = mKept.rbegin(); it != mKept.rend(); ++it) {
                if (it->length >= length && it->length - length <= length / 4) {
                    const Block found = *it;
                    mKept.erase(std::next(it).base());
                    mTotal -= found.length;
                    return found;
                }
            }
        }
        return Allocate(length);
    }

    void LetGoOfAll() {
        std::vector<Block> kept;
        {
            std::lock_guard lock(mMutex);
            kept.swap(mKept);
            mTotal = 0;
        }
        for (const auto& block : kept)
            std::free(block.bytes);
    }

    // Called by the toolkit when the last picture over the block is gone.
    static void GiveBack(void* info) {
        auto* block = static_cast<Block*>(info);
        Kept().Keep(*block);
        delete block;
    }

    // Never destroyed: pictures held by other statics give their memory back after the end of
    // main.
    static KeptPixelMemory& Kept() {
        static auto* kept = new KeptPixelMemory;
        return *kept;
    }

private:
    // Blocks of two large pages or more are whole large pages, aligned to one.
    static std::size_t Rounded(std::size_t length) {
        return length < 2 * kLargePage ? length : (length + kLargePage - 1) / kLargePage * kLargePage;
    }
    static Block Allocate(std::size_t length) {
        if (length < 2 * kLargePage)
            return {static_cast<uchar*>(std::malloc(length)), length};
        auto* bytes = static_cast<uchar*>(std::aligned_alloc(kLargePage, length));
        if (bytes)
            ::madvise(bytes, length, MADV_HUGEPAGE); // a hint: without large pages nothing changes
        return {bytes, length};
    }

    void Keep(const Block& block) {
        {
            std::lock_guard lock(mMutex);
            if (mTotal + block.length <= kKeptBytes) {
                mKept.push_back(block);
                mTotal += block.length;
                return;
            }
        }
        std::free(block.bytes);
    }

    std::mutex mMutex;
    std::vector<Block> mKept;
    std::size_t mTotal = 0;
};

// An opaque image whose pixels are not set, large ones over kept memory.
QImage NewUnfilledImage(int width, int height) {
    if (width < 1 || height < 1)
        return NewImage(width, height, kOpaqueFormat); // raises the PictureError of a bad size
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t length = rowBytes * static_cast<std::size_t>(height);
    if (length < KeptPixelMemory::kSmallest)
        return NewImage(width, height, kOpaqueFormat);
    const auto block = KeptPixelMemory::Kept().Take(length);
    if (!block.bytes)
        throw PictureError("Not enough memory for a picture of " + std::to_string(width) + " x " +
                           std::to_string(height));
    QImage image(block.bytes, width, height, static_cast<qsizetype>(rowBytes), kOpaqueFormat,
                 &KeptPixelMemory::GiveBack, new KeptPixelMemory::Block(block));
    SetPictureResolution(image);
    return image;
}

// Mask grey (black opaque, white transparent) from a mask pixel; greys are equal channels, and
// a coloured mask counts by its average.
int MaskTransparency(QRgb maskPixel) {
    return (qRed(maskPixel) + qGreen(maskPixel) + qBlue(maskPixel)) / 3;
}

const char* FormatName(Picture::FileFormat format) {
    return format == Picture::FileFormat::PNG ? "PNG" : "JPEG";
}

// The image as written to a file: the mask becomes the file's transparency where the format has
// one. A JPEG has none: what shows through is laid on white, as on the paper of a print, where
// dropping the transparency would leave the black of the transparent pixels' colour bytes.
QImage ImageForFile(const Picture& picture, Picture::FileFormat format) {
    QImage image = DrawableImage(picture);
    if (format != Picture::FileFormat::JPEG)
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage onWhite(image.size(), QImage::Format_RGB32);
    if (onWhite.isNull())
        return onWhite; // no memory for it: the write fails
    onWhite.setDotsPerMeterX(image.dotsPerMeterX());
    onWhite.setDotsPerMeterY(image.dotsPerMeterY());
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, image);
    painter.end();
    return onWhite;
}

// Qt's 32-bit opaque pixels are 0xffRRGGBB words: blue first in memory on a little-endian
// machine. The codec reads and writes them in place, the fourth byte 0xff.
constexpr int kCodecPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

// An opaque image as the toolkit's JPEG writer writes it (4:2:0, the accurate transform, a JFIF
// header with the image's resolution in dots per inch, nothing else), made by the codec straight
// from the image's pixels: the writer first copies every row into three bytes a pixel, which for
// an import's proxies costs about a quarter of the encoding. Nothing for an image the writer would give
// more (a colour space, texts) or that the codec refuses.
std::optional<std::vector<std::uint8_t>> EncodeOpaqueJpeg(const QImage& image, int quality) {
    if (image.format() != kOpaqueFormat || image.colorSpace().isValid() || !image.textKeys().isEmpty())
        return std::nullopt;
    const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    if (!encoder)
        return std::nullopt;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The codec, as the writer, takes a quality of 0 as 1.
    const int codecQuality = std::clamp(quality, 1, 100);
    const int failed = tjCompress2(encoder.get(), image.constBits(), image.width(),
                                   static_cast<int>(image.bytesPerLine()), image.height(), kCodecPixelFormat,
                                   &jpeg, &size, TJSAMP_420, codecQuality, TJFLAG_ACCURATEDCT);
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
    // The codec's JFIF header: SOI, APP0, its length, "JFIF\0", the version, then the unit and
    // the two densities, which it leaves at 1:1 without a unit.
    constexpr std::size_t kUnit = 13;
    constexpr std::uint8_t kJfif[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    if (failed != 0 || !jpeg || size < kUnit + 5 || std::memcmp(jpeg, kJfif, sizeof kJfif) != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    const auto perInch = [](int dotsPerMeter) {
        return static_cast<std::uint16_t>(std::clamp(std::lround(dotsPerMeter * 0.0254), 0L, 65535L));
    };
    const std::uint16_t across = perInch(image.dotsPerMeterX());
    const std::uint16_t down = perInch(image.dotsPerMeterY());
    bytes[kUnit] = 1; // dots per inch
    bytes[kUnit + 1] = static_cast<std::uint8_t>(across >> 8);
    bytes[kUnit + 2] = static_cast<std::uint8_t>(across & 0xFF);
    bytes[kUnit + 3] = static_cast<std::uint8_t>(down >> 8);
    bytes[kUnit + 4] = static_cast<std::uint8_t>(down & 0xFF);
    return bytes;
}

bool WriteImage(const QImage& image, QIODevice& device, Picture::FileFormat format, int quality) {
    QImageWriter writer(&device, FormatName(format));
    writer.setQuality(std::clamp(quality, 0, 100));
    return writer.write(image);
}

void AllowLargePictures() {
    // Photographs from current cameras exceed Qt's default limit of 256 MB per decoded image.
    static std::once_flag once;
    std::call_once(
        once, [] { QImageReader::setAllocationLimit(static_cast<int>(CurrentPictureLimits().MemoryMB)); });
}

// Why a picture of width x height is more than one of at most maxSide pixels a side may be.
std::string SideRefusal(int width, int height, int maxSide) {
    if (width <= maxSide && height <= maxSide)
        return {};
    return "The picture claims to be " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than the " + std::to_string(maxSide) + " pixels a side it may have here";
}

std::shared_ptr<Picture> Refused(std::string reason, std::string* failure) {
    if (failure)
        *failure = std::move(reason);
    return nullptr;
}

// Why the toolkit's reader does not read its picture, as its header declares it, from a file of
// `fileBytes` bytes: not a picture it knows, a size it does not tell, more than one picture may
// take, or its pixels as the reader holds them (the picture
// as read and the copy converted into the drawing format) beyond what a JPEG of as many bytes
// may take. A format that compresses a flat picture a thousand times over would otherwise claim
// gigabytes in a few kilobytes.
std::string ReaderRefusal(QImageReader& reader, std::uint64_t fileBytes) {
    const QSize size = reader.size();
    if (!size.isValid())
        return reader.canRead()
                   ? "The picture does not tell its size before it is read"
                   : "The data is not a picture that can be read: " + reader.errorString().toStdString();
    if (auto refusal = PictureSizeRefusal(size.width(), size.height()); !refusal.empty())
        return refusal;
    const std::int64_t held = 2 * std::int64_t{size.width()} * size.height() * 4;
    const std::int64_t allowed = JpegDecodeAllowance(fileBytes).HeldBytes;
    if (held <= allowed)
        return {};
    return "The picture claims to be " + std::to_string(size.width()) + " x " +
           std::to_string(size.height()) + " pixels in " + std::to_string(fileBytes) +
           " bytes, more than the " + std::to_string(allowed >> 20) +
           " MB the reading of so few bytes may take";
}

// A picture of any format but JPEG, read by the toolkit's reader from a file of `fileBytes` bytes
// once its declared size is weighed.
std::shared_ptr<Picture> FromReader(QImageReader& reader, std::uint64_t fileBytes, std::string* failure) {
    AllowLargePictures();
    if (auto refusal = ReaderRefusal(reader, fileBytes); !refusal.empty())
        return Refused(std::move(refusal), failure);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return Refused("The data is not a picture that can be read: " + reader.errorString().toStdString(),
                       failure);
    const bool withAlpha = image.hasAlphaChannel();
    return WrapImage(std::move(image), withAlpha);
}

bool IsJpeg(std::span<const std::uint8_t> data) {
    return data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

// How a JPEG is read into a picture: refused beyond maxSide pixels a side; reduced by the codec to
// the nearest of its sizes whose long side still reaches `within` when that is above 0; its
// embedded profile kept as the picture's colour space when asked, as the toolkit's reader keeps it.
struct JpegRead {
    int maxSide = std::numeric_limits<int>::max();
    int within = 0;
    bool keepProfile = false;
};

// The codec's 32-bit output in the byte order of the drawing format's words, the fourth byte 0xff.
constexpr J_COLOR_SPACE kCodecColourSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Why the JPEG whose header `jpeg` has read is not decoded: more than maxSide pixels a side or a
// picture may be, beyond what its bytes may cost to decode, or a colour model the codec does not
// turn into the drawing format. Empty when it is decoded.
std::string JpegHeaderRefusal(const JpegDecoding& jpeg, const JpegWorkMeter& meter, int maxSide) {
    const auto& codec = jpeg.Codec();
    const auto width = static_cast<int>(codec.image_width);
    const auto height = static_cast<int>(codec.image_height);
    if (auto refusal = SideRefusal(width, height, maxSide); !refusal.empty())
        return refusal;
    if (auto refusal = PictureSizeRefusal(width, height); !refusal.empty())
        return refusal;
    if (auto refusal = jpeg.Refusal(); !refusal.empty())
        return refusal;
    if (codec.num_components != 1 && codec.num_components != 3 && codec.num_components != 4)
        return "The data is not a picture that can be read: Unsupported JPEG colour model";
    if (!jpeg.Affordable())
        return JpegWorkStopped(jpeg.Layout(), meter.FileBytes());
    return {};
}

// The picture's rows read into in place, as many at a time as the codec gives; CMYK rows pass
// through a row of their own to be converted. False when the codec fails.
bool ReadJpegRows(JpegDecoding& jpeg, QImage& image, bool cmyk) {
    std::vector<std::uint8_t> converted(cmyk ? static_cast<std::size_t>(image.width()) * 4 : 0);
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<std::size_t>(y)] = cmyk ? converted.data() : image.scanLine(y);
    for (int y = 0; y < image.height();) {
        const int read = jpeg.ReadRows(&rows[static_cast<std::size_t>(y)], cmyk ? 1 : image.height() - y);
        if (read < 0)
            return false;
        if (cmyk && read > 0)
            CmykRowToBgra(converted.data(), image.scanLine(y), image.width(), jpeg.Codec().saw_Adobe_marker);
        y += read;
    }
    return true;
}

// The JPEG's embedded profile made the picture's colour space, when it holds a valid one.
void KeepEmbeddedProfile(const JpegDecoding& jpeg, QImage& image) {
    if (const auto& profile = jpeg.Head().IccProfile; !profile.empty())
        if (const auto space = QColorSpace::fromIccProfile(QByteArray::fromStdString(profile));
            space.isValid())
            image.setColorSpace(space);
}

// One decoding of the JPEG `bytes` into `image`, counted on `meter`; false with the reason in
// `failure`, and in `readable` the length of the bytes that read as a file cut there may give what
// the codec read before it failed (0: none). Rows the codec made up for damage are kept as it
// made them.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, JpegWorkMeter& meter, const JpegRead& read,
                    QImage& image, std::string& failure, std::size_t& readable) {
    JpegDecoding jpeg(bytes, meter);
    const auto failed = [&] {
        failure =
            jpeg.Refused() ? jpeg.Failure() : "The data is not a picture that can be read: " + jpeg.Failure();
        readable = jpeg.ReadableLength();
        return false;
    };
    readable = 0;
    if (!jpeg.ReadHeader())
        return failed();
    failure = JpegHeaderRefusal(jpeg, meter, read.maxSide);
    if (!failure.empty())
        return false;
    auto& codec = jpeg.Codec();
    const bool cmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    codec.out_color_space = cmyk ? JCS_CMYK : kCodecColourSpace;
    codec.dct_method = JDCT_ISLOW;
    if (!jpeg.ChooseScale(0, 0, read.within))
        return failed();
    // The picture an earlier attempt at the file made, of the same frame, is written over, and one
    // of another size let go before the new one is made: a read holds one picture at a time.
    const auto width = static_cast<int>(codec.output_width);
    const auto height = static_cast<int>(codec.output_height);
    if (image.width() != width || image.height() != height || image.format() != kOpaqueFormat) {
        image = QImage();
        image = QImage(width, height, kOpaqueFormat);
    }
    if (image.isNull()) {
        failure = "Not enough memory for a picture of " + std::to_string(codec.output_width) + " x " +
                  std::to_string(codec.output_height);
        return false;
    }
    if (!jpeg.Start(image.sizeInBytes()) || !ReadJpegRows(jpeg, image, cmyk) || !jpeg.Finish())
        return failed();
    if (read.keepProfile)
        KeepEmbeddedProfile(jpeg, image);
    SetPictureResolution(image);
    return true;
}

// A JPEG read as every reader of the program reads one (see JpegDecoding); a file the codec fails
// on in its damage is read as the file cut before the damage would be, as damaged as that one.
// Nothing, with the reason in `failure` when given, for a file refused, stopped or unreadable.
std::shared_ptr<Picture> DecodeJpeg(std::span<const std::uint8_t> data, const JpegRead& read,
                                    std::string* failure) {
    JpegWorkMeter meter(data.size());
    QImage image;
    std::string reason;
    std::size_t readable = 0;
    bool decoded = DecodeJpegInto(data, meter, read, image, reason, readable);
    if (!decoded && readable > 0) {
        std::string again;
        decoded = DecodeJpegInto(data.first(readable), meter, read, image, again, readable);
    }
    if (!decoded)
        return Refused(std::move(reason), failure);
    return WrapImage(std::move(image), false);
}

std::span<const std::uint8_t> SpanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

void CheckInside(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        throw std::out_of_range("Pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " is outside a picture of " + std::to_string(image.width()) + " x " +
                                std::to_string(image.height()));
}

} // namespace

void SetPictureResolution(QImage& image) {
    constexpr int kDotsPerMeterAt72Dpi = 2835;
    image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
}

QImage DrawableImage(const Picture& picture) {
    const QImage& image = picture.PictureData()->image;
    const auto mask = picture.Mask();
    if (picture.HasAlphaChannel() || !mask)
        return image;
    QImage result = image.convertToFormat(kAlphaFormat);
    const QImage& maskImage = mask->PictureData()->image;
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* maskRow = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int alpha = 255 - MaskTransparency(maskRow[x]);
            row[x] = qPremultiply(qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha));
        }
    }
    return result;
}

std::shared_ptr<Picture> WrapImage(QImage image, bool withAlpha) {
    // Converted and given its resolution while this is its only holder: on an image that shares
    // its pixels, setting the resolution would copy them all.
    image.convertTo(withAlpha ? kAlphaFormat : kOpaqueFormat);
    if (image.isNull())
        throw PictureError("Not enough memory to convert a picture");
    SetPictureResolution(image);
    auto data = std::make_shared<Picture::Data>();
    data->image = std::move(image);
    return Picture::FromData(std::move(data), 32);
}

Picture::Picture(std::shared_ptr<Data> data, int depth) : mData(std::move(data)), mDepth(depth) {}
Picture::~Picture() = default;

namespace {
std::atomic<std::uint64_t> gPicturesMade{0};
} // namespace

std::uint64_t Picture::PicturesMade() {
    return gPicturesMade.load(std::memory_order_relaxed);
}

std::shared_ptr<Picture> Picture::FromData(std::shared_ptr<Data> data, int depth) {
    gPicturesMade.fetch_add(1, std::memory_order_relaxed);
    return std::shared_ptr<Picture>(new Picture(std::move(data), depth));
}

std::shared_ptr<Picture> Picture::Create(int width, int height) {
    auto data = std::make_shared<Data>();
    data->image = NewImage(width, height, kAlphaFormat);
    data->image.fill(Qt::transparent);
    return FromData(std::move(data), 32);
}

std::shared_ptr<Picture> Picture::Create(int width, int height, int depth) {
    auto data = std::make_shared<Data>();
    data->image = NewImage(width, height, kOpaqueFormat);
    data->image.fill(Qt::white);
    return FromData(std::move(data), depth == 1 ? 1 : 32);
}

std::shared_ptr<Picture> Picture::CreateForScreen(int width, int height, double scale) {
    if (!(scale > 0))
        throw PictureError("A screen picture needs a scale above 0");
    auto data = std::make_shared<Data>();
    data->image = NewImage(TruncateToInt32(std::ceil(width * scale)),
                           TruncateToInt32(std::ceil(height * scale)), kOpaqueFormat);
    data->image.fill(Qt::white);
    data->image.setDevicePixelRatio(scale);
    return FromData(std::move(data), 32);
}

std::shared_ptr<Picture> Picture::CreateUnfilled(int width, int height) {
    auto data = std::make_shared<Data>();
    data->image = NewUnfilledImage(width, height);
    return FromData(std::move(data), 32);
}

void Picture::LetGoOfKeptMemory() {
    KeptPixelMemory::Kept().LetGoOfAll();
}

std::shared_ptr<Picture> Picture::Open(const FolderItem& file, std::string* failure) {
    return OpenWithin(file, 0, failure);
}

std::shared_ptr<Picture> Picture::OpenWithin(const FolderItem& file, int maxSide, std::string* failure) {
    // A regular file only: a FIFO or a device would never end.
    QFile in(QString::fromStdString(file.NativePathText()));
    if (!in.open(QIODevice::ReadOnly) || in.isSequential())
        return Refused("The file cannot be read: " + file.NativePathText(), failure);
    if (const QByteArray start = in.peek(2); IsJpeg(SpanOf(start))) {
        const QByteArray bytes = in.readAll();
        auto picture = DecodeJpeg(SpanOf(bytes), {.within = maxSide, .keepProfile = true}, failure);
        if (!picture || maxSide <= 0 || std::max(picture->Width(), picture->Height()) <= maxSide)
            return picture;
        QSize size(picture->Width(), picture->Height());
        size.scale(maxSide, maxSide, Qt::KeepAspectRatio);
        size = size.expandedTo(QSize(1, 1));
        return picture->Shrunk(size.width(), size.height());
    }
    QImageReader reader(&in);
    QSize size = reader.size();
    if (size.isValid() && maxSide > 0 && std::max(size.width(), size.height()) > maxSide) {
        size.scale(maxSide, maxSide, Qt::KeepAspectRatio);
        reader.setScaledSize(size.expandedTo(QSize(1, 1)));
    }
    return FromReader(reader, static_cast<std::uint64_t>(in.size()), failure);
}

std::shared_ptr<Picture> Picture::Decode(std::span<const std::uint8_t> data, std::string* failure) {
    return DecodeUpTo(data, std::numeric_limits<int>::max(), failure);
}

std::shared_ptr<Picture> Picture::DecodeUpTo(std::span<const std::uint8_t> data, int maxSide,
                                             std::string* failure) {
    if (IsJpeg(data))
        return DecodeJpeg(data, {.maxSide = maxSide}, failure);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                               static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (const QSize declared = reader.size();
        maxSide < std::numeric_limits<int>::max() && declared.isValid()) {
        auto refusal = SideRefusal(declared.width(), declared.height(), maxSide);
        if (!refusal.empty())
            return Refused(std::move(refusal), failure);
    }
    auto picture = FromReader(reader, data.size(), failure);
    if (picture) // the bytes belong to the caller: keep no reference to them
        picture->mData->image.detach();
    return picture;
}

namespace {
PictureLimits gPictureLimits;
} // namespace

const PictureLimits& CurrentPictureLimits() {
    return gPictureLimits;
}

void SetPictureLimits(const PictureLimits& limits) {
    gPictureLimits = limits;
}

std::string PictureSizeRefusal(std::int64_t width, std::int64_t height) {
    // Sides beyond any decoder's are refused before their product could overflow.
    constexpr std::int64_t kSideLimit = std::int64_t{1} << 20;
    const std::int64_t memoryMB = CurrentPictureLimits().MemoryMB;
    const bool fits = width <= kSideLimit && height <= kSideLimit &&
                      std::max<std::int64_t>(width, 0) * std::max<std::int64_t>(height, 0) * 4 <= memoryMB
                                                                                                      << 20;
    if (fits)
        return {};
    return "The picture claims to be " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than the " + std::to_string(memoryMB) + " MB one picture may take";
}

std::optional<Size> DeclaredPictureSize(std::span<const std::uint8_t> data) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                               static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return Size{size.width(), size.height()};
}

int Picture::Width() const {
    return mData->image.width();
}
int Picture::Height() const {
    return mData->image.height();
}
double Picture::Scale() const {
    return mData->image.devicePixelRatio();
}
bool Picture::HasAlphaChannel() const {
    return mData->image.hasAlphaChannel();
}

std::shared_ptr<Graphics> Picture::Graphics() {
    if (!mGraphics)
        mGraphics = std::shared_ptr<platform::Graphics>(new platform::Graphics(mData));
    return mGraphics;
}

Colour Picture::Pixel(int x, int y) const {
    CheckInside(mData->image, x, y);
    const QRgb pixel = qUnpremultiply(mData->image.pixel(x, y));
    if (HasAlphaChannel() || !mMask)
        return FromQtArgb(pixel);
    const int transparency = MaskTransparency(mMask->mData->image.pixel(x, y));
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel), transparency);
}

void Picture::SetPixel(int x, int y, Colour colour) {
    CheckInside(mData->image, x, y);
    const QRgb argb = ToQtArgb(colour);
    mData->image.setPixel(x, y, HasAlphaChannel() ? qPremultiply(argb) : (argb | 0xFF000000u));
}

const std::uint32_t* Picture::Row(int y) const {
    CheckInside(mData->image, 0, y);
    return reinterpret_cast<const std::uint32_t*>(mData->image.constScanLine(y));
}
std::uint32_t* Picture::Row(int y) {
    CheckInside(mData->image, 0, y);
    return reinterpret_cast<std::uint32_t*>(mData->image.scanLine(y));
}

std::shared_ptr<Picture> Picture::CopyMask() const {
    if (!HasAlphaChannel())
        return mMask ? mMask->Clone() : nullptr;
    auto mask = Create(Width(), Height(), 32);
    QImage& maskImage = mask->mData->image;
    for (int y = 0; y < Height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mData->image.constScanLine(y));
        auto* maskRow = reinterpret_cast<QRgb*>(maskImage.scanLine(y));
        for (int x = 0; x < Width(); ++x) {
            const int grey = 255 - qAlpha(row[x]);
            maskRow[x] = qRgb(grey, grey, grey);
        }
    }
    return mask;
}

void Picture::ApplyMask(const Picture& mask) {
    if (mask.Width() != Width() || mask.Height() != Height())
        throw PictureError("A mask must have the size of its picture");
    if (!HasAlphaChannel()) {
        SetMask(mask.Clone());
        return;
    }
    QImage& image = mData->image;
    const QImage& maskImage = mask.mData->image;
    for (int y = 0; y < Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* maskRow = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
        for (int x = 0; x < Width(); ++x) {
            const QRgb plain = qUnpremultiply(row[x]);
            const int alpha = 255 - MaskTransparency(maskRow[x]);
            row[x] = qPremultiply(qRgba(qRed(plain), qGreen(plain), qBlue(plain), alpha));
        }
    }
}

void Picture::SetMask(std::shared_ptr<Picture> mask) {
    if (HasAlphaChannel())
        throw PictureError("Only a 32-bit picture takes a separate mask");
    if (mask && (mask->Width() != Width() || mask->Height() != Height()))
        throw PictureError("A mask must have the size of its picture");
    mMask = std::move(mask);
}

bool Picture::CopyPixelsFrom(const Picture& source, int destX, int destY, int sourceX, int sourceY, int width,
                             int height) {
    const QRect sourceRect(sourceX, sourceY, width, height);
    const QRect destRect(destX, destY, width, height);
    if (width < 1 || height < 1 || !source.mData->image.rect().contains(sourceRect) ||
        !mData->image.rect().contains(destRect))
        return false;
    // Opaque pixels are valid premultiplied pixels too, so rows copy as they are; only an alpha
    // source into a 32-bit picture gives up its opacity, pixel by pixel.
    const bool dropOpacity = source.HasAlphaChannel() && !HasAlphaChannel();
    const QImage& from = source.mData->image;
    QImage& to = mData->image;
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sourceY + y)) + sourceX;
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(destY + y)) + destX;
        if (!dropOpacity) {
            std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < width; ++x)
            out[x] = qUnpremultiply(in[x]) | 0xFF000000u;
    }
    return true;
}

std::shared_ptr<Picture> Picture::Clone() const {
    auto data = std::make_shared<Data>();
    data->image = mData->image.copy();
    if (data->image.isNull())
        throw PictureError("Not enough memory to copy a picture");
    auto copy = FromData(std::move(data), mDepth);
    if (mMask)
        copy->mMask = mMask->Clone();
    return copy;
}

namespace {

// The image at width x height showing all of it; null when memory runs out. Shrinking, each pixel
// averages the area it covers. Qt's smooth scaling does the same when it shrinks, at about twice
// the cost, which for an import's thumbnails was a tenth of the work a photograph took; it still
// enlarges, shrinks images of other formats, and shrinks more than eight times, where the weights
// of ShrinkByArea's rows grow too coarse.
QImage ScaledImage(const QImage& image, int width, int height) {
    constexpr int kMostShrinking = 8;
    const bool shrinking = width <= image.width() && height <= image.height() &&
                           width * kMostShrinking >= image.width() &&
                           height * kMostShrinking >= image.height();
    const bool wordPixels = image.format() == kOpaqueFormat || image.format() == kAlphaFormat;
    if (shrinking && wordPixels) {
        QImage shrunk(width, height, image.format());
        if (shrunk.isNull())
            return shrunk;
        if (ShrinkByArea(
                {image.constBits(), image.width(), image.height(), static_cast<long>(image.bytesPerLine())},
                {shrunk.bits(), width, height, static_cast<long>(shrunk.bytesPerLine())})) {
            // What Qt's scaling keeps besides the pixels.
            shrunk.setDevicePixelRatio(image.devicePixelRatio());
            shrunk.setColorSpace(image.colorSpace());
            for (const QString& key : image.textKeys())
                shrunk.setText(key, image.text(key));
            return shrunk;
        }
    }
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

std::shared_ptr<Picture> Picture::Shrunk(int width, int height) const {
    if (width < 1 || height < 1)
        NewImage(width, height, mData->image.format()); // raises the PictureError of a bad size
    auto data = std::make_shared<Data>();
    data->image = ScaledImage(mData->image, width, height);
    if (data->image.isNull())
        throw PictureError("Not enough memory for a picture of " + std::to_string(width) + " x " +
                           std::to_string(height));
    SetPictureResolution(data->image);
    auto shrunk = FromData(std::move(data), mDepth);
    if (mMask)
        shrunk->mMask = mMask->Shrunk(width, height);
    return shrunk;
}

bool Picture::Save(const FolderItem& file, FileFormat format, int quality) const {
    QSaveFile out(QString::fromStdString(file.NativePathText()));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!WriteImage(ImageForFile(*this, format), out, format, quality)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::vector<std::uint8_t> Picture::Encode(FileFormat format, int quality) const {
    const QImage image = ImageForFile(*this, format);
    if (format == FileFormat::JPEG)
        if (auto jpeg = EncodeOpaqueJpeg(image, quality))
            return std::move(*jpeg);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteImage(image, buffer, format, quality))
        return {};
    return {bytes.begin(), bytes.end()};
}

} // namespace platform
