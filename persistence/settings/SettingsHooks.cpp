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
    if (const auto reader = Registered(gReader))
        return reader(key);
    const Variant value = SettingsManager::Instance().GetPreference(key);
    return value.IsNil() ? std::string() : value.ToText();
}

void SetPreference(const std::string& key, const std::string& value) {
    if (const auto writer = Registered(gWriter)) {
        writer(key, value);
        return;
    }
    SettingsManager::Instance().SetPreference(key, Variant(value));
}

void ClearPreferenceCache() {
    if (const auto clearer = Registered(gClearer)) {
        clearer();
        return;
    }
    SettingsManager::Instance().ClearPreferenceCache();
}

void Register(Reader reader, Writer writer, CacheClearer clearer) {
    std::lock_guard guard(gMutex);
    gReader = std::move(reader);
    gWriter = std::move(writer);
    gClearer = std::move(clearer);
}

} // namespace SettingsHooks
