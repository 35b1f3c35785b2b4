#pragma once
// Captions of the image browser's panels shown in capitals (category names, count badges).
#include <algorithm>
#include <cctype>
#include <string>

namespace BrowserText {

// Letters of the basic Latin alphabet in capitals; every other byte (accented letters in UTF-8
// among them) as it is.
inline std::string UpperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace BrowserText
