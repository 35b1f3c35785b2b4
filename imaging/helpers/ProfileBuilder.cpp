#include "imaging/helpers/ProfileBuilder.h"

#include <lcms2.h>

namespace ImageHelper {

namespace {

constexpr cmsCIExyY kD65{0.3127, 0.3290, 1.0};

std::string Serialise(cmsHPROFILE profile, const char* description) {
    if (!profile)
        return {};
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    if (text) {
        cmsMLUsetASCII(text, "en", "US", description);
        cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
        cmsMLUsetASCII(text, "en", "US", "No copyright, use freely");
        cmsWriteTag(profile, cmsSigCopyrightTag, text);
        cmsMLUfree(text);
    }
    cmsSetProfileVersion(profile, 2.1);
    std::string bytes;
    cmsUInt32Number size = 0;
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(size);
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    return bytes;
}

std::string Build(const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve, const char* description) {
    if (!curve)
        return {};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&kD65, &primaries, curves);
    cmsFreeToneCurve(curve);
    return Serialise(profile, description);
}

} // namespace

std::string BuildSRGBProfile() {
    // IEC 61966-2.1: linear below 0.04045, else ((v + 0.055) / 1.055)^2.4.
    const cmsFloat64Number parameters[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    const cmsCIExyYTRIPLE primaries{{0.6400, 0.3300, 1.0}, {0.3000, 0.6000, 1.0}, {0.1500, 0.0600, 1.0}};
    return Build(primaries, cmsBuildParametricToneCurve(nullptr, 4, parameters), "sRGB IEC61966-2.1");
}

std::string BuildAdobeRGBProfile() {
    // Adobe RGB (1998): gamma 563/256 on the three primaries below, white D65.
    const cmsCIExyYTRIPLE primaries{{0.6400, 0.3300, 1.0}, {0.2100, 0.7100, 1.0}, {0.1500, 0.0600, 1.0}};
    return Build(primaries, cmsBuildGamma(nullptr, 563.0 / 256.0), "Adobe RGB (1998)");
}

} // namespace ImageHelper
