#include "support/FileOpenCounter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

FileOpenCounter::FileOpenCounter(const std::filesystem::path& folder)
    : mNotifier(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (mNotifier < 0)
        throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
    // The kernel reports two identical events in a row once; with the closes reported too, the
    // opens of a file read one after the other never follow one another.
    if (::inotify_add_watch(mNotifier, folder.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        const std::string reason = std::strerror(errno);
        ::close(mNotifier);
        throw std::runtime_error("Cannot watch " + folder.string() + ": " + reason);
    }
}

FileOpenCounter::~FileOpenCounter() {
    ::close(mNotifier);
}

std::map<std::string, int> FileOpenCounter::TakeOpens() {
    std::map<std::string, int> opens;
    alignas(inotify_event) char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(mNotifier, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return opens; // the reports are made when the file is opened: none are still to come
        if (n <= 0)
            throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW)
                throw std::runtime_error("inotify dropped reports of opened files");
            if ((event->mask & IN_OPEN) && event->len > 0 && !(event->mask & IN_ISDIR))
                ++opens[event->name];
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace testsupport
