#pragma once
// Menu captions as the desktop shows them. Captions carry names from outside (a project called
// "Smith & Jones"); the desktop would read "&" as the mark of a keyboard mnemonic, so every
// caption is shown as written, the access letter marked by the program alone.
#include <QString>

#include <cctype>
#include <set>
#include <string>

namespace platform::detail {

inline QString MenuCaption(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The caption with its access letter marked: the item's own letter where the caption holds it,
// else the first letter of a word, else any letter or digit, that no item of its menu took yet
// (`taken`, in lower case, which the letter chosen joins). Without a free one the caption is
// shown unmarked.
inline QString AccessCaption(const std::string& text, char own, std::set<char>& taken) {
    const auto freeAt = [&](std::size_t i) {
        const auto c = static_cast<unsigned char>(text[i]);
        return c < 0x80 && std::isalnum(c) && !taken.contains(static_cast<char>(std::tolower(c)));
    };
    std::size_t chosen = std::string::npos;
    if (own != 0)
        for (std::size_t i = 0; i < text.size() && chosen == std::string::npos; ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) ==
                    std::tolower(static_cast<unsigned char>(own)) &&
                freeAt(i))
                chosen = i;
    for (std::size_t i = 0; i < text.size() && chosen == std::string::npos; ++i)
        if ((i == 0 || text[i - 1] == ' ') && freeAt(i))
            chosen = i;
    for (std::size_t i = 0; i < text.size() && chosen == std::string::npos; ++i)
        if (freeAt(i))
            chosen = i;
    if (chosen == std::string::npos)
        return MenuCaption(text);
    taken.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(text[chosen]))));
    return MenuCaption(text.substr(0, chosen)) + QLatin1Char('&') + MenuCaption(text.substr(chosen));
}

} // namespace platform::detail
