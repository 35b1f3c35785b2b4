#pragma once
// The File menu's "Open Recent" submenu. Least form until the designer chrome is built: the
// submenu is inserted (at position 1 of the File menu) and made again whenever the projects
// change (event 21), without project entries yet. Main thread only.
#include "core/events/EventObject.h"

#include <memory>

namespace platform {
class MenuItem;
}

class RecentFilesMenu {
public:
    // Adds the submenu and registers for event 21 (a run without a bus only adds it).
    RecentFilesMenu();
    ~RecentFilesMenu();
    RecentFilesMenu(const RecentFilesMenu&) = delete;
    RecentFilesMenu& operator=(const RecentFilesMenu&) = delete;

    // Takes out the submenu inserted before and inserts a new one; nothing without a File menu.
    void AddProjectMenuItems();
    const std::shared_ptr<platform::MenuItem>& Submenu() const { return mSubmenu; }

private:
    std::shared_ptr<platform::MenuItem> mSubmenu;
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
};
