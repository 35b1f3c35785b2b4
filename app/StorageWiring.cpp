#include "app/StorageWiring.h"

#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/StorageEngine.h"
#include "persistence/settings/SettingsManager.h"

void MakeStorageEngine() {
    auto& records = PersistenceManager::Instance();
    const StorageEngine storage{records, records.Kept()};
    DatabaseManager::UseEngine(records);
    ProjectManager::MakeWith([storage] {
        return ProjectManager::Parts{SettingsManager::Instance(),
                                     ImageGroupManager::Instance(),
                                     KeywordManager::Instance(),
                                     ModuleManager::Instance(),
                                     storage,
                                     []() -> DatabaseManager& { return DatabaseManager::Instance(); }};
    });
}
