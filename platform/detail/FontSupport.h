#pragma once
// Inside platform/ only: the Qt font for the program's font settings.
#include <QFont>

#include <string>

namespace platform {

QFont MakeFont(const std::string& name, double size, bool bold, bool italic, bool underline);

} // namespace platform
