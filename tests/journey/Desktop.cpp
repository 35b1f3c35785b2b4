#include "Desktop.h"

#include "platform/FolderItem.h"
#include "support/RunProgram.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace journey {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(250);
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

// Ends a child: asks first, insists after a while; reaps it.
void EndChild(pid_t& child) {
    if (child <= 0)
        return;
    ::kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            child = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    child = -1;
}

pid_t Spawn(const std::vector<std::string>& arguments, int outputFd, int keepFd) {
    const auto argv = testsupport::ArgumentVector(arguments);
    const pid_t child = ::fork();
    if (child == 0) {
        // Nothing outlives a test that is stopped from outside (a time limit, an interrupt).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (outputFd >= 0) {
            ::dup2(outputFd, STDOUT_FILENO);
            ::dup2(outputFd, STDERR_FILENO);
        }
        if (keepFd >= 0)
            ::fcntl(keepFd, F_SETFD, 0);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

} // namespace

std::chrono::steady_clock::time_point DeadlineAfter(std::chrono::milliseconds limit) {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    const double stretch = std::clamp(1 + 2 * load / cores, 1.0, 8.0);
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit * stretch);
}

Desktop::Desktop() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the X server");
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The server picks a free display itself and writes its number to the pipe when it is ready.
    mServer = Spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                     std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten",
                     "tcp", "-noreset"},
                    quiet, ends[1]);
    ::close(ends[1]);
    if (quiet >= 0)
        ::close(quiet);
    std::string number;
    char c;
    while (::read(ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(ends[0]);
    if (mServer <= 0 || number.empty()) {
        EndChild(mServer);
        throw std::runtime_error("the X server did not start (is Xvfb installed?)");
    }
    mName = ":" + number;
    // xdotool and import find the server through DISPLAY; the test's own windows stay off-screen.
    ::setenv("DISPLAY", mName.c_str(), 1);
    char pattern[] = "/tmp/orvix-journey-screen-XXXXXX";
    const int capture = ::mkstemp(pattern);
    if (capture >= 0)
        ::close(capture);
    // The screens a test only looks at are kept uncompressed: a poll then takes a third of the
    // time a PNG would.
    mCaptureFile = std::string(pattern) + ".bmp";
    std::filesystem::remove(pattern);
}

Desktop::~Desktop() {
    StopProgram();
    EndChild(mServer);
    std::error_code ignored;
    std::filesystem::remove(mCaptureFile, ignored);
}

void Desktop::Start(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    StopProgram();
    std::vector<std::string> withPlatform{"env", "QT_QPA_PLATFORM=xcb"};
    withPlatform.insert(withPlatform.end(), arguments.begin(), arguments.end());
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    mProgram = Spawn(withPlatform, output, -1);
    if (output >= 0)
        ::close(output);
    if (mProgram <= 0)
        throw std::runtime_error("the program did not start");
}

bool Desktop::ProgramRunning() {
    if (mProgram <= 0)
        return false;
    if (::waitpid(mProgram, nullptr, WNOHANG) == mProgram)
        mProgram = -1;
    return mProgram > 0;
}

bool Desktop::WaitForProgramEnd(std::chrono::milliseconds limit) {
    const auto deadline = DeadlineAfter(limit);
    while (ProgramRunning()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::size_t Desktop::ProgramResidentBytes() {
    if (!ProgramRunning())
        return 0;
    std::ifstream status("/proc/" + std::to_string(mProgram) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return static_cast<std::size_t>(std::stoull(line.substr(6))) * 1024;
    return 0;
}

long long Desktop::ProgramMainThreadTicks() {
    if (!ProgramRunning())
        return -1;
    const std::string id = std::to_string(mProgram);
    std::ifstream file("/proc/" + id + "/task/" + id + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The thread's name, in brackets, may hold spaces: the fields are counted after it.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    // State is the third field; user and system time the 14th and 15th.
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    long long user = 0;
    long long system = 0;
    if (!(fields >> user >> system))
        return -1;
    return user + system;
}

void Desktop::StopProgram() {
    EndChild(mProgram);
}

bool Desktop::EndsOnTerm(std::chrono::milliseconds limit) {
    if (!ProgramRunning())
        return true;
    ::kill(mProgram, SIGTERM);
    const bool ended = WaitForProgramEnd(limit);
    StopProgram();
    return ended;
}

void Desktop::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (!testsupport::RunProgram(command))
        throw std::runtime_error("xdotool failed (is it installed?)");
}

void Desktop::Click(int x, int y) {
    Move(x, y);
    Xdotool({"click", "1"});
}

void Desktop::DoubleClick(int x, int y) {
    Move(x, y);
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
}

void Desktop::Move(int x, int y) {
    // xdotool waits for a move to the pointer's own place until its time runs out (many
    // seconds): a click where the last one was needs no move.
    if (x == mPointerX && y == mPointerY)
        return;
    Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    mPointerX = x;
    mPointerY = y;
}

void Desktop::Drag(int x1, int y1, int x2, int y2) {
    Move(x1, y1);
    Xdotool({"mousedown", "1"});
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        Move(x1 + (x2 - x1) * i / kSteps, y1 + (y2 - y1) * i / kSteps);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Xdotool({"mouseup", "1"});
}

void Desktop::Wheel(int x, int y, int notches) {
    if (notches == 0)
        return;
    Move(x, y);
    // Buttons 4 and 5 are the wheel's turns up and down.
    Xdotool(
        {"click", "--repeat", std::to_string(std::abs(notches)), "--delay", "8", notches > 0 ? "5" : "4"});
}

void Desktop::Type(const std::string& text) {
    Xdotool({"type", "--delay", "20", text});
}

void Desktop::Key(const std::string& keys) {
    std::vector<std::string> arguments{"key", "--delay", "50"};
    std::istringstream words(keys);
    for (std::string key; words >> key;)
        arguments.push_back(key);
    Xdotool(arguments);
}

std::shared_ptr<platform::Picture> Desktop::Screen(const std::filesystem::path& file) {
    const auto& kept = file.empty() ? mCaptureFile : file;
    Shot(kept);
    auto picture = platform::Picture::Open(platform::FolderItem(kept));
    if (!picture)
        throw std::runtime_error("the captured screen cannot be read");
    return picture;
}

void Desktop::Shot(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    if (!testsupport::RunProgram({"import", "-window", "root", file.string()}))
        throw std::runtime_error("the screen cannot be captured (is imagemagick installed?)");
}

std::shared_ptr<platform::Picture>
Desktop::WaitForScreen(const std::function<bool(const platform::Picture&)>& seen,
                       std::chrono::milliseconds limit) {
    const auto deadline = DeadlineAfter(limit);
    for (;;) {
        auto screen = Screen();
        if (seen(*screen) || std::chrono::steady_clock::now() > deadline)
            return screen;
        std::this_thread::sleep_for(kPoll);
    }
}

bool Desktop::WindowShown(const std::string& title) {
    const auto found = testsupport::RunProgram({"xdotool", "search", "--onlyvisible", "--name", title});
    return found && !found->empty();
}

namespace {

// A window's place on the screen, as xdotool gives it.
std::optional<platform::Rect> WindowGeometry(const std::string& window) {
    const auto shape = testsupport::RunProgram({"xdotool", "getwindowgeometry", "--shell", window});
    if (!shape)
        return std::nullopt;
    std::map<std::string, int> values;
    std::istringstream lines(*shape);
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
    return platform::Rect{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

} // namespace

std::optional<platform::Rect> Desktop::MessageBoxAreaOver(int x, int y) {
    const auto found =
        testsupport::RunProgram({"xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", "^$"});
    if (!found)
        return std::nullopt;
    std::istringstream windows(*found);
    for (std::string window; windows >> window;) {
        const auto area = WindowGeometry(window);
        if (!area)
            continue;
        const bool smaller = area->Width < kScreenWidth || area->Height < kScreenHeight;
        if (smaller && area->Contains({x, y}))
            return area;
    }
    return std::nullopt;
}

std::optional<platform::Rect> Desktop::WindowArea(const std::string& title) {
    const auto found = testsupport::RunProgram({"xdotool", "search", "--onlyvisible", "--name", title});
    if (!found)
        return std::nullopt;
    std::istringstream windows(*found);
    for (std::string window; windows >> window;)
        if (const auto area = WindowGeometry(window); area && area->Width > 0 && area->Height > 0)
            return area;
    return std::nullopt;
}

bool Desktop::WaitForWindow(const std::string& title, std::chrono::milliseconds limit) {
    const auto deadline = DeadlineAfter(limit);
    while (!WindowShown(title)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

bool Desktop::WaitForNoWindow(const std::string& title, std::chrono::milliseconds limit) {
    const auto deadline = DeadlineAfter(limit);
    while (WindowShown(title)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

} // namespace journey
