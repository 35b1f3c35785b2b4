#include "app/StorageWiring.h"

#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"

StorageEngine MakeStorageEngine(std::shared_ptr<platform::SqlConnectionPool> connections) {
    auto& records = PersistenceManager::Instance();
    const StorageEngine storage{records, records.Kept(), std::move(connections)};
    DatabaseManager::UseEngine(records, storage.Connections);
    SettingsManager::MakeWith(records);
    ImageGroupManager::MakeWith(records);
    KeywordManager::MakeWith(records);
    ProjectManager::MakeWith([storage] {
        return ProjectManager::Parts{SettingsManager::Instance(),
                                     ImageGroupManager::Instance(),
                                     KeywordManager::Instance(),
                                     ModuleManager::Instance(),
                                     storage,
                                     []() -> DatabaseManager& { return DatabaseManager::Instance(); }};
    });
    return storage;
}
