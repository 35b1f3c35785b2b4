#include "platform/Fonts.h"

#include "platform/detail/FontSupport.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace platform {
namespace {

bool IsSystemName(const std::string& name) {
    return name.empty() || QString::fromStdString(name).compare(kSystemFontName, Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<std::string> InstalledFonts() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

bool FontInstalled(const std::string& name) {
    if (IsSystemName(name))
        return true;
    const QString wanted = QString::fromStdString(name);
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::string InterfaceFontFamily() {
    return QGuiApplication::font().family().toStdString();
}

std::optional<std::string> AddFontFile(const std::filesystem::path& file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    if (id < 0)
        return std::nullopt;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return std::nullopt;
    return families.front().toStdString();
}

QFont MakeFont(const std::string& name, double size, bool bold, bool italic, bool underline) {
    QFont font = QGuiApplication::font();
    if (!IsSystemName(name))
        font.setFamily(QString::fromStdString(name));
    font.setPointSizeF(size > 0 ? size : kDefaultTextSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace platform
