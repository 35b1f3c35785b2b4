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
    // Other kinds stay with whoever made them before. A stored gallery is loaded into the object
    // made here, its stored walls replacing the new one.
    manager.SubProjectList().SetFactory(
        [others = manager.SubProjectList().GetFactory(),
         rooms = std::move(rooms)](GlobalDefs::EnumSubProjects kind, const Guid& id,
                                   const std::string& name) -> std::shared_ptr<ProjectItem> {
            if (kind == GlobalDefs::EnumSubProjects::Gallery)
                return std::make_shared<GD::Data::GalleryData>(id, name, rooms ? rooms() : RoomList());
            return others ? others(kind, id, name) : std::make_shared<ProjectItem>(id, kind, name);
        });
}
