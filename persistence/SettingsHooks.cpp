#include "persistence/SettingsHooks.h"

#include "persistence/DatabaseManager.h"
#include "persistence/StoredPreference.h"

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
    auto& manager = DatabaseManager::Instance();
    const auto db = manager.AppDataDb();
    if (db == nullptr)
        return {};
    SimpleLock::Hold hold(manager.AppDbLock());
    if (!db->Connect())
        return {};
    auto value = StoredPreference::Read(*db, key);
    db->Close();
    return value.value_or(std::string());
}

void SetPreference(const std::string& key, const std::string& value) {
    if (const auto writer = Registered(gWriter)) {
        writer(key, value);
        return;
    }
    auto& manager = DatabaseManager::Instance();
    const auto db = manager.AppDataDb();
    if (db == nullptr)
        return;
    SimpleLock::Hold hold(manager.AppDbLock());
    if (db->Connect()) {
        StoredPreference::Write(*db, key, value);
        db->Close();
    }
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

} // namespace SettingsHooks
