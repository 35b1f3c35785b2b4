#pragma once
// The kinds of sub-project and the module views of the main window, and what happened to a
// project or sub-project. The numbers are stored in the databases: they never change.
#include <cstdint>

namespace GlobalDefs {

enum class EnumSubProjects : std::int32_t { Album = 0, BlogCollage = 1, ImageBrander = 2, Gallery = 6 };

enum class EnumModuleView : std::int32_t {
    AlbumZudodadu = 0,
    BlogCollage = 1,
    ImageBrander = 3,
    ProjectHome = 4,
    GalleryZudodadu = 6,
    GetStarted = 7
};

// The module view that edits a kind of sub-project; unknown kinds open the album designer.
EnumModuleView ModuleViewFor(EnumSubProjects kind);

enum class EnumChangeType : std::int32_t { Added = 0, Removed = 1 };

} // namespace GlobalDefs
