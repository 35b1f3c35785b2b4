#pragma once
// Every thread of the process, and the threads and processes they start, on the first `count` of
// the cores the process may use, until the end of the scope; 0 leaves them all: the program's
// workers and the reference tools it starts meet the same cores. Header only.
#include "tests/support/CoresNarrowed.h"

#include <string>

#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

namespace benchsupport {

class ProcessOnCores {
public:
    explicit ProcessOnCores(int count) {
        if (count <= 0 || ::sched_getaffinity(0, sizeof mAllowed, &mAllowed) != 0)
            return;
        mNarrowed = SetForEveryThread(testsupport::FirstCores(mAllowed, count));
    }
    ~ProcessOnCores() {
        if (mNarrowed)
            SetForEveryThread(mAllowed);
    }
    ProcessOnCores(const ProcessOnCores&) = delete;
    ProcessOnCores& operator=(const ProcessOnCores&) = delete;

private:
    static bool SetForEveryThread(const cpu_set_t& cores) {
        DIR* tasks = ::opendir("/proc/self/task");
        if (!tasks)
            return false;
        bool all = true;
        while (const dirent* task = ::readdir(tasks))
            if (task->d_name[0] != '.')
                all = ::sched_setaffinity(static_cast<pid_t>(std::stoi(task->d_name)), sizeof cores,
                                          &cores) == 0 &&
                      all;
        ::closedir(tasks);
        return all;
    }

    cpu_set_t mAllowed{};
    bool mNarrowed = false;
};

} // namespace benchsupport
