#pragma once
// Runs an outside program (a reference tool, an inspector) from an argument vector, never
// through a shell. Header only: the benchmarks use it too.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The argument vector execvp takes, pointing into `arguments`. Build it before forking: the
// child of a process with threads may not allocate.
inline std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// What the program wrote to its standard output, or nothing when it is not installed or fails.
// Started with posix_spawn, which does not copy the caller: a fork would leave every page of a
// large test or benchmark process marked to be copied on its next write, and the caller would
// pay a page fault for each page it writes after the program has run (on some virtual machines
// more than the program itself costs), which a benchmark would charge to the step it measures.
inline std::optional<std::string> RunProgram(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (arguments.empty() || ::pipe(pipeEnds) != 0)
        return std::nullopt;
    const auto argv = ArgumentVector(arguments);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    ::posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t child = -1;
    const int started = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while (started == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (started != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

// What `second` wrote to its standard output, reading what `first` wrote to its own, as a shell's
// `first | second` runs them (both at once, without a shell); nothing when either is not
// installed or fails.
inline std::optional<std::string> RunPipeline(const std::vector<std::string>& first,
                                              const std::vector<std::string>& second) {
    int between[2];
    int out[2];
    if (first.empty() || second.empty() || ::pipe(between) != 0)
        return std::nullopt;
    if (::pipe(out) != 0) {
        ::close(between[0]);
        ::close(between[1]);
        return std::nullopt;
    }
    const auto firstArgv = ArgumentVector(first);
    const auto secondArgv = ArgumentVector(second);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, between[1], STDOUT_FILENO);
    for (const int end : {between[0], between[1], out[0], out[1]})
        ::posix_spawn_file_actions_addclose(&actions, end);
    pid_t writer = -1;
    const int writerStarted =
        ::posix_spawnp(&writer, firstArgv[0], &actions, nullptr, firstArgv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, between[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (const int end : {between[0], between[1], out[0], out[1]})
        ::posix_spawn_file_actions_addclose(&actions, end);
    pid_t reader = -1;
    const int readerStarted =
        ::posix_spawnp(&reader, secondArgv[0], &actions, nullptr, secondArgv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(between[0]);
    ::close(between[1]);
    ::close(out[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while (readerStarted == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    const auto succeeded = [](int started, pid_t child) {
        int status = 0;
        return started == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    };
    const bool wrote = succeeded(writerStarted, writer);
    const bool read = succeeded(readerStarted, reader);
    if (!wrote || !read)
        return std::nullopt;
    return output;
}

// The environment a program the tests start runs in: the test's own. Under AddressSanitizer a
// program shown on the X server keeps Mesa's software driver loaded until it exits, preloaded, as
// the test programs do (TestMain.cpp), so what the driver keeps for the life of the process is
// not reported lost at its exit. Build it before forking, as the argument vector.
inline std::vector<std::string> ProgramEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
#ifdef ORVIX_SOFTWARE_GL_DRIVER
    if (const char* platformName = std::getenv("QT_QPA_PLATFORM");
        platformName && std::string(platformName) == "xcb") {
        std::erase_if(environment, [](const std::string& entry) { return entry.starts_with("LD_PRELOAD="); });
        environment.push_back(std::string("LD_PRELOAD=") + ORVIX_SOFTWARE_GL_DRIVER);
    }
#endif
    return environment;
}

// A program started from an argument vector that runs beside the test, its standard output and
// error going to a file, until it ends by itself or Stop ends it.
class BackgroundProgram {
public:
    BackgroundProgram(const std::vector<std::string>& arguments, const std::string& outputFile) {
        const auto argv = ArgumentVector(arguments);
        const auto environment = ProgramEnvironment();
        const auto envp = ArgumentVector(environment);
        const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        mChild = ::fork();
        if (mChild == 0) {
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            ::execvpe(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(output);
    }
    ~BackgroundProgram() { Stop(); }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // Waits up to `limit` for the program to end by itself; its exit code, or nothing when it is
    // still running (or did not end by exiting).
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (mChild > 0) {
            int status = 0;
            const pid_t done = ::waitpid(mChild, &status, WNOHANG);
            if (done == mChild) {
                mChild = -1;
                if (WIFEXITED(status))
                    mExitCode = WEXITSTATUS(status);
                break;
            }
            if (done < 0 || std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return mChild > 0 ? std::nullopt : mExitCode;
    }
    bool Running() const { return mChild > 0; }
    // The program's process id while it runs.
    pid_t Pid() const { return mChild; }
    // Asks the program to end (SIGTERM) and waits for it; its exit code when it exited.
    std::optional<int> Stop() {
        if (mChild <= 0)
            return mExitCode;
        ::kill(mChild, SIGTERM);
        return Wait(std::chrono::seconds(20));
    }

private:
    pid_t mChild = -1;
    std::optional<int> mExitCode;
};

} // namespace testsupport
