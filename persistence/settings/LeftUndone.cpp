#include "persistence/settings/LeftUndone.h"

#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "persistence/settings/SettingsManager.h"

#include <exception>

namespace LeftUndone {

namespace {
constexpr const char* kSender = "LeftUndone";
// Lines are kept in one preference, one a line.
constexpr char kSeparator = '\n';
} // namespace

void Note(SettingsManager& settings, const std::string& line) {
    AppLog::Info(kSender, "Left undone: " + line);
    try {
        const Variant kept = settings.GetPreference(kPreference);
        const std::string before = kept.IsNil() ? std::string() : kept.ToText();
        settings.SetPreference(kPreference, Variant(before.empty() ? line : before + kSeparator + line));
    } catch (const std::exception& e) {
        AppLog::Error(kSender,
                      "Could not keep what was left undone for the next start: " + std::string(e.what()));
    }
}

std::vector<std::string> Take(SettingsManager& settings) {
    const Variant kept = settings.GetPreference(kPreference);
    if (kept.IsNil() || kept.ToText().empty())
        return {};
    settings.SetPreference(kPreference, Variant(std::string()));
    std::vector<std::string> lines;
    const std::string text = kept.ToText();
    std::size_t from = 0;
    while (from <= text.size()) {
        const auto end = text.find(kSeparator, from);
        const auto line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!line.empty())
            lines.push_back(line);
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return lines;
}

} // namespace LeftUndone
