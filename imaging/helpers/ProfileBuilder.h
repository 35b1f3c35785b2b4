#pragma once
// The RGB working profiles the program ships, made from their published definitions (white
// point, primaries, tone curve) with the colour management library. The build writes them into
// the resources folder; the program reads them from there.
#include <string>

namespace ImageHelper {

inline constexpr char kSRGBProfileFileName[] = "sRGB IEC61966-2.1.icc";
inline constexpr char kAdobeRGBProfileFileName[] = "AdobeRGB1998.icc";

// The profile file's bytes; empty when it cannot be made.
std::string BuildSRGBProfile();
std::string BuildAdobeRGBProfile();

} // namespace ImageHelper
