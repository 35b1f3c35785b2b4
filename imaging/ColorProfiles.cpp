#include "imaging/ColorProfiles.h"

#include "core/log/AppLog.h"

#include <lcms2.h>

namespace {

std::string MakeSRGBProfile() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (!profile)
        return {};
    std::string bytes;
    cmsUInt32Number size = 0;
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(size);
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    if (bytes.empty())
        AppLog::Error(nullptr,
                      "The sRGB colour profile could not be made; files are written without a profile.");
    return bytes;
}

} // namespace

const std::string& SRGBProfile() {
    static const std::string profile = MakeSRGBProfile();
    return profile;
}
