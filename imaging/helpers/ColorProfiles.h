#pragma once
// The colour profiles shipped in the resources folder, as the profile file's bytes.
#include <string>

// "sRGB IEC61966-2.1.icc", read on first use and kept for the run. When the resources folder
// lacks it (a damaged installation), the same profile is built in memory and the lack logged,
// so files are still written with a correct profile. Empty only when neither works.
const std::string& SRGBProfile();
// "AdobeRGB1998.icc", on the same terms.
const std::string& AdobeRGBProfile();

// The bytes of that profile file of the resources folder; when it is missing or empty, the
// profile `build` makes (with the lack logged). What the two accessors above read once.
std::string ReadShippedProfile(const char* name, std::string (*build)());
