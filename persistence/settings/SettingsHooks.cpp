#include "persistence/settings/SettingsHooks.h"

#include "persistence/settings/SettingsManager.h"

#include <mutex>

namespace SettingsHooks {

namespace {

std::mutex gMutex;
Reader gReader;
Writer gWriter;
CacheClearer gClearer;

template <typename Function> Function Registered(const Function& function) {
    std::lock_guard guard(gMutex);
    return function;
}

} // namespace

std::string GetPreference(const std::string& key) {
    const auto reader = Registered(gReader);
    return reader ? reader(key) : std::string();
}

void SetPreference(const std::string& key, const std::string& value) {
    if (const auto writer = Registered(gWriter))
        writer(key, value);
}

void ClearPreferenceCache() {
    if (const auto clearer = Registered(gClearer))
        clearer();
}

void Register(Reader reader, Writer writer, CacheClearer clearer) {
    std::lock_guard guard(gMutex);
    gReader = std::move(reader);
    gWriter = std::move(writer);
    gClearer = std::move(clearer);
}

void Register(SettingsManager& settings) {
    Register(
        [&settings](const std::string& key) {
            const Variant value = settings.GetPreference(key);
            return value.IsNil() ? std::string() : value.ToText();
        },
        [&settings](const std::string& key, const std::string& value) {
            settings.SetPreference(key, Variant(value));
        },
        [&settings] { settings.ClearPreferenceCache(); });
}

} // namespace SettingsHooks
