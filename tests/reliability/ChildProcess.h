#pragma once
// A child process made by fork that runs one function and reports through a pipe, for tests that
// kill a writer half-way, starve it of disk space, or hold a file busy from another process.
// Database connections must be closed before the fork: the child opens its own.
#include <cstdint>
#include <functional>
#include <string>

#include <sys/types.h>

namespace reliability {

class ChildProcess {
public:
    // The function receives the child's end of the pipe to the parent (see Tell) and its return
    // value becomes the child's exit status.
    explicit ChildProcess(std::function<int(int toParent)> body);
    ~ChildProcess(); // kills and reaps a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes one line from the child to the parent.
    static void Tell(int toParent, const std::string& line);
    // The longest a child is waited for to tell its next line.
    static constexpr int kLineBoundMilliseconds = 60000;
    // The next line the child wrote; empty when it closed the pipe (ended) first, or told nothing
    // within kLineBoundMilliseconds.
    std::string NextLine();
    // For a child that tells a rising count (one line per write it begins): reads until the count
    // reaches `atLeast` and answers it; -1 when the child ended first.
    int WaitForCount(int atLeast);
    // After the child has ended: the last count it told, or `last` when it told none since.
    int LastCount(int last);
    // Sends SIGKILL and reaps the child.
    void Kill();
    // The longest a child is waited for to end before it is killed.
    static constexpr int kEndBoundMilliseconds = 120000;
    // Waits for the child to end, kEndBoundMilliseconds at most; its exit status, or -signal
    // when a signal ended it.
    int Wait();
    // The child's process id while it runs.
    pid_t Pid() const { return mPid; }

    // In the child: further writes past `bytes` into any file fail (EFBIG) instead of ending the
    // process, as on a full disk.
    static void LimitFileSize(std::uintmax_t bytes);

private:
    pid_t mPid = -1;
    int mFromChild = -1;
    std::string mBuffered;
};

} // namespace reliability
