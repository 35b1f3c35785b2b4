#pragma once
// One print size as the user types it into a row of the wizard's custom size fields: width and
// height in Units at DPI. The row's number fields write into it on every edit, so it always holds
// what the row shows.
//
// Two markers say what a row leaves out: a DPI of kNoDPI gives the row no resolution field, and
// the units kNoUnits give it no units popup; such a size shares the units and resolution of the
// row it is linked to (the single page of a spread).
#include <string>

class WizardSize {
public:
    static constexpr int kNoDPI = -1;
    inline static constexpr const char* kNoUnits = "NIL";

    WizardSize() = default;
    // Units "MM" are kept as "Millimeters".
    WizardSize(double width, double height, int dpi, std::string units);

    // Whether the row of this size gets a resolution field, and a units popup.
    bool HasOwnDPI() const { return DPI != kNoDPI; }
    bool HasOwnUnits() const;

    void SetWidth(double value) { Width = value; }
    void SetHeight(double value) { Height = value; }
    // The fraction dropped; a value beyond the range of an int is held at its end, so a huge typed
    // resolution stays huge (and is refused as too large by the step that checks it).
    void SetDPI(double value);
    void SetUnits(std::string units) { Units = std::move(units); }

    double Width = 0;
    double Height = 0;
    int DPI = 0;
    // "Inches", "Millimeters" or "Pixels"; kNoUnits; anything else while none has been chosen.
    std::string Units;
};
