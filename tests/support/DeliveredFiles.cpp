#include "DeliveredFiles.h"

#include "core/types/FException.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/JPEGSegments.h"
#include "imaging/helpers/ProfileDescription.h"
#include "platform/Encoding.h"
#include "platform/FolderItem.h"
#include "support/TempHome.h"
#include "support/media/PngFiles.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace testsupport {

namespace {

bool IsJpeg(const std::string& bytes) {
    return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

bool IsPng(const std::string& bytes) {
    return bytes.rfind("\x89PNG\r\n\x1A\n", 0) == 0;
}

int Dpi(int density, int unit) {
    if (unit == 1)
        return density;
    if (unit == 2) // dots per centimetre
        return static_cast<int>(std::lround(density * 2.54));
    return 0;
}

// The density of the JFIF segment, which is what a lab's software reads.
void ReadJfifDensity(const std::string& bytes, DeliveredFile& file) {
    const auto segments = ImageHelper::ReadJPEGSegments(bytes);
    if (!segments)
        return;
    for (const auto& segment : *segments) {
        const auto body = segment.Body;
        if (segment.Marker != ImageHelper::kJPEGMarkerAPP0 || body.size() < 12 ||
            body.substr(0, 5) != std::string_view("JFIF\0", 5))
            continue;
        const auto byte = [&](std::size_t at) {
            return static_cast<int>(static_cast<unsigned char>(body[at]));
        };
        const int unit = byte(7);
        file.xDpi = Dpi(byte(8) << 8 | byte(9), unit);
        file.yDpi = Dpi(byte(10) << 8 | byte(11), unit);
        return;
    }
}

// The picture's pixels at the size as 0xRRGGBB over white, shrunk (or enlarged) to it.
std::vector<std::uint32_t> OnWhiteAt(const platform::Picture& picture, platform::Size size) {
    const auto shrunk = picture.Shrunk(size.Width, size.Height);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size.Width) * size.Height);
    for (int y = 0; y < size.Height; ++y) {
        const std::uint32_t* row = shrunk->Row(y);
        for (int x = 0; x < size.Width; ++x) {
            // Premultiplied 0xAARRGGBB: over white each channel gains what the alpha leaves.
            const std::uint32_t p = row[x];
            const std::uint32_t clear = 255 - (p >> 24);
            std::uint32_t rgb = 0;
            for (const int shift : {0, 8, 16})
                rgb |= std::min<std::uint32_t>(255, ((p >> shift) & 0xFF) + clear) << shift;
            pixels.push_back(rgb);
        }
    }
    return pixels;
}

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (const int shift : {0, 8, 16})
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

std::string Percent(int from, int to, int of) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d%%", from * 100 / std::max(1, of), to * 100 / std::max(1, of));
    return text;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::shared_ptr<platform::Picture> DeliveredFile::InSRGB() const {
    return ImageHelper::ConvertColorProfile(picture, iccProfile, ImageHelper::DefaultProfileData());
}

std::optional<DeliveredFile> ParseDeliveredFile(const std::string& content, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<DeliveredFile> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    DeliveredFile file;
    std::string decoded;
    const std::string* bytes = &content;
    if (!IsJpeg(content) && !IsPng(content)) {
        auto text = platform::DecodeBase64(content);
        if (!text || (!IsJpeg(*text) && !IsPng(*text)))
            return fail("neither a JPEG nor a PNG file, nor the Base64 text of one");
        decoded = std::move(*text);
        bytes = &decoded;
        file.base64 = true;
    }
    if (IsJpeg(*bytes)) {
        file.format = DeliveredFile::Format::JPEG;
        std::string why;
        const auto header = ImageHelper::ParseJPEGHeader(*bytes, &why);
        if (!header)
            return fail("the JPEG header cannot be read: " + why);
        file.iccProfile = header->ProfileData;
        file.orientation = header->Orientation;
        ReadJfifDensity(*bytes, file);
    } else {
        file.format = DeliveredFile::Format::PNG;
        const auto png = ReadPng(*bytes);
        if (!png)
            return fail("the PNG file cannot be read");
        file.iccProfile = png->iccProfile;
        file.xDpi = png->XDpi();
        file.yDpi = png->YDpi();
    }
    file.profileDescription = ProfileDescription(file.iccProfile);
    file.picture = platform::Picture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!file.picture)
        return fail("the picture cannot be decoded");
    file.width = file.picture->Width();
    file.height = file.picture->Height();
    return file;
}

std::optional<DeliveredFile> ReadDeliveredFile(const std::filesystem::path& path, std::string* error) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) {
        if (error)
            *error = "no file " + path.string();
        return std::nullopt;
    }
    return ParseDeliveredFile(ReadFile(path), error);
}

std::string PictureDifference::Describe() const {
    return "mean " + Number(mean) + ", worst tile " + Number(worstTile) + " at " +
           Percent(worstTileArea.Left, worstTileArea.Right(), compared.Width) + " across, " +
           Percent(worstTileArea.Top, worstTileArea.Bottom(), compared.Height) + " down (of " +
           std::to_string(compared.Width) + " x " + std::to_string(compared.Height) + ")";
}

PictureDifference ComparePictures(const platform::Picture& delivered, const platform::Picture& expected,
                                  const PictureTolerance& tolerance) {
    PictureDifference difference;
    const double expectedShape = static_cast<double>(expected.Width()) / expected.Height();
    const double deliveredShape = static_cast<double>(delivered.Width()) / delivered.Height();
    difference.shape = std::abs(deliveredShape - expectedShape) / expectedShape;
    // The common size: the expected picture's proportions, no larger than either picture.
    const int longest = std::min({tolerance.comparedSide, std::max(expected.Width(), expected.Height()),
                                  std::max(delivered.Width(), delivered.Height())});
    const double scale = static_cast<double>(longest) / std::max(expected.Width(), expected.Height());
    const platform::Size size{std::max(1, static_cast<int>(std::lround(expected.Width() * scale))),
                              std::max(1, static_cast<int>(std::lround(expected.Height() * scale)))};
    difference.compared = size;
    const auto a = OnWhiteAt(delivered, size);
    const auto b = OnWhiteAt(expected, size);
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += ChannelDifference(a[i], b[i]);
    difference.mean = total / (3.0 * static_cast<double>(a.size()));
    const int side = std::max(1, tolerance.tileSide);
    for (int top = 0; top < size.Height; top += side)
        for (int left = 0; left < size.Width; left += side) {
            const platform::Rect tile{left, top, std::min(side, size.Width - left),
                                      std::min(side, size.Height - top)};
            double sum = 0;
            for (int y = tile.Top; y < tile.Bottom(); ++y)
                for (int x = tile.Left; x < tile.Right(); ++x) {
                    const auto at = static_cast<std::size_t>(y) * size.Width + x;
                    sum += ChannelDifference(a[at], b[at]);
                }
            const double mean = sum / (3.0 * tile.Width * tile.Height);
            if (mean > difference.worstTile) {
                difference.worstTile = mean;
                difference.worstTileArea = tile;
            }
        }
    return difference;
}

testing::AssertionResult ShowsTheSame(const platform::Picture& delivered, const platform::Picture& expected,
                                      const PictureTolerance& tolerance) {
    const auto difference = ComparePictures(delivered, expected, tolerance);
    std::string failures;
    if (difference.shape > tolerance.shape)
        failures += "its shape is " + std::to_string(delivered.Width()) + " x " +
                    std::to_string(delivered.Height()) + ", the expected picture's " +
                    std::to_string(expected.Width()) + " x " + std::to_string(expected.Height()) + "; ";
    if (difference.mean > tolerance.mean || difference.worstTile > tolerance.tile)
        failures += "it shows something else: ";
    if (failures.empty())
        return testing::AssertionSuccess() << difference.Describe();
    if (const char* folder = std::getenv("ORVIX_COMPARED_PICTURES"); folder && *folder) {
        static std::atomic<int> failed{0};
        const auto stem = std::filesystem::path(folder) / std::to_string(++failed);
        std::filesystem::create_directories(folder);
        delivered.Shrunk(difference.compared.Width, difference.compared.Height)
            ->Save(platform::FolderItem(stem.string() + "-delivered.png"),
                   platform::Picture::FileFormat::PNG);
        expected.Shrunk(difference.compared.Width, difference.compared.Height)
            ->Save(platform::FolderItem(stem.string() + "-expected.png"), platform::Picture::FileFormat::PNG);
        failures += "(kept as " + stem.string() + "-*.png) ";
    }
    return testing::AssertionFailure()
           << failures << difference.Describe() << " (tolerance mean " << Number(tolerance.mean) << ", tile "
           << Number(tolerance.tile) << ")";
}

testing::AssertionResult Delivers(const DeliveredFile& file, const ExpectedDelivery& expected) {
    std::vector<std::string> failures;
    std::string compared;
    if ((expected.size.Width > 0 || expected.size.Height > 0) &&
        (file.width != expected.size.Width || file.height != expected.size.Height))
        failures.push_back("it is " + std::to_string(file.width) + " x " + std::to_string(file.height) +
                           " pixels, not " + std::to_string(expected.size.Width) + " x " +
                           std::to_string(expected.size.Height));
    if (expected.dpi > 0 && (file.xDpi != expected.dpi || file.yDpi != expected.dpi))
        failures.push_back("it declares " + std::to_string(file.xDpi) + " x " + std::to_string(file.yDpi) +
                           " dots per inch, not " + std::to_string(expected.dpi));
    if (expected.profile) {
        if (file.iccProfile.empty())
            failures.push_back("it carries no colour profile");
        else if (file.profileDescription.find(*expected.profile) == std::string::npos)
            failures.push_back("its colour profile is \"" + file.profileDescription + "\", not " +
                               *expected.profile);
    }
    if (expected.upright && file.orientation != 1)
        failures.push_back("it leaves a turn to the viewer (EXIF orientation " +
                           std::to_string(file.orientation) + ")");
    if (expected.shows) {
        std::shared_ptr<platform::Picture> shown;
        try {
            shown = file.InSRGB();
            if (expected.area)
                shown = Cropped(*shown, *expected.area);
        } catch (const FException& e) {
            failures.push_back(std::string("its colours cannot be read from its profile: ") + e.what());
        } catch (const platform::PictureError&) {
            failures.push_back("the part that should show the picture lies outside it");
        }
        if (shown) {
            const auto same = ShowsTheSame(*shown, *expected.shows, expected.tolerance);
            if (!same)
                failures.push_back(same.message());
            else
                compared = same.message();
        }
    }
    if (failures.empty())
        return testing::AssertionSuccess() << compared;
    auto result = testing::AssertionFailure();
    for (std::size_t i = 0; i < failures.size(); ++i)
        result << (i == 0 ? "" : "; ") << failures[i];
    return result;
}

testing::AssertionResult DeliveredFileShows(const std::filesystem::path& path,
                                            const ExpectedDelivery& expected) {
    std::string why;
    const auto file = ReadDeliveredFile(path, &why);
    if (!file)
        return testing::AssertionFailure() << path.filename().string() << ": " << why;
    auto result = Delivers(*file, expected);
    if (!result)
        return testing::AssertionFailure() << path.filename().string() << ": " << result.message();
    return result;
}

std::shared_ptr<platform::Picture> Cropped(const platform::Picture& picture, platform::Rect area) {
    const int left = std::max(0, area.Left);
    const int top = std::max(0, area.Top);
    const int right = std::min(picture.Width(), area.Right());
    const int bottom = std::min(picture.Height(), area.Bottom());
    if (right <= left || bottom <= top)
        throw platform::PictureError("the crop lies outside the picture");
    auto crop = platform::Picture::Create(right - left, bottom - top, 32);
    crop->CopyPixelsFrom(picture, 0, 0, left, top, right - left, bottom - top);
    return crop;
}

} // namespace testsupport
