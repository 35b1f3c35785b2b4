#include "imaging/helpers/ColorProfiles.h"

#include "core/log/AppLog.h"
#include "imaging/helpers/ProfileBuilder.h"
#include "platform/ResourcesFolder.h"

#include <fstream>
#include <iterator>

std::string ReadShippedProfile(const char* name, std::string (*build)()) {
    std::string bytes;
    if (const auto folder = platform::ResourcesFolder()) {
        std::ifstream in(folder->NativePath() / name, std::ios::binary);
        if (in)
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!bytes.empty())
        return bytes;
    AppLog::Error(nullptr, std::string("The colour profile \"") + name +
                               "\" is missing from the resources folder; using a built copy.");
    bytes = build();
    if (bytes.empty())
        AppLog::Error(nullptr, std::string("The colour profile \"") + name + "\" could not be made.");
    return bytes;
}

const std::string& SRGBProfile() {
    static const std::string profile =
        ReadShippedProfile(ImageHelper::kSRGBProfileFileName, ImageHelper::BuildSRGBProfile);
    return profile;
}

const std::string& AdobeRGBProfile() {
    static const std::string profile =
        ReadShippedProfile(ImageHelper::kAdobeRGBProfileFileName, ImageHelper::BuildAdobeRGBProfile);
    return profile;
}
