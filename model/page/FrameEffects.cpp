#include "model/page/FrameEffects.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/PictureEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace FrameEffects {

namespace {

struct Rgb {
    int r, g, b;
};

int Clamp255(double v) {
    return std::clamp(platform::TruncateToInt32(v), 0, 255);
}

// Rows hold premultiplied colour on alpha pictures; operations see plain colour.
template <class Operation> void ForEachPixel(platform::Picture& picture, Operation operation) {
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            if (a == 0)
                continue;
            Rgb c{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                  static_cast<int>(p & 0xFF)};
            if (a != 255)
                c = {std::min(255, c.r * 255 / a), std::min(255, c.g * 255 / a),
                     std::min(255, c.b * 255 / a)};
            c = operation(c);
            if (a != 255)
                c = {c.r * a / 255, c.g * a / 255, c.b * a / 255};
            row[x] = (p & 0xFF000000u) | (static_cast<std::uint32_t>(c.r) << 16) |
                     (static_cast<std::uint32_t>(c.g) << 8) | static_cast<std::uint32_t>(c.b);
        }
    }
}

int Luma(const Rgb& c) {
    return platform::TruncateToInt32(0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
}

} // namespace

void GrayscaleEffect(platform::Picture& picture, int kind) {
    ForEachPixel(picture, [kind](Rgb c) {
        int grey = 0;
        switch (kind) {
        case 0:
            grey = Luma(c);
            break;
        case 1:
            grey = platform::TruncateToInt32(0.2125 * c.r + 0.7154 * c.g + 0.0721 * c.b);
            break;
        case 2:
            grey = (c.r + c.g + c.b) / 3;
            break;
        default:
            grey = (3 * c.r + 4 * c.g + 2 * c.b) / 9;
            break;
        }
        grey = std::clamp(grey, 0, 255);
        return Rgb{grey, grey, grey};
    });
}

void SepiaEffect(platform::Picture& picture, double strength) {
    ForEachPixel(picture, [strength](Rgb c) {
        const int y = Luma(c);
        return Rgb{Clamp255(y + 0.956 * strength), Clamp255(y - 0.272 * strength),
                   Clamp255(y - 1.105 * strength)};
    });
}

void ContrastEffect(platform::Picture& picture, int amount) {
    if (amount < -100 || amount > 100)
        return;
    const double k = std::pow((amount + 100) / 100.0, 2);
    ForEachPixel(picture, [k](Rgb c) {
        return Rgb{Clamp255((c.r - 128) * k + 128), Clamp255((c.g - 128) * k + 128),
                   Clamp255((c.b - 128) * k + 128)};
    });
}

void HorizontalFlipEffect(platform::Picture& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = picture.Row(y);
        std::reverse(row, row + picture.Width());
    }
    if (const auto mask = picture.Mask())
        HorizontalFlipEffect(*mask);
}

void SetOpacity(platform::Picture& picture, int level) {
    level = std::clamp(level, 0, 255);
    if (!picture.HasAlphaChannel())
        return;
    const auto alpha = static_cast<std::uint32_t>(level);
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Rows are premultiplied: back to plain colour, then down to the new opacity.
            const auto channel = [&](int shift) {
                const std::uint32_t c = (p >> shift) & 0xFF;
                const std::uint32_t plain = a == 0 ? 0 : std::min<std::uint32_t>(255, c * 255 / a);
                return (plain * alpha / 255) << shift;
            };
            row[x] = (alpha << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

std::shared_ptr<platform::Picture> TiltAndCrop(const std::shared_ptr<platform::Picture>& picture,
                                               double degrees) {
    const double w = picture->Width();
    const double h = picture->Height();
    const double radians = std::abs(std::fmod(degrees, 180.0)) * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(radians));
    const double s = std::abs(std::sin(radians));
    // The largest k with the k-scaled upright rectangle's corners inside the turned one.
    const double k = std::min(w / (w * c + h * s), h / (w * s + h * c));
    const int cropWidth = std::max(1, platform::TruncateToInt32(w * k));
    const int cropHeight = std::max(1, platform::TruncateToInt32(h * k));

    const auto turned = platform::RotatePicture(picture, degrees, 0xFF000000u);
    auto cropped = platform::Picture::Create(cropWidth, cropHeight);
    const int left = (turned->Width() - cropWidth) / 2;
    const int top = (turned->Height() - cropHeight) / 2;
    cropped->Graphics()->DrawPicture(*turned, 0, 0, cropWidth, cropHeight, left, top, cropWidth, cropHeight);
    return cropped;
}

} // namespace FrameEffects
