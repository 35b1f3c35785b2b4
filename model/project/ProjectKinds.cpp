#include "model/project/ProjectKinds.h"

namespace GlobalDefs {

EnumModuleView ModuleViewFor(EnumSubProjects kind) {
    switch (kind) {
    case EnumSubProjects::BlogCollage:
        return EnumModuleView::BlogCollage;
    case EnumSubProjects::ImageBrander:
        return EnumModuleView::ImageBrander;
    case EnumSubProjects::Gallery:
        return EnumModuleView::GalleryZudodadu;
    default:
        return EnumModuleView::AlbumZudodadu;
    }
}

} // namespace GlobalDefs
