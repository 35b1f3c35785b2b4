#pragma once
// How the property items of the drop-down panels show numbers in their fields and read back what
// the user typed. Every item uses these, so the same value reads the same in every panel.
#include <string>

namespace PropertyNumbers {

// The number rounded to a whole number, without grouping or leading zeros ("20", "0", "-3"): the
// fields' "###" and "####" forms.
std::string WholeText(double value);

// The number's decimal text ("2.5", "33"). Values reached from a whole slider position through a
// scale carry floating-point noise (33 x 0.05 / 100 x 2000 is 33.00000000000001); six decimals
// are kept, so such a value shows as the whole number it stands for.
std::string DecimalText(double value);

// The leading number of a typed text ("," read as "."); 0 for a text holding none.
double NumberFromText(const std::string& text);

} // namespace PropertyNumbers
