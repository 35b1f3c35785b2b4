#pragma once
// Values written into the text of the built-in scripts. Only the program's own constant data
// goes through here; values from outside are always bound.
#include <string>

namespace SqlText {

// The text as an SQL string literal, single quotes inside doubled.
std::string Quoted(const std::string& text);
// The shortest decimal text that reads back as the same number ("11", "9.975", "4.9875").
std::string Decimal(double value);

} // namespace SqlText
