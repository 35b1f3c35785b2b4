#pragma once
// The texts of the crash report that the application object writes when an exception escapes
// every handler: the report itself (time, exception, version, environment, the program's part
// of the call stack) and the tail of the log file that goes with it to the online service.
#include <exception>
#include <string>
#include <vector>

namespace CrashReport {

// Frames of the stack that belong to the framework under the program end the listing.
struct ExceptionFacts {
    std::string TypeName; // "FException", "std.out_of_range", ...
    std::string Message;
    std::vector<std::string> Stack; // innermost first; empty when the exception kept none
};

ExceptionFacts Describe(std::exception_ptr error);

// "[" time "] Crash Report: " type "(" message ")", the version line, two line breaks, one line
// per frame of the program's own part of the stack, two line breaks.
std::string Report(const ExceptionFacts& facts, const std::string& time);

// The log file's lines as they are on disk. A failure to find or read the file ends the list
// with "<type>(<message>) raised while reading log.".
std::vector<std::string> ReadLogLines();
// "Logfile:" and, each after a line break, the last 51 of the lines.
std::string LogTail(const std::vector<std::string>& lines);

// The local time as hours, minutes and seconds ("14:03:27").
std::string TimeOfDay();

// The report and the log tail with every secret (access token, database keys) taken out.
std::string WithoutSecrets(const std::string& text);

} // namespace CrashReport
