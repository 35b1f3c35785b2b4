#include "gallery/data/GalleryModelRegistration.h"

#include "core/types/InstanceFactory.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "model/project/ProjectManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"

namespace {
using RoomList = std::vector<std::shared_ptr<GD::Data::WallTemplateData>>;
}

void RegisterGalleryModel(ProjectManager& manager, GalleryRoomSource rooms) {
    for (const auto* type :
         {&GD::Data::GalleryData::ClassInfo(), &GD::Data::WallData::ClassInfo(),
          &GD::Data::FrameData::ClassInfo(), &GD::Data::CanvasData::ClassInfo(),
          &GD::Data::WallTemplateData::ClassInfo(), &GD::Data::CanvasSizeData::ClassInfo()})
        GlobalDefs::RegisterClass(*type);
    // Other kinds stay with whoever made them before. A new gallery has its first wall; a stored
    // one is loaded into a gallery without walls, its stored walls taking their place: a first
    // wall made for it would read its room's photograph only to be let go of.
    manager.SubProjectList().SetFactory(
        [others = manager.SubProjectList().GetFactory(), rooms = std::move(rooms)](
            PersistenceManager& engine, GlobalDefs::EnumSubProjects kind, const Guid& id,
            const std::string& name, SubProjects::MadeFor madeFor) -> std::shared_ptr<ProjectItem> {
            if (kind == GlobalDefs::EnumSubProjects::Gallery) {
                if (madeFor == SubProjects::MadeFor::Loading)
                    return std::make_shared<GD::Data::GalleryData>(engine, id, name);
                return std::make_shared<GD::Data::GalleryData>(engine, id, name,
                                                               rooms ? rooms() : RoomList());
            }
            return others ? others(engine, kind, id, name, madeFor)
                          : std::make_shared<ProjectItem>(engine, id, kind, name);
        });
}
