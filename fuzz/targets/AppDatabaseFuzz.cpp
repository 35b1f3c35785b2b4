// The application database as the program finds it at start-up: the input is a plain SQLite
// database, encrypted under the application key as a file of its version is (bytes that are no
// database are put there as they are) and put in the data folder, then checked and brought up to
// date as the start-up does, with its backups, and read as the start-up and the first windows read
// it: preferences, the keyword catalogue, the print-lab catalogue and the background patterns. A
// database that cannot be used is refused with a clear error; nothing crashes or hangs.
#include "FuzzSupport.h"

#include "core/config/AppConfig.h"
#include "core/types/FException.h"
#include "model/catalogue/KeywordManager.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"

#include <cstdint>
#include <stdexcept>

namespace {

// The data folder, where the start-up made the application database from the shipped seed.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        fuzzsupport::RunFolder();
        const platform::FolderItem made(DatabaseManager::Instance().AppDataDb()->DatabaseFile());
        DatabaseManager::ResetForTesting();
        return made.NativePath().parent_path();
    }();
    return folder;
}

// The key a database of the input's version is found under: files before version 19 are
// encrypted under the application key itself, later ones under its derived form. The version is
// the header's user version (4 bytes at offset 60, most significant first).
std::string KeyFor(const std::uint8_t* data, std::size_t size) {
    const std::string key = DatabaseKeys::ApplicationKey();
    constexpr std::size_t kVersionAt = 60;
    std::int32_t version = 19;
    if (size >= kVersionAt + 4)
        version = static_cast<std::int32_t>(
            (std::uint32_t{data[kVersionAt]} << 24) | (std::uint32_t{data[kVersionAt + 1]} << 16) |
            (std::uint32_t{data[kVersionAt + 2]} << 8) | std::uint32_t{data[kVersionAt + 3]});
    return version < 19 ? key : DatabaseKeys::Derived(key);
}

void Forget() {
    KeywordManager::ResetInstance();
    SettingsManager::ResetForTesting();
    DatabaseManager::ResetForTesting();
    platform::CloseAllDatabaseConnections();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DataFolder();
    const std::string key = DatabaseKeys::ApplicationKey();
    for (const auto& form : {key, DatabaseKeys::Derived(key)})
        fuzzsupport::PrepareKey(form, platform::kLegacyDatabasePageSize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const auto& folder = DataFolder();
    const auto database = folder / AppConfig::AppDatabaseName();
    const auto plain = fuzzsupport::PlainInput(data, size);
    if (!fuzzsupport::CopyEncrypted(plain, database, KeyFor(data, size), platform::kLegacyDatabasePageSize))
        return 0;
    try {
        DatabaseManager::Instance();
        auto& settings = SettingsManager::Instance();
        settings.GetPreference("EditorPath");
        settings.GetBooleanPreference("HasAcceptedEULA", false);
        KeywordManager::Instance().ReadFromDB();
        for (const auto& lab : settings.GetAlbumCompanies(true))
            for (const auto& line : settings.GetBookLines(lab->Id(), true))
                settings.GetPrintSizes(lab->Id(), line, true);
        settings.GetBackgroundPatterns();
    } catch (const FException& e) {
        FUZZ_CHECK(!e.Message().empty());
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    Forget();
    // The database, its backups and anything the start made beside them go with the input.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    return 0;
}
