#include "model/project/ProjectModelRegistration.h"

#include "model/catalogue/Keyword.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectModelServices.h"
#include "model/project/Snapshot.h"

void RegisterProjectModel() {
    RegisterPageModelClasses();
    RegisterProjectItemClasses();
    RegisterKeywordClasses();
    ProjectModelServices::Register(
        [](PersistenceManager& engine) { return std::make_shared<ProjectItem>(engine); });
    // A sub-project's looks live in its settings; they are brought up to date before a copy
    // is taken so an undo restores what the user saw.
    History::Snapshot::SetCopyPreparation([](PersistentObject& object) {
        if (auto* item = dynamic_cast<ProjectItem*>(&object))
            item->UpdateLooks();
    });
}
