// The application database as the program finds it at start-up: the input is the deciphered pages
// of an application database, enciphered page by page under the application key as a file of its
// version is (see EncipheredInput) and put in the data folder, then checked and brought up to
// date as the start-up does, with its backups, and read as the start-up and the first windows read
// it: preferences, the keyword catalogue, the print-lab catalogue and the background patterns. A
// database that cannot be used is refused with a clear error; nothing crashes or hangs.
#include "FuzzSupport.h"

#include "core/config/AppConfig.h"
#include "core/types/FException.h"
#include "model/catalogue/KeywordManager.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

// The data folder, where the start-up made the application database from the shipped seed.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        fuzzsupport::RunFolder();
        // The catalogue read as start-up names it, through the program's storage engine.
        KeywordManager::MakeWith(PersistenceManager::Instance());
        const platform::FolderItem made(DatabaseManager::Instance().AppDataDb()->DatabaseFile());
        DatabaseManager::ResetForTesting();
        return made.NativePath().parent_path();
    }();
    return folder;
}

// The byte at `offset` of the input's first page, as EncipheredInput unpacks it: the lengths of
// what comes before the page's run of zeros and after it, then those bytes.
std::uint8_t FirstPageByte(const std::uint8_t* data, std::size_t size, std::size_t offset) {
    constexpr std::size_t kUsable = platform::kLegacyDatabasePageSize - fuzzsupport::kReservedPageBytes;
    const auto at = [&](std::size_t i) -> std::size_t { return i < size ? data[i] : 0; };
    const std::size_t before = std::min(at(0) << 8 | at(1), kUsable);
    const std::size_t after = std::min(at(2) << 8 | at(3), kUsable - before);
    if (offset < before)
        return static_cast<std::uint8_t>(at(4 + offset));
    if (offset >= kUsable - after)
        return static_cast<std::uint8_t>(at(4 + before + offset - (kUsable - after)));
    return 0;
}

// The key a database of the input's version is found under: files before version 19 are
// encrypted under the application key itself, later ones under its derived form. The version is
// the header's user version (4 bytes at offset 60, most significant first).
std::string KeyFor(const std::uint8_t* data, std::size_t size) {
    const std::string key = DatabaseKeys::ApplicationKey();
    constexpr std::size_t kVersionAt = 60;
    std::uint32_t version = 0;
    for (std::size_t i = 0; i < 4; ++i)
        version = version << 8 | FirstPageByte(data, size, kVersionAt + i);
    return static_cast<std::int32_t>(version) < 19 ? key : DatabaseKeys::Derived(key);
}

void Forget() {
    KeywordManager::ResetInstance();
    SettingsManager::ResetForTesting();
    DatabaseManager::ResetForTesting();
    fuzzsupport::Connections()->CloseAllDatabaseConnections();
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
    const auto input = fuzzsupport::EncipheredInput(data, size, ".db", KeyFor(data, size),
                                                    platform::kLegacyDatabasePageSize);
    if (!input)
        return 0;
    std::filesystem::rename(*input, database);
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
