#pragma once
// Menu captions as the desktop shows them. Captions carry names from outside (a project called
// "Smith & Jones"); the desktop would read "&" as the mark of a keyboard mnemonic, so every
// caption is shown as written.
#include <QString>

#include <string>

namespace platform::detail {

inline QString MenuCaption(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace platform::detail
