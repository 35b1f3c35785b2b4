#pragma once
// The font families installed on this computer.
#include <string>
#include <vector>

namespace platform {

// Every installed family name, in the platform's order. Needs the application object.
std::vector<std::string> InstalledFontNames();

} // namespace platform
