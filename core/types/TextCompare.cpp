#include "core/types/TextCompare.h"

#include <algorithm>
#include <cctype>

#include <string>

namespace {
bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The base letters of U+00C0 to U+00FF, one per code point ('*' for the two signs among them).
constexpr std::string_view kLatin1Letters = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
                                            "aaaaaaaceeeeiiiidnooooo*ouuuuyty";
// The base letters of U+0100 to U+017F.
constexpr std::string_view kLatinExtendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"
    "lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(kLatin1Letters.size() == 0x40 && kLatinExtendedA.size() == 0x80);

// The next code point of UTF-8 text from `at`, which it moves past it; a byte that starts no
// valid sequence stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    const int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (more == 0 || at + static_cast<std::size_t>(more) > text.size())
        return byte;
    char32_t code = byte & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return byte;
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(more);
    return code;
}

// The text as the natural order compares it: lower-case letters without accents; every other
// character as its code point.
std::u32string DictionaryKey(std::string_view text) {
    std::u32string key;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = NextCodePoint(text, at);
        if (code < 0x80) {
            key += static_cast<char32_t>(std::tolower(static_cast<int>(code)));
        } else if (code == 0xC6 || code == 0xE6) {
            key += U"ae";
        } else if (code == 0xDF) {
            key += U"ss";
        } else if (code == 0xDE || code == 0xFE) {
            key += U"th";
        } else if (code == 0x132 || code == 0x133) {
            key += U"ij";
        } else if (code == 0x152 || code == 0x153) {
            key += U"oe";
        } else if (code >= 0xC0 && code <= 0xFF && kLatin1Letters[code - 0xC0] != '*') {
            key += static_cast<char32_t>(kLatin1Letters[code - 0xC0]);
        } else if (code >= 0x100 && code <= 0x17F) {
            key += static_cast<char32_t>(kLatinExtendedA[code - 0x100]);
        } else {
            key += code;
        }
    }
    return key;
}
} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameLetter);
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view needle) {
    const auto found = std::search(text.begin(), text.end(), needle.begin(), needle.end(), SameLetter);
    return found == text.end() && !needle.empty() ? std::string_view::npos
                                                  : static_cast<std::size_t>(found - text.begin());
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int left = std::tolower(static_cast<unsigned char>(a[i]));
        const int right = std::tolower(static_cast<unsigned char>(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareInNaturalOrder(std::string_view a, std::string_view b) {
    const auto left = DictionaryKey(a);
    const auto right = DictionaryKey(b);
    const auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (!isDigit(left[i]) || !isDigit(right[j])) {
            if (left[i] != right[j])
                return left[i] < right[j] ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        // A number against a number: by value, however many digits either has, so leading
        // zeros are skipped and the longer of what remains is the larger.
        while (i < left.size() && left[i] == U'0')
            ++i;
        while (j < right.size() && right[j] == U'0')
            ++j;
        std::size_t leftEnd = i;
        std::size_t rightEnd = j;
        while (leftEnd < left.size() && isDigit(left[leftEnd]))
            ++leftEnd;
        while (rightEnd < right.size() && isDigit(right[rightEnd]))
            ++rightEnd;
        if (leftEnd - i != rightEnd - j)
            return leftEnd - i < rightEnd - j ? -1 : 1;
        for (; i < leftEnd; ++i, ++j)
            if (left[i] != right[j])
                return left[i] < right[j] ? -1 : 1;
    }
    if (i < left.size() || j < right.size())
        return i < left.size() ? 1 : -1;
    // Equal so far ("IMG_02" and "img_2"): the keys, then the letter case and bytes, tell them
    // apart, so that no two different texts are equal.
    if (left != right)
        return left < right ? -1 : 1;
    if (const int byCase = a.compare(b); byCase != 0)
        return byCase < 0 ? -1 : 1;
    return 0;
}
