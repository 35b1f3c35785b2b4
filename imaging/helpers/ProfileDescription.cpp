#include "imaging/helpers/ProfileDescription.h"

#include <lcms2.h>

#include <memory>
#include <vector>

std::string ProfileDescription(const std::string& profile) {
    if (profile.empty())
        return {};
    const std::unique_ptr<void, decltype(&cmsCloseProfile)> handle(
        cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())),
        &cmsCloseProfile);
    if (!handle)
        return {};
    const auto length = cmsGetProfileInfoASCII(handle.get(), cmsInfoDescription, "en", "US", nullptr, 0);
    if (length == 0)
        return {};
    std::vector<char> text(length);
    cmsGetProfileInfoASCII(handle.get(), cmsInfoDescription, "en", "US", text.data(), length);
    return std::string(text.data());
}
