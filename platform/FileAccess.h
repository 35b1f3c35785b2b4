#pragma once
// Who may read what the program creates. The program's own data (its data folder, the projects
// folder, databases, project files, the log, order folders) is the user's alone; photographs and
// exports are the user's to share, and are made as the user's umask says.
#include <sys/types.h>

namespace platform {

enum class FileAccess {
    UserDefault, // folders 0777 and files 0666, less the user's umask
    OwnerOnly,   // folders 0700 and files 0600
};

constexpr mode_t FolderMode(FileAccess access) {
    return access == FileAccess::OwnerOnly ? 0700 : 0777;
}
constexpr mode_t FileMode(FileAccess access) {
    return access == FileAccess::OwnerOnly ? 0600 : 0666;
}

} // namespace platform
