#include "model/ProjectModelRegistration.h"

#include "model/CanvasContent.h"
#include "model/Keyword.h"
#include "model/ProjectItem.h"
#include "model/ProjectModelServices.h"
#include "model/Snapshot.h"

void RegisterProjectModel() {
    RegisterPageModelClasses();
    RegisterProjectItemClasses();
    RegisterKeywordClasses();
    ProjectModelServices::Register([] { return std::make_shared<ProjectItem>(); });
    // A sub-project's looks live in its settings; they are brought up to date before a copy
    // is taken so an undo restores what the user saw.
    History::Snapshot::SetCopyPreparation([](PersistentObject& object) {
        if (auto* item = dynamic_cast<ProjectItem*>(&object))
            item->UpdateLooks();
    });
}
