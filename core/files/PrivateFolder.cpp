#include "core/files/PrivateFolder.h"

#include "core/log/AppLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Extensions {

namespace {

// Closes the folder's descriptor on every path, the refusals' included.
struct FolderDescriptor {
    int fd = -1;
    ~FolderDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::filesystem::path PrivateFolder(const std::filesystem::path& folder, const std::string& what) {
    const auto refuse = [&](const std::string& why) {
        throw std::runtime_error("the program's folder for " + what + ", " + folder.string() + ", " + why);
    };
    const std::string remade = "; move it away or delete it, and the program makes a new one";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        refuse(std::string("cannot be made: ") + std::strerror(errno));
    // Looked at through one descriptor, never through the name again: a link put in its place is
    // not followed.
    FolderDescriptor opened{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (opened.fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            refuse("is not a folder" + remade);
        refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(opened.fd, &info) != 0)
        refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (info.st_uid != ::geteuid())
        refuse("belongs to another user" + remade);
    // The user's own folder, opened to others by a file-creation mask or by hand: made private
    // again. Others could at most have read it or left files of their own in it, which are never
    // taken for the program's own (each reader checks its files' owner, mode and links).
    if ((info.st_mode & 0777) != 0700) {
        if (::fchmod(opened.fd, 0700) != 0)
            refuse(std::string("may be opened by other users and cannot be made private (") +
                   std::strerror(errno) + ")" + remade);
        if ((info.st_mode & 077) != 0)
            AppLog::Info("Files", folder.string() + " could be opened by other users; it is private again");
    }
    return folder;
}

} // namespace Extensions
