#include "album/wizard/WizardSize.h"

#include "core/types/TextCompare.h"
#include "platform/Numbers.h"

WizardSize::WizardSize(double width, double height, int dpi, std::string units)
    : Width(width), Height(height), DPI(dpi),
      Units(EqualsIgnoringCase(units, "MM") ? std::string("Millimeters") : std::move(units)) {}

bool WizardSize::HasOwnUnits() const {
    return !EqualsIgnoringCase(Units, kNoUnits);
}

void WizardSize::SetDPI(double value) {
    DPI = platform::TruncateToInt32(value);
}
