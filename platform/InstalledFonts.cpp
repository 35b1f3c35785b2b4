#include "platform/InstalledFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

std::vector<std::string> InstalledFontNames() {
    std::vector<std::string> names;
    const QStringList families = QFontDatabase::families();
    names.reserve(static_cast<std::size_t>(families.size()));
    for (const QString& family : families)
        names.push_back(family.toStdString());
    return names;
}

} // namespace platform
