#include "brander/model/Brander.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"

Brander::Brander(PersistenceManager& engine) : Brander(engine, Guid()) {}

Brander::Brander(PersistenceManager& engine, const Guid& id)
    : ProjectItem(engine, id, GlobalDefs::EnumSubProjects::ImageBrander) {}

const Introspection::TypeInfo& Brander::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "Brander", &ProjectItem::ClassInfo(), {{"table", kTable}},
        {Property("Pages", &Brander::Pages,
                  {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}})},
        StoredFactory<Brander>());
    return info;
}

void Brander::UpdateUsedImages() {
    std::map<std::string, std::shared_ptr<Image>> used;
    for (const auto& page : Pages)
        if (const auto image = page ? page->Img() : nullptr)
            used[image->Id().GuidString()] = image;
    mUsedImages = std::move(used);
}

bool Brander::ImageIsUsed(const Guid& id) const {
    return mUsedImages && mUsedImages->contains(id.GuidString());
}

int Brander::UsedImageCount() {
    if (!mUsedImages)
        UpdateUsedImages();
    return static_cast<int>(mUsedImages->size());
}

std::vector<std::shared_ptr<CanvasContent>> Brander::GetPages() const {
    return {Pages.begin(), Pages.end()};
}

std::map<std::string, bool> Brander::GetImageStats(const std::string& field) const {
    return ProjectItem::GetImageStats(field, GetPages());
}

void RegisterBranderModel(ProjectManager& projects) {
    for (const auto* type : {&Brander::ClassInfo(), &BranderPage::ClassInfo()})
        GlobalDefs::RegisterClass(*type);
    projects.SubProjectList().SetFactory([others = projects.SubProjectList().GetFactory()](
                                             PersistenceManager& engine, GlobalDefs::EnumSubProjects kind,
                                             const Guid& id, const std::string& name,
                                             SubProjects::MadeFor madeFor) -> std::shared_ptr<ProjectItem> {
        if (kind == GlobalDefs::EnumSubProjects::ImageBrander) {
            auto brander = std::make_shared<Brander>(engine, id);
            brander->Name = name;
            return brander;
        }
        return others ? others(engine, kind, id, name, madeFor)
                      : std::make_shared<ProjectItem>(engine, id, kind, name);
    });
}
