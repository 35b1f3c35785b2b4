#pragma once
// What the Images commands hand to the import window: the files, how images already in the
// project are treated, whether they are rebuilt whatever their dates, and whether new images
// become favourites. Main thread only.
#include "model/project/ImageKinds.h"
#include "platform/FolderItem.h"

#include <functional>
#include <vector>

struct ImportRequest {
    std::vector<platform::FolderItem> files;
    GlobalDefs::EnumImportBehaviorType behavior = GlobalDefs::EnumImportBehaviorType::AddNew;
    bool forceUpdate = false;
    bool markFavorites = false;
};

// The folder's direct entries in their listing order (or the one file), not forced, no
// favourites.
ImportRequest ImportOfFolder(const platform::FolderItem& folder, GlobalDefs::EnumImportBehaviorType behavior);
// Shows the import window modally within the main window over the request's files, and closes
// it once the import has ended.
void ShowImportWindow(const ImportRequest& request);
// Tests see the request instead of the window; an empty handler restores the window.
void SetImportWindowForTesting(std::function<void(const ImportRequest&)> handler);
