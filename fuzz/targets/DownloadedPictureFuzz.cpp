// Pictures from the online service (lab logos, template backgrounds, product pictures) decoded as
// a download is decoded, then written as the program keeps them: as a JPEG, which has no
// transparency, and read back.
#include "FuzzSupport.h"

#include "platform/Picture.h"

#include <cstdint>
#include <span>

namespace {

// Decoding a genuine picture this large takes the memory it needs, which is no fault; the fuzzer
// keeps to smaller ones so that it stays fast and inside its memory limit.
constexpr std::int64_t kWrittenPixelsBudget = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const auto picture = platform::Picture::Decode(std::span<const std::uint8_t>(data, size));
    if (!picture)
        return 0;
    const int width = picture->Width();
    const int height = picture->Height();
    FUZZ_CHECK(width > 0 && height > 0);
    if (static_cast<std::int64_t>(width) * height > kWrittenPixelsBudget)
        return 0;
    const auto jpeg = picture->Encode(platform::Picture::FileFormat::JPEG, 90);
    FUZZ_CHECK(!jpeg.empty());
    const auto written = platform::Picture::Decode(jpeg);
    FUZZ_CHECK(written && written->Width() == width && written->Height() == height);
    FUZZ_CHECK(!written->HasAlphaChannel());
    return 0;
}
