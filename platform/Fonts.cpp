#include "platform/Fonts.h"

#include "platform/detail/FontSupport.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

bool IsSystemName(const std::string& name) {
    return name.empty() || QString::fromStdString(name).compare(kSystemFontName, Qt::CaseInsensitive) == 0;
}

// Every draw and measure asks whether its font is installed; the answers are kept until a font is
// added. Pictures are drawn on several threads, hence the lock.
struct InstalledCache {
    std::mutex mutex;
    std::unordered_map<std::string, bool> answers; // by lower-case name
};
InstalledCache& Cache() {
    static InstalledCache cache;
    return cache;
}

bool ScanInstalled(const QString& wanted) {
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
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
    const std::string key = wanted.toLower().toStdString();
    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto [entry, added] = cache.answers.try_emplace(key, false);
    if (added)
        entry->second = ScanInstalled(wanted);
    return entry->second;
}

std::string InterfaceFontFamily() {
    return QGuiApplication::font().family().toStdString();
}

std::optional<std::string> AddFontFile(const std::filesystem::path& file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    if (id < 0)
        return std::nullopt;
    {
        std::lock_guard lock(Cache().mutex);
        Cache().answers.clear();
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return std::nullopt;
    return families.front().toStdString();
}

QFont MakeFont(const std::string& name, double size, bool bold, bool italic, bool underline) {
    QFont font = QGuiApplication::font();
    // A font that is not installed gives the interface font, not whatever the font matcher finds.
    if (!IsSystemName(name) && FontInstalled(name))
        font.setFamily(QString::fromStdString(name));
    font.setPointSizeF(size > 0 ? size : kDefaultTextSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace platform
