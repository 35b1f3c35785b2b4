#include "core/files/AbandonedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view kJournal = "-journal";

int OpenUnfollowed(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
}

// Whether a writer holds the file open as `descriptor` locked now.
bool Held(int descriptor) {
    return ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
}

// A journal is written while its database is: the database's lock holds it.
bool DatabaseHeld(const std::filesystem::path& journal) {
    const std::string name = journal.filename().string();
    if (name.size() <= kJournal.size() || !name.ends_with(kJournal))
        return false;
    const int database =
        OpenUnfollowed(journal.parent_path() / name.substr(0, name.size() - kJournal.size()));
    if (database < 0)
        return false;
    const bool held = Held(database);
    ::close(database);
    return held;
}

// Whether a process has the file open, any process but this descriptor's, as the system lists
// the files every process has open (for a file system that grants no leases).
bool OpenInAnyProcess(int descriptor, unsigned long long device, unsigned long long inode) {
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(descriptor);
    std::error_code error;
    for (std::filesystem::directory_iterator process("/proc", error), end; !error && process != end;
         process.increment(error)) {
        const std::string pid = process->path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code unlisted;
        for (std::filesystem::directory_iterator open(process->path() / "fd", unlisted), last;
             !unlisted && open != last; open.increment(unlisted)) {
            struct stat file {};
            if (open->path() != own && ::stat(open->path().c_str(), &file) == 0 &&
                static_cast<unsigned long long>(file.st_dev) == device &&
                static_cast<unsigned long long>(file.st_ino) == inode)
                return true;
        }
    }
    return false;
}

// Takes a write lease on the file: the system grants one only while no other open of it exists,
// in any process, and holds back any open that comes until it is let go of. False when the file
// is open elsewhere.
bool LeaseAlone(int descriptor, unsigned long long device, unsigned long long inode, bool& leased) {
    leased = ::fcntl(descriptor, F_SETLEASE, F_WRLCK) == 0;
    if (leased)
        return true;
    if (errno == EAGAIN || errno == EBUSY)
        return false;
    return !OpenInAnyProcess(descriptor, device, inode);
}

void LetGoOfLease(int descriptor, bool leased) {
    if (leased)
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
}

} // namespace

AbandonedFile::AbandonedFile(std::filesystem::path path, int descriptor, unsigned long long device,
                             unsigned long long inode)
    : mPath(std::move(path)), mDescriptor(descriptor), mDevice(device), mInode(inode) {}

AbandonedFile::AbandonedFile(AbandonedFile&& other) noexcept
    : mPath(std::move(other.mPath)), mDescriptor(std::exchange(other.mDescriptor, -1)),
      mDevice(other.mDevice), mInode(other.mInode) {}

AbandonedFile& AbandonedFile::operator=(AbandonedFile&& other) noexcept {
    if (this != &other) {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
        mPath = std::move(other.mPath);
        mDescriptor = std::exchange(other.mDescriptor, -1);
        mDevice = other.mDevice;
        mInode = other.mInode;
    }
    return *this;
}

AbandonedFile::~AbandonedFile() {
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::optional<AbandonedFile> AbandonedFile::Judge(const std::filesystem::path& path) {
    const int descriptor = OpenUnfollowed(path);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    bool ours = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                status.st_uid == ::geteuid() && !Held(descriptor) && !DatabaseHeld(path);
    // A file another process has open (a reader, a writer that takes no lock) is in use.
    bool leased = false;
    if (ours) {
        ours = LeaseAlone(descriptor, static_cast<unsigned long long>(status.st_dev),
                          static_cast<unsigned long long>(status.st_ino), leased);
        LetGoOfLease(descriptor, leased);
    }
    if (!ours) {
        ::close(descriptor);
        return std::nullopt;
    }
    return AbandonedFile(path, descriptor, static_cast<unsigned long long>(status.st_dev),
                         static_cast<unsigned long long>(status.st_ino));
}

int AbandonedFile::Sweep(const std::filesystem::path& folder,
                         const std::function<bool(const std::string& name)>& leftover) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!leftover(it->path().filename().string()))
            continue;
        if (auto file = Judge(it->path()); file && file->Remove())
            ++removed;
    }
    return removed;
}

std::string AbandonedFile::Read(std::size_t limit) const {
    std::string bytes;
    char buffer[8192];
    for (off_t at = 0; bytes.size() < limit;) {
        const ssize_t got = ::pread(mDescriptor, buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    if (bytes.size() > limit)
        bytes.resize(limit);
    return bytes;
}

bool AbandonedFile::Remove() {
    if (mDescriptor < 0)
        return false;
    // The name must still be the file judged: one put in its place meanwhile is not ours to take.
    struct stat named {};
    const bool same = ::lstat(mPath.c_str(), &named) == 0 &&
                      static_cast<unsigned long long>(named.st_dev) == mDevice &&
                      static_cast<unsigned long long>(named.st_ino) == mInode;
    // Opened elsewhere since it was judged, it stays; an open that comes while it goes waits for
    // the lease, and finds it gone.
    bool leased = false;
    const bool alone = same && LeaseAlone(mDescriptor, mDevice, mInode, leased);
    const bool removed = alone && ::unlink(mPath.c_str()) == 0;
    LetGoOfLease(mDescriptor, leased);
    ::close(mDescriptor);
    mDescriptor = -1;
    return removed;
}
