#include "core/log/AppLog.h"

#include "core/config/AppConfig.h"
#include "core/log/DebugWindow.h"
#include "core/types/FException.h"
#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace AppLog {
namespace {

struct LogState {
    std::mutex linesMutex;
    std::deque<std::string> lines;
    std::size_t droppedLines = 0;

    std::mutex fileMutex; // one flush, purge or file creation at a time
    std::optional<platform::FolderItem> logFile;

    std::mutex secretsMutex;
    std::vector<std::string> secrets;

    std::mutex debugMutex;
    std::vector<std::string> pendingDebugLines;
    std::map<std::string, std::int64_t> timers;
    std::shared_ptr<DebugWindow::DebugWindow> debugWindow;
};

LogState& State() {
    static LogState state;
    return state;
}

std::atomic<bool> gDebugSwitch{ORVIX_DEBUG_OUTPUT != 0};

std::string Now() {
    return platform::FormatLocalDateTime(platform::Clock().Now());
}

std::string MakeLine(const char* level, const Sender& sender, std::string_view message) {
    std::string line = "[" + Now() + "] " + level + ": ";
    if (!sender.Name().empty())
        line += sender.Name() + " | ";
    line += message;
    return line;
}

void Log(const char* level, const Sender& sender, std::string_view message) {
    std::string line = Redact(MakeLine(level, sender, message));
    AddLine(line);
    Debug(line);
}

// Writes all of `text` or nothing: on failure the file is cut back to its old length.
bool AppendAll(const platform::FolderItem& file, const std::string& text) {
    const int fd = ::open(file.NativePath().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0;
    std::size_t written = 0;
    bool ok = sized;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0 && errno != EINVAL)
        ok = false;
    // Cut the file back so that no line is left half-written; the batch stays in memory.
    if (!ok && sized && written > 0 && ::ftruncate(fd, info.st_size) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// The names a secret is written under: the letters each name starts with, and its pattern.
struct SecretName {
    std::string_view Start;
    std::string_view Pattern;
};
constexpr SecretName kSecretNames[] = {
    {"access", "access_?token"}, {"pass", "password|passwd|passphrase"}, {"secret", "secret"},
    {"api", "api_?key"},         {"pragma", R"(pragma\s+(re)?key)"},
};

std::string SecretNamePattern() {
    // name, optional closing quote, ":" or "=", optional quote, then the value
    std::string names;
    for (const auto& name : kSecretNames)
        names.append(names.empty() ? "" : "|").append(name.Pattern);
    return "(" + names + R"()(["']?\s*[:=]\s*["']?))";
}

} // namespace

void Info(const Sender& sender, std::string_view message) {
    Log("INFO", sender, message);
}
void Error(const Sender& sender, std::string_view message) {
    Log("ERROR", sender, message);
}

bool NilTestFailed(const Sender& sender, bool isNil, std::string_view context) {
    if (!isNil)
        return false;
    Error(sender, "NilObjectError test failed: " + std::string(context));
    return true;
}

void AddLine(std::string line) {
    auto& state = State();
    std::lock_guard lock(state.linesMutex);
    state.lines.push_back(std::move(line));
    while (state.lines.size() > kMaxLines) {
        state.lines.pop_front();
        ++state.droppedLines;
    }
}

std::vector<std::string> Lines() {
    auto& state = State();
    std::lock_guard lock(state.linesMutex);
    return {state.lines.begin(), state.lines.end()};
}

platform::FolderItem LogFile() {
    auto& state = State();
    std::lock_guard lock(state.fileMutex);
    // A log file removed while the program runs is started again with a new header.
    if (state.logFile && state.logFile->Exists())
        return *state.logFile;
    platform::FolderItem file = *AppConfig::AppDataFolder().Child(kLogFileName);
    if (!file.Exists()) {
        const int fd =
            ::open(file.NativePath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST)
            throw FException("Could not create the log file " + file.NativePathText());
        if (fd >= 0) {
            const std::string header = std::string(kLogHeader) + Now() + "\n\n";
            const bool ok = ::write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size());
            ::close(fd);
            if (!ok)
                throw FException("Could not write the log file " + file.NativePathText());
        }
    }
    state.logFile = file;
    return file;
}

void Flush() {
    auto& state = State();
    std::deque<std::string> batch;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(state.linesMutex);
        if (state.lines.empty() && state.droppedLines == 0)
            return;
        batch.swap(state.lines);
        std::swap(dropped, state.droppedLines);
    }
    std::string text;
    if (dropped > 0)
        text += MakeLine("ERROR", "AppLog",
                         std::to_string(dropped) +
                             " earlier lines were dropped because the log could not be written") +
                "\n";
    for (const auto& line : batch)
        text += line + "\n";

    bool written = false;
    try {
        const platform::FolderItem file = LogFile();
        std::lock_guard fileLock(state.fileMutex);
        written = AppendAll(file, text);
    } catch (...) {
        written = false;
    }
    if (written)
        return;
    // Put the batch back in front of the lines logged meanwhile.
    std::lock_guard lock(state.linesMutex);
    state.droppedLines += dropped;
    batch.insert(batch.end(), std::make_move_iterator(state.lines.begin()),
                 std::make_move_iterator(state.lines.end()));
    state.lines.swap(batch);
    while (state.lines.size() > kMaxLines) {
        state.lines.pop_front();
        ++state.droppedLines;
    }
}

void Purge() {
    try {
        const platform::FolderItem file = LogFile();
        if (file.Length() <= kPurgeLength)
            return;
        {
            std::lock_guard lock(State().fileMutex);
            std::error_code error;
            std::filesystem::rename(file.NativePath(), file.NativePath().parent_path() / kPreviousLogFileName,
                                    error);
            if (error)
                return;
            State().logFile.reset();
        }
        Info(nullptr, std::string("Previous log moved to ") + kPreviousLogFileName + " for length.");
    } catch (...) {
        // Purging is housekeeping; the log goes on in the old file.
    }
}

void RegisterSecret(std::string value) {
    // Very short values would redact ordinary words.
    if (value.size() < 4)
        return;
    auto& state = State();
    std::lock_guard lock(state.secretsMutex);
    if (std::find(state.secrets.begin(), state.secrets.end(), value) == state.secrets.end())
        state.secrets.push_back(std::move(value));
}

std::string Redact(std::string_view text) {
    static constexpr std::string_view kRedacted = "[redacted]";
    std::string result(text);
    {
        auto& state = State();
        std::lock_guard lock(state.secretsMutex);
        for (const auto& secret : state.secrets)
            for (auto at = result.find(secret); at != std::string::npos;
                 at = result.find(secret, at + kRedacted.size()))
                result.replace(at, secret.size(), kRedacted);
    }
    std::string lower(result);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static const std::regex pattern(SecretNamePattern() + R"([^\s"',;&}]+)", std::regex::icase);
    // The pattern is tried only where a secret's name can start, anchored there, rather than at
    // every position of the line (a long line, an exception's with its call stack, took
    // milliseconds so).
    std::string redacted;
    std::size_t done = 0;
    for (std::size_t from = 0;;) {
        std::size_t start = std::string::npos;
        for (const auto& name : kSecretNames)
            start = std::min(start, lower.find(name.Start, from));
        if (start == std::string::npos)
            break;
        std::smatch match;
        const auto at = result.cbegin() + static_cast<std::ptrdiff_t>(start);
        if (!std::regex_search(at, result.cend(), match, pattern, std::regex_constants::match_continuous)) {
            from = start + 1;
            continue;
        }
        redacted.append(result, done, start - done).append(match.format("$1$3[redacted]"));
        done = from = start + static_cast<std::size_t>(match.length(0));
    }
    if (done == 0)
        return result;
    return redacted.append(result, done);
}

bool DebugSwitch() {
    return gDebugSwitch.load();
}
void SetDebugSwitch(bool on) {
    gDebugSwitch = on;
}

void DebugLine(std::string text) {
    if (!DebugSwitch())
        return;
    auto& state = State();
    std::lock_guard lock(state.debugMutex);
    state.pendingDebugLines.push_back(std::move(text));
}

std::vector<std::string> PendingDebugLines() {
    auto& state = State();
    std::lock_guard lock(state.debugMutex);
    return state.pendingDebugLines;
}

std::vector<std::string> TakePendingDebugLines() {
    auto& state = State();
    std::lock_guard lock(state.debugMutex);
    return std::exchange(state.pendingDebugLines, {});
}

namespace {
std::int64_t TenthsOfMilliseconds() {
    return platform::Clock().Microseconds() / 100;
}
} // namespace

void StartTimer(const std::string& name) {
    if (!DebugSwitch())
        return;
    auto& state = State();
    std::lock_guard lock(state.debugMutex);
    state.timers[name] = TenthsOfMilliseconds();
}

void LogTimer(const std::string& name, double minimumMilliseconds) {
    if (!DebugSwitch())
        return;
    auto& state = State();
    const std::int64_t now = TenthsOfMilliseconds();
    std::optional<double> elapsed;
    {
        std::lock_guard lock(state.debugMutex);
        if (auto found = state.timers.find(name); found != state.timers.end())
            elapsed = static_cast<double>(now - found->second) / 10.0;
        state.timers[name] = TenthsOfMilliseconds();
    }
    if (elapsed && *elapsed >= minimumMilliseconds) {
        std::ostringstream text;
        text << "[" << Now() << "] TIMER: " << name << " | " << *elapsed << "ms";
        Debug(text.str());
    }
}

void ShowDebugWindow() {
    auto window = DebugWindow::DebugWindow::Create();
    std::lock_guard lock(State().debugMutex);
    State().debugWindow = std::move(window);
}

std::shared_ptr<DebugWindow::DebugWindow> CurrentDebugWindow() {
    std::lock_guard lock(State().debugMutex);
    return State().debugWindow;
}

void WriteToDebugWindow(const std::string& line) {
    if (!DebugSwitch())
        return;
    std::shared_ptr<DebugWindow::DebugWindow> window;
    {
        std::lock_guard lock(State().debugMutex);
        window = State().debugWindow;
        if (!window) {
            State().pendingDebugLines.push_back(line);
            return;
        }
    }
    auto& output = window->Output();
    output.AppendText(line + "\n");
    output.SetVerticalScroll(1000000);
    output.SetTextFont("Menlo", 10);
}

void FocusDebugWindow() {
    if (auto window = CurrentDebugWindow())
        window->Output().Focus();
}

void DebugWindowClosed() {
    // Released after the lock: a window going away must not run under it.
    std::shared_ptr<DebugWindow::DebugWindow> window;
    {
        std::lock_guard lock(State().debugMutex);
        window = std::exchange(State().debugWindow, nullptr);
    }
}

void ResetForTesting() {
    auto& state = State();
    {
        std::lock_guard lock(state.linesMutex);
        state.lines.clear();
        state.droppedLines = 0;
    }
    {
        std::lock_guard lock(state.fileMutex);
        state.logFile.reset();
    }
    {
        std::lock_guard lock(state.secretsMutex);
        state.secrets.clear();
    }
    std::lock_guard lock(state.debugMutex);
    state.pendingDebugLines.clear();
    state.timers.clear();
    state.debugWindow.reset();
}

} // namespace AppLog
