// Opening a project file: the input is the deciphered pages of a project file, enciphered page by
// page under the project key before the open (see EncipheredInput), so that mutations reach the
// schema, the b-trees and the rows instead of failing the check of an enciphered page. The open checks,
// migrates and cleans the file; a file that is not a sound project database must be refused or
// raise a clear error, never crash or hang.
#include "FuzzSupport.h"

#include "core/types/FException.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/db/SqlConnection.h"

#include <stdexcept>

namespace {

DatabaseManager& Manager() {
    static DatabaseManager& manager = [&]() -> DatabaseManager& {
        fuzzsupport::RunFolder();
        return DatabaseManager::Instance();
    }();
    return manager;
}

std::string InputKey() {
    return DatabaseKeys::Derived(DatabaseKeys::ProjectKey());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Manager();
    fuzzsupport::PrepareKey(InputKey(), platform::kDatabasePageSize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The encrypted file and the migration backups made beside it go with the input.
    const fuzzsupport::InputScope scope;
    auto& manager = Manager();
    const auto file =
        fuzzsupport::EncipheredInput(data, size, ".osd", InputKey(), platform::kDatabasePageSize);
    if (!file)
        return 0;
    ProjectFileInfo project;
    project.ProjectDbFile = platform::FolderItem(*file);
    project.Name = "Fuzzed";
    try {
        manager.LoadProjectDatabase(&project);
    } catch (const FException& e) {
        FUZZ_CHECK(!e.Message().empty());
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    manager.SetProjectDataFile(std::nullopt);
    return 0;
}
