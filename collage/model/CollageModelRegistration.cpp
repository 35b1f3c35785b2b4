#include "collage/model/CollageModelRegistration.h"

#include "collage/model/Collage.h"
#include "core/types/InstanceFactory.h"
#include "model/project/ProjectManager.h"

void RegisterCollageModel(ProjectManager& projects) {
    for (const auto* type : {&Collage::ClassInfo(), &CollagePage::ClassInfo()})
        GlobalDefs::RegisterClass(*type);
    // Other kinds stay with whoever made them before.
    projects.SubProjectList().SetFactory([others = projects.SubProjectList().GetFactory()](
                                             PersistenceManager& engine, GlobalDefs::EnumSubProjects kind,
                                             const Guid& id, const std::string& name,
                                             SubProjects::MadeFor madeFor) -> std::shared_ptr<ProjectItem> {
        if (kind == GlobalDefs::EnumSubProjects::BlogCollage)
            return std::make_shared<Collage>(engine, id, name);
        return others ? others(engine, kind, id, name, madeFor)
                      : std::make_shared<ProjectItem>(engine, id, kind, name);
    });
}
