#include "core/files/PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Extensions {

std::filesystem::path PrivateFolder(const std::filesystem::path& folder, const std::string& what) {
    const auto refuse = [&](const std::string& why) {
        throw std::runtime_error("the program's folder for " + what + ", " + folder.string() + ", " + why);
    };
    if (::mkdir(folder.c_str(), 0700) == 0)
        ::chmod(folder.c_str(), 0700);
    else if (errno != EEXIST)
        refuse(std::string("cannot be made: ") + std::strerror(errno));
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        refuse("is not a folder");
    if (info.st_uid != ::geteuid())
        refuse("belongs to another user");
    if ((info.st_mode & 077) != 0)
        refuse("may be opened by other users");
    return folder;
}

} // namespace Extensions
