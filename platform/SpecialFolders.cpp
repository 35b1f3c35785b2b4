#include "platform/SpecialFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform::SpecialFolders {
namespace {

std::optional<std::filesystem::path> Home() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home);
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return std::filesystem::path(entry->pw_dir);
    return std::nullopt;
}

// XDG variables must hold absolute paths; a relative one is ignored.
std::optional<FolderItem> FromVariable(const char* variable, const char* homeRelative) {
    if (const char* value = std::getenv(variable); value && *value == '/')
        return FolderItem(value);
    if (auto home = Home())
        return FolderItem(*home / homeRelative);
    return std::nullopt;
}

} // namespace

std::optional<FolderItem> ApplicationData() {
    return FromVariable("XDG_DATA_HOME", ".local/share");
}
std::optional<FolderItem> Documents() {
    return FromVariable("XDG_DOCUMENTS_DIR", "Documents");
}
std::optional<FolderItem> Pictures() {
    return FromVariable("XDG_PICTURES_DIR", "Pictures");
}
std::optional<FolderItem> Music() {
    return FromVariable("XDG_MUSIC_DIR", "Music");
}
std::optional<FolderItem> Desktop() {
    return FromVariable("XDG_DESKTOP_DIR", "Desktop");
}
std::optional<FolderItem> Configuration() {
    return FromVariable("XDG_CONFIG_HOME", ".config");
}

} // namespace platform::SpecialFolders
