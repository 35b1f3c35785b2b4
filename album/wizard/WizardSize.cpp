#include "album/wizard/WizardSize.h"

#include "core/types/TextCompare.h"

#include <cmath>
#include <limits>

WizardSize::WizardSize(double width, double height, int dpi, std::string units)
    : Width(width), Height(height), DPI(dpi),
      Units(EqualsIgnoringCase(units, "MM") ? std::string("Millimeters") : std::move(units)) {}

bool WizardSize::HasOwnUnits() const {
    return !EqualsIgnoringCase(Units, kNoUnits);
}

void WizardSize::SetDPI(double value) {
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (std::isnan(value))
        DPI = 0;
    else if (value <= kLowest)
        DPI = std::numeric_limits<int>::min();
    else if (value >= kHighest)
        DPI = std::numeric_limits<int>::max();
    else
        DPI = static_cast<int>(value);
}
