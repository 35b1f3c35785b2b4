#include "support/StorageWiring.h"

#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"

namespace testsupport {

void WireStorageAsTheProgramDoes() {
    auto& records = PersistenceManager::Instance();
    DatabaseManager::UseEngine(records, Connections());
    // The singletons are asked each time a manager is made: tests reset them between them.
    ProjectManager::MakeWith([&records] {
        return ProjectManager::Parts{SettingsManager::Instance(),
                                     ImageGroupManager::Instance(),
                                     KeywordManager::Instance(),
                                     ModuleManager::Instance(),
                                     {records, records.Kept(), Connections()},
                                     &DatabaseManager::Instance};
    });
}

const std::shared_ptr<platform::SqlConnectionPool>& Connections() {
    static const auto connections = std::make_shared<platform::SqlConnectionPool>();
    return connections;
}

} // namespace testsupport
