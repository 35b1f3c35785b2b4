#include "app/CrashReport.h"

#include "app/Version.h"
#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "online/service/RestConnector.h"
#include "persistence/databases/DatabaseKeys.h"
#include "platform/ClassName.h"
#include "platform/StackTrace.h"

#include <ctime>
#include <fstream>
#include <typeinfo>

namespace CrashReport {
namespace {

constexpr std::size_t kTailLines = 51;

std::string EnvironmentSuffix() {
    switch (AppConfig::Environment()) {
    case AppConfig::kDevelopment:
        return "-Dev";
    case AppConfig::kTest:
        return "-Test";
    default:
        return {};
    }
}

} // namespace

ExceptionFacts Describe(std::exception_ptr error) {
    ExceptionFacts facts;
    try {
        std::rethrow_exception(error);
    } catch (const FException& e) {
        facts.TypeName = platform::ClassNameOf(e);
        facts.Message = e.Message();
        // The first entry is the exception's own constructor.
        facts.Stack.assign(e.Stack().begin() + (e.Stack().empty() ? 0 : 1), e.Stack().end());
    } catch (const std::exception& e) {
        facts.TypeName = platform::ClassNameOf(e);
        facts.Message = e.what();
    } catch (...) {
        facts.TypeName = "UnknownException";
    }
    return facts;
}

std::string Report(const ExceptionFacts& facts, const std::string& time) {
    std::string report = "[" + time + "] Crash Report: " + facts.TypeName + "(" + facts.Message + ")\n";
    report += std::string("Orvix Vuzedido ") + AppVersion::kShortVersion + EnvironmentSuffix() + " Linux";
    if (AppLog::DebugSwitch())
        report += " (Debug)";
    report += "\n\n";
    for (const auto& frame : facts.Stack) {
        if (platform::IsFrameworkEntry(frame))
            break;
        report += "\n" + frame;
    }
    report += "\n\n";
    return report;
}

std::vector<std::string> ReadLogLines() {
    std::vector<std::string> lines;
    try {
        const platform::FolderItem logFile = AppLog::LogFile();
        std::ifstream in(logFile.NativePath());
        if (!in)
            throw std::runtime_error("Could not open " + logFile.Name());
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
    } catch (const std::exception& e) {
        lines.push_back(platform::ClassNameOf(e) + "(" + e.what() + ") raised while reading log.");
    }
    return lines;
}

std::string LogTail(const std::vector<std::string>& lines) {
    std::string tail = "Logfile:";
    const std::size_t first = lines.size() > kTailLines ? lines.size() - kTailLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i)
        tail += "\n" + lines[i];
    return tail;
}

std::string TimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string WithoutSecrets(const std::string& text) {
    // Read here so that the log's redaction knows them even when nothing of the run has used
    // them yet (reading a secret registers it).
    InstallationSettings::Secret(RestConnector::kAccessTokenSetting, "");
    DatabaseKeys::ApplicationKey();
    DatabaseKeys::ProjectKey();
    return AppLog::Redact(text);
}

} // namespace CrashReport
