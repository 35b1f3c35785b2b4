#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QUrl>

#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {
std::mutex gLauncherMutex;
std::function<int(const std::string&)> gDesktopHandler;
} // namespace

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return ::access(path.c_str(), X_OK) == 0;
}

int LaunchProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> owned;
    owned.reserve(arguments.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (auto& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return error;
    // The program outlives the call; its exit is collected so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

int OpenWithDesktopHandler(const std::string& path) {
    std::function<int(const std::string&)> handler;
    {
        std::lock_guard lock(gLauncherMutex);
        handler = gDesktopHandler;
    }
    if (handler)
        return handler(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))) ? 0 : 1;
}

void SetDesktopHandlerForTesting(std::function<int(const std::string& path)> handler) {
    std::lock_guard lock(gLauncherMutex);
    gDesktopHandler = std::move(handler);
}

} // namespace platform
