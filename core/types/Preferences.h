#pragma once
#include <cstdint>
#include <string>

// A few user-preference values with their built-in defaults, held by the application object.

struct Preferences {
    double DefaultWhitespaceBuffer = 0.1;
    std::string EditAppPath;
    std::int32_t ProxyImageSize = 0;
    double TouchUIMultiplier = 1.0;
};
