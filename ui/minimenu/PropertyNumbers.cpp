#include "ui/minimenu/PropertyNumbers.h"

#include "ui/widgets/FlatUINumberField.h"

#include <cmath>

namespace PropertyNumbers {

std::string WholeText(double value) {
    if (!std::isfinite(value))
        return "0";
    const double whole = std::round(value);
    // Keeps "-0" out of the field.
    return FlatUINumberField::NumberText(whole == 0 ? 0.0 : whole);
}

std::string DecimalText(double value) {
    if (!std::isfinite(value))
        return "0";
    constexpr double kScale = 1e6;
    const double kept = std::round(value * kScale) / kScale;
    return FlatUINumberField::NumberText(kept == 0 ? 0.0 : kept);
}

double NumberFromText(const std::string& text) {
    return FlatUINumberField::NumberIn(text).value_or(0);
}

} // namespace PropertyNumbers
