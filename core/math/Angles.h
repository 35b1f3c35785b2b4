#pragma once

namespace Math {

// The value of pi the program converts angles with; stored angles were made with it.
inline constexpr double kPi = 3.14159265359;

} // namespace Math
