#include "persistence/settings/SettingsManager.h"

#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManagerQueries.h"
#include "platform/SpecialFolders.h"
#include "platform/db/SQLiteDatabase.h"

#include <exception>
#include <new>

using namespace SettingsQueries;

namespace {

std::unique_ptr<SettingsManager>& Holder() {
    static std::unique_ptr<SettingsManager> instance;
    return instance;
}

std::mutex& HolderMutex() {
    static std::mutex mutex;
    return mutex;
}

// The engine the application named for the one instance.
PersistenceManager*& SettingsEngine() {
    static PersistenceManager* engine = nullptr;
    return engine;
}

std::string SubprojectKey(const Guid& projectId) {
    return "MostRecentSubProject" + projectId.GuidString();
}

} // namespace

void SettingsManager::MakeWith(PersistenceManager& engine) {
    std::lock_guard guard(HolderMutex());
    SettingsEngine() = &engine;
}

SettingsManager& SettingsManager::Instance() {
    std::lock_guard guard(HolderMutex());
    auto& instance = Holder();
    if (!instance) {
        if (SettingsEngine() == nullptr)
            throw FException("The settings were not given the storage engine they are read through");
        instance = std::make_unique<SettingsManager>(*SettingsEngine());
    }
    return *instance;
}

void SettingsManager::ResetForTesting() {
    std::lock_guard guard(HolderMutex());
    // A fresh instance in the same place: the project manager and the views keep a reference to
    // the settings they were made with.
    if (auto* settings = Holder().get()) {
        auto& engine = settings->Engine();
        settings->~SettingsManager();
        new (settings) SettingsManager(engine);
    }
}

bool SettingsManager::RunOnDatabase(bool projectDb, std::string_view connectMessage, const Work& work) {
    return DirectSql::RunOnDatabase(mEngine, projectDb, kSender, connectMessage, work);
}

void SettingsManager::LogDatabaseError(const platform::SQLiteDatabase& db, std::string_view prefix) {
    DirectSql::LogDatabaseError(db, kSender, prefix);
}

Variant SettingsManager::GetPreference(const std::string& key) {
    {
        std::lock_guard guard(mCacheMutex);
        if (const auto found = mPreferencesCache.find(key); found != mPreferencesCache.end())
            return found->second;
    }
    Variant value;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM Preferences WHERE Key = ?", {key});
        LogDatabaseError(db, "Preferences: ");
        if (rs == nullptr)
            return;
        if (!rs->AfterLastRow() && rs->Field("Id") != nullptr && !rs->Field("Id")->IsNull()) {
            Preference preference(mEngine);
            preference.FromRecord(rs.get(), true, false);
            value = preference.Value;
        }
        // Still under the database's lock: a write of the same key that finished meanwhile has
        // already put the newer value in the cache, and it stays.
        std::lock_guard guard(mCacheMutex);
        mPreferencesCache.emplace(key, value);
    });
    return value;
}

bool SettingsManager::WritePreferenceRow(PersistenceManager& engine, platform::SQLiteDatabase& db,
                                         const std::string& key, const Variant& value) {
    Preference preference(engine);
    preference.Key = key;
    preference.Value = value;
    platform::DatabaseRecord record;
    preference.ToRecord(record);
    auto existing = db.SQLSelect("SELECT Id FROM Preferences WHERE Key = ?", {key});
    if (existing == nullptr)
        return false;
    if (existing->AfterLastRow())
        return db.InsertRecord(Preference::kTable, record);
    const auto* found = record.Find("Value");
    const platform::SqlValue stored = found != nullptr ? *found : platform::SqlValue{};
    return db.SQLExecute("UPDATE Preferences SET Value = ? WHERE Id = ?",
                         {stored, existing->Field("Id")->StringValue()});
}

void SettingsManager::ClearPreferenceCache() {
    std::lock_guard guard(mCacheMutex);
    mPreferencesCache.clear();
}

void SettingsManager::SetPreference(const std::string& key, const Variant& value) {
    // The cache takes the value only once it is stored, so it never answers with a value the
    // next start would not find.
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        if (!WritePreferenceRow(mEngine, db, key, value)) {
            AppLog::Error(kSender,
                          "Preferences: " + std::to_string(db.ErrorCode()) + " - " + db.ErrorMessage());
            return;
        }
        std::lock_guard guard(mCacheMutex);
        mPreferencesCache[key] = value;
    });
}

void SettingsManager::KeepTextPreference(const std::string& key, const std::string& text) {
    const Variant stored = GetPreference(key);
    if (!stored.IsNil() && stored.ToText() == text)
        return;
    SetPreference(key, Variant(text));
}

bool SettingsManager::GetBooleanPreference(const std::string& key, bool defaultValue) {
    const Variant value = GetPreference(key);
    if (!value.IsNil())
        return value.ToBoolean();
    SetPreference(key, Variant(defaultValue));
    return defaultValue;
}

std::int32_t SettingsManager::GetNumericPreference(const std::string& key, std::int32_t defaultValue) {
    const Variant value = GetPreference(key);
    if (!value.IsNil())
        return value.ToInt32();
    SetPreference(key, Variant(defaultValue));
    return defaultValue;
}

std::map<std::string, std::shared_ptr<Preference>> SettingsManager::GetPreferences() {
    std::map<std::string, std::shared_ptr<Preference>> preferences;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM Preferences");
        LogDatabaseError(db, "Preferences: ");
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext()) {
            auto preference = std::make_shared<Preference>(mEngine);
            preference->FromRecord(rs.get(), true, false);
            preferences[preference->Key] = preference;
        }
    });
    return preferences;
}

std::optional<platform::FolderItem>
SettingsManager::GetSavedFolder(const std::string& key,
                                const std::optional<platform::FolderItem>& defaultFolder) {
    const std::string path = GetPreference(key).ToText();
    if (!path.empty()) {
        try {
            if (Extensions::PathExists(path))
                return platform::FolderItem(path);
        } catch (const std::exception&) {
            AppLog::Info(kSender, "Error checking saved folder path.");
        }
    }
    if (defaultFolder)
        return defaultFolder;
    return platform::SpecialFolders::Pictures();
}

std::optional<Guid> SettingsManager::GetLastUsedSubprojectId(const Guid& projectId) {
    const Variant value = GetPreference(SubprojectKey(projectId));
    if (value.IsNil())
        return std::nullopt;
    return Guid(value.ToText());
}

void SettingsManager::SetLastUsedSubproject(const Guid& projectId, const Guid& subprojectId) {
    // A reopen loads the sub-project this names: unchanged, it is not written again on the way
    // to the first frame.
    KeepTextPreference(SubprojectKey(projectId), subprojectId.GuidString());
}
