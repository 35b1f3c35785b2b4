#include "core/extensions/TextExtensions.h"

#include "platform/Encoding.h"

#include <cstdint>

namespace Extensions {

std::string CutAtNul(std::string_view value) {
    return std::string(value.substr(0, value.find('\0')));
}

std::string TrimmedName(std::string_view typed) {
    // U+00A0 in UTF-8; the ASCII blanks are single bytes.
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    // The length of the blank at the front (or the back) of what is left; 0 for none.
    const auto blankAt = [&](bool front) -> std::size_t {
        if (typed.empty())
            return 0;
        if (kBlanks.find(front ? typed.front() : typed.back()) != std::string_view::npos)
            return 1;
        return (front ? typed.starts_with(kNoBreakSpace) : typed.ends_with(kNoBreakSpace))
                   ? kNoBreakSpace.size()
                   : 0;
    };
    while (const auto blank = blankAt(true))
        typed.remove_prefix(blank);
    while (const auto blank = blankAt(false))
        typed.remove_suffix(blank);
    return std::string(typed);
}

std::string FormatCurrency(Currency amount, std::string_view symbol) {
    // Rounded half away from zero from the exact ten-thousandths, so 1.005 becomes 1.01.
    std::int64_t cents = amount.tenThousandths / 100;
    const std::int64_t rest = amount.tenThousandths % 100;
    if (rest >= 50)
        ++cents;
    else if (rest <= -50)
        --cents;
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::uint64_t fraction = magnitude % 100;
    return std::string(symbol) + (negative ? "-" : "") + std::to_string(magnitude / 100) + "." +
           (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

std::string ReplaceFirst(std::string text, std::string_view placeholder, std::string_view value) {
    if (const auto at = text.find(placeholder); at != std::string::npos && !placeholder.empty())
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string EncodeURLComponent(std::string_view text) {
    return platform::EncodeURLComponent(text);
}

std::string ReplaceAll(std::string text, std::string_view token, std::string_view value) {
    if (token.empty())
        return text;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

} // namespace Extensions
