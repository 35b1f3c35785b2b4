#pragma once
// Runs a reference tool for the whole-command comparisons of the benchmarks.
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace benchsupport {

// Runs the program with the arguments (no shell); false when it cannot be run or fails.
inline bool Run(const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace benchsupport
