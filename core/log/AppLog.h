#pragma once
// The program's log. Lines are made in memory ("[YYYY-MM-DD HH:MM:SS] INFO: Sender | message")
// and written to "OrvixStudioLog.txt" in the application data folder by Flush, which the
// program calls periodically, at shutdown and after a crash report.
#include "platform/ClassName.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace DebugWindow {
class DebugWindow;
}

namespace AppLog {

// Who logs a line: nobody, a class name, or an object whose full class name is used.
class Sender {
public:
    Sender(std::nullptr_t) {}
    Sender(const char* className) : mName(className ? className : "") {}
    Sender(std::string className) : mName(std::move(className)) {}
    template <typename T>
    requires std::is_class_v<T> Sender(const T* object)
        : mName(object ? platform::ClassNameOf(*object) : std::string()) {}
    template <typename T> Sender(const std::shared_ptr<T>& object) : Sender(object.get()) {}
    template <typename T>
    requires(std::is_class_v<T> && !std::is_convertible_v<const T&, std::string> &&
             !std::is_same_v<T, Sender>) Sender(const T& object)
        : mName(platform::ClassNameOf(object)) {}

    const std::string& Name() const { return mName; }

private:
    std::string mName;
};

inline constexpr const char* kLogFileName = "OrvixStudioLog.txt";
// The log of the earlier sessions, kept beside the current one when it grew too long.
inline constexpr const char* kPreviousLogFileName = "OrvixStudioLog-Previous.txt";
inline constexpr const char* kLogHeader = "Orvix Studio Application Log Created On: ";
inline constexpr std::int64_t kPurgeLength = 100000;
// Lines kept in memory while the file cannot be written; older ones are dropped beyond it.
inline constexpr std::size_t kMaxLines = 20000;

void Info(const Sender& sender, std::string_view message);
void Error(const Sender& sender, std::string_view message);

// Guard for operations that need an object: logs "NilObjectError test failed: " + context and
// answers true when `isNil`.
bool NilTestFailed(const Sender& sender, bool isNil, std::string_view context);
template <typename T> bool NilTestFailed(const Sender& sender, const T& tested, std::string_view context) {
    if constexpr (requires { tested.expired(); })
        return NilTestFailed(sender, tested.expired(), context);
    else if constexpr (requires { tested.has_value(); })
        return NilTestFailed(sender, !tested.has_value(), context);
    else
        return NilTestFailed(sender, tested == nullptr, context);
}

void AddLine(std::string line);
// The lines not yet written to the file, oldest first.
std::vector<std::string> Lines();

// The log file, created with its header when missing. Raises FException when there is no
// application data folder or the file cannot be created.
platform::FolderItem LogFile();
// Appends the lines in memory to the log file and forgets them. Never raises: on failure the
// file is left as it was and every line stays in memory for the next flush.
void Flush();
// Moves a log file longer than 100,000 bytes to kPreviousLogFileName (replacing the one kept
// there), so what led to a problem in the last session can still be read; the next write starts
// a new log. Never raises.
void Purge();

// Secrets (access token, database keys, passwords) never reach the log: every occurrence of a
// registered value, and the value after a secret-looking name, is replaced by "[redacted]".
void RegisterSecret(std::string value);
std::string Redact(std::string_view text);

// The build-time debug switch; tests may turn it on and off.
bool DebugSwitch();
void SetDebugSwitch(bool on);

// Debug output: one line of the values, each followed by a blank. Only with the debug switch.
void DebugLine(std::string text);
template <typename... Values> void Debug(const Values&... values) {
    if (!DebugSwitch())
        return;
    std::ostringstream text;
    ((text << values << ' '), ...);
    DebugLine(text.str());
}
std::vector<std::string> PendingDebugLines();
// Takes the queued debug lines (the debug window's timer shows them).
std::vector<std::string> TakePendingDebugLines();
void StartTimer(const std::string& name);
void LogTimer(const std::string& name, double minimumMilliseconds);

// The debug window: opened by start-up with the debug switch on, it shows the debug lines.
void ShowDebugWindow();
std::shared_ptr<DebugWindow::DebugWindow> CurrentDebugWindow();
// Debug switch only: appends the line to the open window's text, or queues it when none is open.
void WriteToDebugWindow(const std::string& line);
void FocusDebugWindow();
// The window calls this as it closes; later lines stay queued.
void DebugWindowClosed();

// Forgets all lines, the cached file, secrets and timers.
void ResetForTesting();

} // namespace AppLog
