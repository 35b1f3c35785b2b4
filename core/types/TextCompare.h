#pragma once
// Text comparisons that ignore letter case, where the program treats names and captions as the
// same whatever their case (identifiers always compare exactly).
#include <string>
#include <string_view>

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Position of `needle` in `text` ignoring case, or std::string_view::npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle);

// The text with its ASCII letters in lower case, for keys that must not depend on letter case.
std::string LowerCased(std::string_view text);
