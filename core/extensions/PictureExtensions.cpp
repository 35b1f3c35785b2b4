#include "core/extensions/PictureExtensions.h"

#include "platform/Numbers.h"
#include "core/types/FException.h"
#include "platform/Graphics.h"
#include "platform/PictureEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Extensions {
namespace {

platform::Picture& Required(const PicturePtr& picture, const char* operation) {
    if (!picture)
        throw FException(std::string(operation) + " needs a picture");
    return *picture;
}

// Source colour without its opacity, for pictures that carry transparency in a mask.
PicturePtr OpaqueColours(const platform::Picture& source) {
    auto colours = platform::Picture::Create(source.Width(), source.Height(), 32);
    if (!colours->CopyPixelsFrom(source, 0, 0, 0, 0, source.Width(), source.Height()))
        colours->Graphics()->DrawPicture(source, 0, 0);
    return colours;
}

PicturePtr OpaqueMask(const platform::Picture& picture) {
    auto mask = platform::Picture::Create(picture.Width(), picture.Height(), 32);
    auto graphics = mask->Graphics();
    graphics->SetForeColor(platform::kBlack);
    graphics->FillRect(0, 0, mask->Width(), mask->Height());
    return mask;
}

} // namespace

PicturePtr CopyPicture(const PicturePtr& picture) {
    const auto& source = Required(picture, "CopyPicture");
    auto copy = platform::Picture::Create(source.Width(), source.Height());
    copy->Graphics()->DrawPicture(source, 0, 0);
    return copy;
}

PicturePtr Scale(const PicturePtr& picture, double factor) {
    const auto& source = Required(picture, "Scale");
    const int width = platform::TruncateToInt32(factor * source.Width());
    const int height = platform::TruncateToInt32(factor * source.Height());
    if (width < 1 || height < 1)
        return nullptr;
    auto scaled = platform::Picture::Create(width, height);
    scaled->Graphics()->DrawPicture(source, 0, 0, width, height, 0, 0, source.Width(), source.Height());
    return scaled;
}

PicturePtr ShrinkToFit(const PicturePtr& picture, int maxWidth, int maxHeight) {
    const auto& source = Required(picture, "ShrinkToFit");
    const double factor = std::min(static_cast<double>(maxHeight) / source.Height(),
                                   static_cast<double>(maxWidth) / source.Width());
    return factor < 1 ? Scale(picture, factor) : picture;
}

PicturePtr OpenScaled(const platform::FolderItem& file, int maxWidth, int maxHeight) {
    try {
        auto source = platform::Picture::Open(file);
        if (!source)
            return nullptr;
        const double factor = std::min(static_cast<double>(maxHeight) / source->Height(),
                                       static_cast<double>(maxWidth) / source->Width());
        const int width = platform::TruncateToInt32(source->Width() * factor);
        const int height = platform::TruncateToInt32(factor * source->Height());
        auto scaled = platform::Picture::Create(width, height);
        scaled->Graphics()->DrawPicture(*source, 0, 0, width, height, 0, 0, source->Width(),
                                        source->Height());
        return scaled;
    } catch (const platform::PictureError&) {
        return nullptr;
    }
}

PicturePtr CopyWithMask(const PicturePtr& picture) {
    const auto& source = Required(picture, "CopyWithMask");
    auto copy = OpaqueColours(source);
    if (auto mask = source.CopyMask())
        copy->SetMask(std::move(mask));
    return copy;
}

void SetOpacity(const PicturePtr& picture, double fraction) {
    auto& target = Required(picture, "SetOpacity");
    // White as transparent as the fraction is opaque: laid over the mask, it lightens every mask
    // pixel so that the pixel's opacity is multiplied by the fraction.
    const int transparency = std::clamp(platform::TruncateToInt32(fraction * 255), 0, 255);
    auto mask = target.CopyMask();
    if (!mask)
        mask = OpaqueMask(target);
    auto graphics = mask->Graphics();
    graphics->SetForeColor(platform::RGB(255, 255, 255, transparency));
    graphics->FillRect(0, 0, mask->Width(), mask->Height());
    target.ApplyMask(*mask);
}

PicturePtr Rotate(const PicturePtr& picture, double degrees) {
    const auto& source = Required(picture, "Rotate");
    // Only whole turns leave the picture as it is; a fraction of a degree still turns it.
    if (!std::isfinite(degrees) || std::fmod(degrees, 360.0) == 0)
        return picture;
    constexpr platform::Colour kTransparentWhite = 0xFFFFFFFF;
    auto mask = platform::EnsurePictureCompatible(source.CopyMask());
    if (!mask)
        mask = OpaqueMask(source);
    auto turned = platform::RotatePicture(OpaqueColours(source), degrees, kTransparentWhite);
    auto turnedMask = platform::RotatePicture(mask, degrees, kTransparentWhite);
    turned->ApplyMask(*turnedMask);
    return source.HasAlphaChannel() ? CopyPicture(turned) : turned;
}

std::string ToHex(platform::Colour colour) {
    char text[7];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    return text;
}

} // namespace Extensions
