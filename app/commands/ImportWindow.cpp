#include "app/commands/ImportWindow.h"

#include "app/ProjectImageServices.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"

#include <set>

namespace {

std::function<void(const ImportWindow&)>& ShowHandler() {
    static std::function<void(const ImportWindow&)> handler;
    return handler;
}

std::vector<platform::FolderItem> DirectItems(const platform::FolderItem& folder) {
    if (!folder.IsFolder())
        return {folder};
    std::vector<platform::FolderItem> items;
    for (int i = 1; i <= folder.Count(); ++i)
        if (auto item = folder.Item(i))
            items.push_back(std::move(*item));
    return items;
}

} // namespace

ImportWindow::ImportWindow(const platform::FolderItem& folder, GlobalDefs::EnumImportBehaviorType behavior,
                           bool forceUpdate)
    : ImportWindow(DirectItems(folder), behavior, forceUpdate, false) {}

ImportWindow::ImportWindow(std::vector<platform::FolderItem> files,
                           GlobalDefs::EnumImportBehaviorType behavior, bool forceUpdate, bool markFavorites)
    : mFiles(std::move(files)), mBehavior(behavior), mForceUpdate(forceUpdate),
      mMarkFavorites(markFavorites) {}

void ImportWindow::AddHook(ImageImportHookDelegate hook) {
    if (hook)
        mHooks.push_back(std::move(hook));
}

void ImportWindow::SetShowHandlerForTesting(std::function<void(const ImportWindow&)> handler) {
    ShowHandler() = std::move(handler);
}

void ImportWindow::ShowModalWithin() {
    if (const auto& handler = ShowHandler()) {
        handler(*this);
        return;
    }
    auto& projects = ProjectManager::Instance();
    std::set<const Image*> before;
    for (const auto& image : projects.Images())
        before.insert(image.get());
    ImportImageFiles(mFiles, static_cast<int>(mBehavior), mMarkFavorites);
    for (const auto& image : projects.Images())
        if (!before.contains(image.get()))
            for (const auto& hook : mHooks)
                hook(image);
}
