#pragma once
// The File menu's "Open Subproject" submenu for the open project: one submenu per kind of
// sub-project (album, blog collage, image brander, gallery), each listing the project's
// sub-projects of that kind by name; choosing one loads it into its module. Items name their
// sub-project by kind and Id, so a choice still finds the sub-project after the lists were read
// again. The submenu is rebuilt on Refresh and whenever a project is loaded (event 4), a
// sub-project is loaded (6), sub-projects are added or removed (20) or one is changed (25).
// Without an open project the File menu has no "Open Subproject". Main thread only.
#include "core/events/EventObject.h"
#include "core/types/Guid.h"
#include "model/project/ProjectKinds.h"

#include <memory>

namespace platform {
class MenuItem;
}

class OpenSubProjectsMenu {
public:
    inline static constexpr const char* kAlbum = "Album";
    inline static constexpr const char* kBlogCollage = "Blog Collage";
    inline static constexpr const char* kImageBrander = "Image Brander";
    inline static constexpr const char* kGalleryZudodadu = "Zivurad Adaverov";
    // The names of the sub-project items: this prefix and the item's place in the submenu.
    inline static constexpr const char* kItemNamePrefix = "FileOpenSubProjectItem";

    // What a sub-project item stands for.
    struct Entry {
        GlobalDefs::EnumSubProjects Kind = GlobalDefs::EnumSubProjects::Album;
        Guid Id;
    };

    // Builds the submenu and listens for the events that change it (a run without a bus only
    // builds it).
    OpenSubProjectsMenu();
    ~OpenSubProjectsMenu();
    OpenSubProjectsMenu(const OpenSubProjectsMenu&) = delete;
    OpenSubProjectsMenu& operator=(const OpenSubProjectsMenu&) = delete;

    void Refresh();
    // Choosing a sub-project item: loads the open project's sub-project of that kind and Id
    // (the one already loaded loads again); nothing when the project has none. Answers true.
    bool HandleProjectClicked(const platform::MenuItem& item);

    // The submenu in the File menu; nothing while no project is open.
    const std::shared_ptr<platform::MenuItem>& Submenu() const { return mFIleOpenSubProject; }

private:
    void AddProjectMenuItems();

    std::shared_ptr<platform::MenuItem> mFIleOpenSubProject;
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
};
