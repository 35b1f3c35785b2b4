#pragma once
// Small operations on texts and amounts.
#include "core/types/Currency.h"

#include <string>
#include <string_view>

namespace Extensions {

// The text before its first NUL character (all of it when there is none), as fixed-size text
// fields from files hold it.
std::string CutAtNul(std::string_view value);

// The symbol followed by the amount with at least one whole digit and exactly two decimals,
// rounded half away from zero at the cent: "$0.50", "$12.50", "$1234.00", "-" before negatives.
std::string FormatCurrency(Currency amount, std::string_view symbol);

// The text with its first `placeholder` ("{0}") replaced by `value`; unchanged without one.
std::string ReplaceFirst(std::string text, std::string_view placeholder, std::string_view value);

// The text as a URL component: every byte other than letters, digits and "-._~" becomes "%XX".
std::string EncodeURLComponent(std::string_view text);

// A name the photographer typed (a project's, an album's, a room's) as the program takes it: the
// blanks before and after it left off (spaces, tabs, line breaks, no-break spaces), which no list
// shows but a folder or file named after it would keep. Empty for a name of blanks alone.
std::string TrimmedName(std::string_view typed);

// The text with every occurrence of `token` ("{0}", "$VERSION") replaced by `value`, as
// messages fill in their placeholders before display; an empty token changes nothing.
std::string ReplaceAll(std::string text, std::string_view token, std::string_view value);

} // namespace Extensions
