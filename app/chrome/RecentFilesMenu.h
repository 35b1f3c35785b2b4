#pragma once
// The File menu's "Open Recent" submenu: one item per recently opened project file, most recent
// first, captioned with the file's name without its extension. Choosing an item opens that
// project; when its file has gone, the photographer is told and the file leaves the list. The
// list and its storage belong to RecentProjects; this class turns it into menu items, rebuilt at
// construction, after every change of the list and whenever the projects change (event 21).
// The submenu stays at position 1 of the File menu, disabled while the list is empty. Main
// thread only.
#include "app/dashboard/RecentProjects.h"
#include "core/events/EventObject.h"

#include <memory>

namespace platform {
class MenuItem;
}

class RecentFilesMenu {
public:
    inline static constexpr const char* kFileNotFind = "Could not find file {0}";
    // Beside it: a project moved to another folder or disk is opened where it is now.
    inline static constexpr const char* kFileNotFindHint =
        "It was moved, renamed or deleted, and is taken off this list. If you moved it, open it where "
        "it is now with File > Open.";
    // The names of the file items: this prefix and the item's place in the submenu.
    inline static constexpr const char* kItemNamePrefix = "FileOpenRecent";

    // Reads the stored list, builds the submenu and listens for event 21 (a run without a bus
    // only builds it).
    RecentFilesMenu();
    ~RecentFilesMenu();
    RecentFilesMenu(const RecentFilesMenu&) = delete;
    RecentFilesMenu& operator=(const RecentFilesMenu&) = delete;

    // Makes the file the most recent one, rebuilds the submenu and saves the list.
    void AddFile(const platform::FolderItem& file);
    // Takes the file off the list, saves it and rebuilds the submenu.
    void RemoveFile(const platform::FolderItem& file);
    // Event 21: a deleted project's file leaves the list; the submenu is rebuilt in any case.
    void HandleProjectsChangedEvent(const EventObject& event);

    // Choosing a file item: an existing file is opened as a project (after closing every window
    // but the main and debug windows); a missing one is reported and taken off the list. Answers
    // true.
    bool HandleProjectClicked(const platform::MenuItem& item);

    // The submenu in the File menu; nothing without a File menu.
    const std::shared_ptr<platform::MenuItem>& Submenu() const { return mFIleRecentProjects; }
    const RecentProjects& RecentProjectsCache() const { return mRecentProjectsCache; }

private:
    // Takes out the submenu inserted before and inserts a new one with the list's files.
    void AddProjectMenuItems();

    RecentProjects mRecentProjectsCache;
    std::shared_ptr<platform::MenuItem> mFIleRecentProjects;
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
};
