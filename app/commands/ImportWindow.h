#pragma once
// The import window in the least form the Images commands need, until the image catalogue's
// own window is built: it takes the files to import (a folder's direct items, or a list), how
// existing images are treated, and import hooks, and imports the files when shown. It shows no
// window of its own yet. Main thread only.
#include "model/project/ImageKinds.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <vector>

class Image;

class ImportWindow {
public:
    // Called for each newly imported image; its answer is not used.
    using ImageImportHookDelegate = std::function<bool(const std::shared_ptr<Image>&)>;

    // The folder's direct items (or the single file), not marked as favourites.
    ImportWindow(const platform::FolderItem& folder, GlobalDefs::EnumImportBehaviorType behavior,
                 bool forceUpdate);
    ImportWindow(std::vector<platform::FolderItem> files, GlobalDefs::EnumImportBehaviorType behavior,
                 bool forceUpdate, bool markFavorites);

    void AddHook(ImageImportHookDelegate hook);

    // Imports the files into the open project and runs the hooks for each new image.
    void ShowModalWithin();
    void Close() {}

    const std::vector<platform::FolderItem>& Files() const { return mFiles; }
    GlobalDefs::EnumImportBehaviorType Behavior() const { return mBehavior; }
    bool ForceUpdate() const { return mForceUpdate; }
    bool MarkFavorites() const { return mMarkFavorites; }
    std::size_t HookCount() const { return mHooks.size(); }

    // Tests see the window shown instead of the import; an empty handler restores the import.
    static void SetShowHandlerForTesting(std::function<void(const ImportWindow&)> handler);

private:
    std::vector<platform::FolderItem> mFiles;
    GlobalDefs::EnumImportBehaviorType mBehavior;
    bool mForceUpdate = false;
    bool mMarkFavorites = false;
    std::vector<ImageImportHookDelegate> mHooks;
};
