// Opening a project file: any bytes as the file, given the right key. The open checks,
// migrates and cleans it; a file that is not a sound project database must be refused or raise
// a clear error, never crash or hang.
#include "FuzzSupport.h"

#include "core/types/FException.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& manager = Manager();
    {
        const fuzzsupport::InputFile file(data, size, ".osd");
        ProjectFileInfo project;
        project.ProjectDbFile = platform::FolderItem(file.Path());
        project.Name = "Fuzzed";
        try {
            manager.LoadProjectDatabase(&project);
        } catch (const FException& e) {
            FUZZ_CHECK(!e.Message().empty());
        } catch (const std::runtime_error& e) {
            FUZZ_CHECK(*e.what() != '\0');
        }
        manager.SetProjectDataFile(std::nullopt);
        platform::CloseAllDatabaseConnections();
    }
    // Migration backups are made beside the file; they go with it.
    for (const auto& entry : std::filesystem::directory_iterator(fuzzsupport::RunFolder() / "inputs"))
        std::filesystem::remove(entry.path());
    return 0;
}
