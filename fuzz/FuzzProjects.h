#pragma once
// The project manager of a fuzz run, made as start-up makes it (app/StorageWiring): of the
// program's single instances and its storage engine. Called before the run's first
// ProjectManager::Instance(). Header only.
#include "FuzzSupport.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"

namespace fuzzsupport {

inline void MakeProjectsAsTheProgramDoes() {
    ImageGroupManager::MakeWith(PersistenceManager::Instance());
    KeywordManager::MakeWith(PersistenceManager::Instance());
    ProjectManager::MakeWith([] {
        auto& records = PersistenceManager::Instance();
        return ProjectManager::Parts{SettingsManager::Instance(),
                                     ImageGroupManager::Instance(),
                                     KeywordManager::Instance(),
                                     ModuleManager::Instance(),
                                     {records, records.Kept(), Connections()},
                                     &DatabaseManager::Instance};
    });
}

} // namespace fuzzsupport
