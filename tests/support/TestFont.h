#pragma once
// Text tests measure with the font shipped in tests/data, so their numbers do not depend on the
// fonts of the machine. Makes the GUI application object the fonts need.
#include <string>

namespace testsupport {

// The family of the shipped test font, registered on first use.
const std::string& TestFontFamily();

} // namespace testsupport
