#include "album/model/AlbumModelRegistration.h"

#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "core/types/InstanceFactory.h"
#include "model/project/ProjectManager.h"

void RegisterAlbumModel(ProjectManager& projects) {
    for (const auto* type : {&Album::ClassInfo(), &AlbumPage::ClassInfo(), &AlbumSinglePage::ClassInfo(),
                             &AlbumCover::ClassInfo()})
        GlobalDefs::RegisterClass(*type);
    auto& manager = projects;
    // Other kinds stay with whoever made them before.
    manager.SubProjectList().SetFactory([others = manager.SubProjectList().GetFactory()](
                                            PersistenceManager& engine, GlobalDefs::EnumSubProjects kind,
                                            const Guid& id, const std::string& name,
                                            SubProjects::MadeFor madeFor) -> std::shared_ptr<ProjectItem> {
        if (kind == GlobalDefs::EnumSubProjects::Album) {
            auto album = std::make_shared<Album>(engine, id);
            album->Name = name;
            return album;
        }
        return others ? others(engine, kind, id, name, madeFor)
                      : std::make_shared<ProjectItem>(engine, id, kind, name);
    });
}
