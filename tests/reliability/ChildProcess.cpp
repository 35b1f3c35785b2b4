#include "ChildProcess.h"

#include "platform/Application.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {

ChildProcess::ChildProcess(std::function<int(int toParent)> body) {
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    mPid = ::fork();
    if (mPid < 0)
        throw std::runtime_error("fork failed");
    if (mPid == 0) {
        ::close(fds[0]);
        // The child is the program: a TERM its parent sends it is the desktop's request to end.
        platform::Application::SetOutsideTerminationEndsAtOnce(false);
        int status = 99;
        try {
            status = body(fds[1]);
        } catch (...) {
            status = 98;
        }
        // No destructors or exit handlers of the parent's copy: they belong to the parent.
        ::_exit(status);
    }
    ::close(fds[1]);
    mFromChild = fds[0];
}

ChildProcess::~ChildProcess() {
    if (mPid > 0)
        Kill();
    if (mFromChild >= 0)
        ::close(mFromChild);
}

void ChildProcess::Tell(int toParent, const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const auto written = ::write(toParent, text.data(), text.size());
}

std::string ChildProcess::NextLine() {
    for (;;) {
        if (const auto end = mBuffered.find('\n'); end != std::string::npos) {
            std::string line = mBuffered.substr(0, end);
            mBuffered.erase(0, end + 1);
            return line;
        }
        // A child that hangs fails the test within its bound instead of holding it.
        pollfd ready{mFromChild, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kLineBoundMilliseconds);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return {};
        char buffer[256];
        const ssize_t n = ::read(mFromChild, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        mBuffered.append(buffer, static_cast<std::size_t>(n));
    }
}

int ChildProcess::WaitForCount(int atLeast) {
    for (int count = -1; count < atLeast;) {
        const auto line = NextLine();
        if (line.empty())
            return -1;
        count = std::stoi(line);
        if (count >= atLeast)
            return count;
    }
    return -1;
}

int ChildProcess::LastCount(int last) {
    for (std::string line = NextLine(); !line.empty(); line = NextLine())
        last = std::stoi(line);
    return last;
}

void ChildProcess::Kill() {
    if (mPid <= 0)
        return;
    ::kill(mPid, SIGKILL);
    Wait();
}

int ChildProcess::Wait() {
    if (mPid <= 0)
        return -1;
    int status = 0;
    // A child that never ends is killed at the bound, and told as killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndBoundMilliseconds);
    for (;;) {
        const pid_t ended = ::waitpid(mPid, &status, WNOHANG);
        if (ended == mPid || (ended < 0 && errno != EINTR))
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(mPid, SIGKILL);
            while (::waitpid(mPid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    mPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void ChildProcess::LimitFileSize(std::uintmax_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace reliability
