// Pictures from the online service (lab logos, template backgrounds, product pictures) decoded as
// a download is decoded, then written as the program keeps them: as a JPEG, which has no
// transparency, and read back.
#include "FuzzSupport.h"

#include "platform/Picture.h"
#include "platform/PictureHeader.h"

#include <cstdint>
#include <span>

namespace {

// Decoding a genuine picture this large takes the memory and the time it needs, which is no
// fault; the fuzzer keeps to smaller ones, so that it stays fast and inside its memory limit.
// A header that claims more than the program decodes at all still goes to the decoder, which
// refuses it before it takes memory for the pixels.
constexpr std::int64_t kPixelsBudget = 1 << 20;

std::int64_t Pixels(int width, int height) {
    return static_cast<std::int64_t>(width) * height;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto declared = platform::DeclaredPictureSize(bytes);
    if (declared && Pixels(declared->Width, declared->Height) > kPixelsBudget &&
        platform::PictureSizeRefusal(declared->Width, declared->Height).empty())
        return 0;
    const auto picture = platform::Picture::Decode(bytes);
    if (!picture)
        return 0;
    const int width = picture->Width();
    const int height = picture->Height();
    FUZZ_CHECK(width > 0 && height > 0);
    if (Pixels(width, height) > kPixelsBudget)
        return 0;
    const auto jpeg = picture->Encode(platform::Picture::FileFormat::JPEG, 90);
    FUZZ_CHECK(!jpeg.empty());
    const auto written = platform::Picture::Decode(jpeg);
    FUZZ_CHECK(written && written->Width() == width && written->Height() == height);
    FUZZ_CHECK(!written->HasAlphaChannel());
    return 0;
}
