// Pictures from the online service (lab logos, template backgrounds, product pictures) decoded as
// a download is decoded, then written as the program keeps them: as a JPEG, which has no
// transparency, and read back. The run's picture limits are small, so every declared size reaches
// the decoder's own refusal. A decoding holds and does no more than its bytes allow, whatever its
// format and, for a JPEG, its scans.
#include "FuzzSupport.h"
#include "PictureBounds.h"

#include "platform/Picture.h"
#include "platform/PictureHeader.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto declared = platform::DeclaredPictureSize(bytes);
    const auto before = platform::JpegWorkSoFar();
    fuzzsupport::StartHeapPeak();
    const auto picture = platform::Picture::Decode(bytes);
    fuzzsupport::CheckDecodeWithinItsBytes(std::string_view(reinterpret_cast<const char*>(data), size),
                                           before);
    if (!picture)
        return 0;
    const int width = picture->Width();
    const int height = picture->Height();
    FUZZ_CHECK(width > 0 && height > 0);
    // Nothing the limits refuse is decoded.
    FUZZ_CHECK(platform::PictureSizeRefusal(width, height).empty());
    if (declared)
        FUZZ_CHECK(platform::PictureSizeRefusal(declared->Width, declared->Height).empty());
    const auto jpeg = picture->Encode(platform::Picture::FileFormat::JPEG, 90);
    FUZZ_CHECK(!jpeg.empty());
    const auto written = platform::Picture::Decode(jpeg);
    FUZZ_CHECK(written && written->Width() == width && written->Height() == height);
    FUZZ_CHECK(!written->HasAlphaChannel());
    return 0;
}
