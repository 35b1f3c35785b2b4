#pragma once
// The font families installed on this computer.
#include <string>
#include <vector>

namespace platform {

// The name the platform's system font goes by.
inline constexpr const char* kSystemFontName = "System";

// Every installed family name, in the platform's order. Needs the application object.
std::vector<std::string> InstalledFontNames();

} // namespace platform
