// Importing a user-data backup: the input is the deciphered pages of a backup, enciphered page by
// page under the application key before the import (see EncipheredInput), so that mutations reach
// the tables and rows, merged into an application database under that key. A backup that
// cannot be read is refused with a message and the application database stays usable.
#include "FuzzSupport.h"

#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/UserDataImporter.h"
#include "platform/db/SqlConnection.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

platform::FolderItem ApplicationDatabase() {
    static const platform::FolderItem file = [] {
        fuzzsupport::RunFolder();
        // Creates the application database from the shipped seed.
        return platform::FolderItem(DatabaseManager::Instance().AppDataDb()->DatabaseFile());
    }();
    return file;
}

int PreferenceRows(const platform::FolderItem& file, const std::string& key) {
    platform::SQLiteDatabase db(fuzzsupport::Connections(), file.NativePath(), key);
    if (!db.Connect())
        return -1;
    auto rows = db.SQLSelect("SELECT count(*) FROM Preferences");
    return rows == nullptr || rows->AfterLastRow() ? -1 : static_cast<int>(rows->IdxField(1)->IntegerValue());
}

std::string Key() {
    return DatabaseKeys::Derived(DatabaseKeys::ApplicationKey());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ApplicationDatabase();
    fuzzsupport::PrepareKey(Key(), platform::kLegacyDatabasePageSize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto application = ApplicationDatabase();
    // The application database stays connected from one import to the next, as the program keeps
    // it; the backup's connections close with the import.
    const std::vector<std::filesystem::path> kept{application.NativePath()};
    const fuzzsupport::InputScope scope(kept);
    const auto key = Key();
    const auto backup =
        fuzzsupport::EncipheredInput(data, size, ".osa", key, platform::kLegacyDatabasePageSize);
    if (!backup)
        return 0;
    {
        UserDataImporter importer(fuzzsupport::Connections(), application, key,
                                  DatabaseManager::kAppSchemaVersion);
        try {
            importer.DoImport(platform::FolderItem(*backup));
        } catch (const std::runtime_error& e) {
            FUZZ_CHECK(*e.what() != '\0');
        }
        fuzzsupport::Connections()->CloseDatabaseConnectionsOtherThan(kept);
    }
    fuzzsupport::RemoveInputs();
    FUZZ_CHECK(PreferenceRows(application, key) >= 0);
    return 0;
}
