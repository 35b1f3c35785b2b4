// Colour conversion with an embedded profile taken from a file: any bytes as the picture's own
// profile, and as the profile to convert into.
#include "FuzzSupport.h"

#include "core/types/FException.h"
#include "imaging/helpers/ColorConversion.h"

#include <string>

namespace {

std::shared_ptr<platform::Picture> Gradient() {
    auto picture = platform::Picture::Create(8, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            picture->SetPixel(x, y, static_cast<platform::Colour>((x * 32) << 16 | (y * 64) << 8 | 0x40));
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const std::string profile(reinterpret_cast<const char*>(data), size);
    const auto& working = ImageHelper::DefaultProfileData();
    FUZZ_CHECK(!working.empty());
    const auto picture = Gradient();
    for (const bool fromFile : {true, false}) {
        try {
            const auto converted = fromFile ? ImageHelper::ConvertColorProfile(picture, profile, working)
                                            : ImageHelper::ConvertColorProfile(picture, working, profile);
            FUZZ_CHECK(converted != nullptr);
            FUZZ_CHECK(converted->Width() == picture->Width() && converted->Height() == picture->Height());
        } catch (const FException&) {
            // Not a profile, or not one pictures can be in: the conversion is refused.
        }
    }
    // The transforms of this input's profile go with it.
    ImageHelper::ForgetTransforms();
    return 0;
}
