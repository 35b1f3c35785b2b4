// Colour conversion with a profile taken from a file: any bytes as the picture's own profile (as a
// photograph embeds it) and as the profile to convert into (as an export is given it). Each is
// first asked about, as the import asks about an embedded profile before it keeps it; a profile
// found usable then converts the picture, and one found unusable is not used. A refusal raises an
// exception whose making captures and names the call stack, which would take most of an input's
// time while the question reaches the same profile reading and transform making.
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
    if (ImageHelper::SameOrMissingProfiles(profile, working))
        return 0;
    const auto picture = Gradient();
    for (const bool fromFile : {true, false}) {
        const std::string& from = fromFile ? profile : working;
        const std::string& into = fromFile ? working : profile;
        if (!ImageHelper::ConversionProblem(from, into).empty())
            continue;
        std::shared_ptr<platform::Picture> converted;
        bool refused = false;
        try {
            converted = ImageHelper::ConvertColorProfile(picture, from, into);
        } catch (const FException&) {
            refused = true;
        }
        // A pair the question found usable converts.
        FUZZ_CHECK(!refused && converted != nullptr);
        FUZZ_CHECK(converted->Width() == picture->Width() && converted->Height() == picture->Height());
    }
    // The transforms of this input's profile go with it.
    ImageHelper::ForgetTransforms();
    return 0;
}
