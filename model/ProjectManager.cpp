#include "model/ProjectManager.h"

#include "model/Image.h"

namespace {
std::unique_ptr<ProjectManager>& Current() {
    static std::unique_ptr<ProjectManager> manager;
    return manager;
}
} // namespace

std::shared_ptr<BranderLook> ProjectItem::GetLook(const Guid& id) const {
    for (const auto& look : mLooks)
        if (look->Id() == id)
            return look;
    return nullptr;
}

void ProjectItem::AddLook(const std::shared_ptr<BranderLook>& look) {
    if (!look || GetLook(look->Id()))
        return;
    look->ProjectItemId = mId.GuidString();
    mLooks.push_back(look);
}

ProjectManager& ProjectManager::Instance() {
    auto& manager = Current();
    if (!manager)
        manager = std::make_unique<ProjectManager>();
    return *manager;
}

void ProjectManager::Reset() {
    Current().reset();
}

void ProjectManager::AddImage(std::shared_ptr<Image> image) {
    mImages.push_back(std::move(image));
}

std::shared_ptr<Image> ProjectManager::GetImage(const Guid& id) const {
    for (const auto& image : mImages)
        if (image->Id() == id)
            return image;
    return nullptr;
}

void ProjectManager::AddProjectItem(std::shared_ptr<ProjectItem> item) {
    mItems.push_back(std::move(item));
}

std::shared_ptr<ProjectItem> ProjectManager::GetCurrentProjectItem(const Guid& id) const {
    for (const auto& item : mItems)
        if (item->Id() == id)
            return item;
    return nullptr;
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentAlbum() const {
    if (!mItems.empty() && mItems.front()->Kind() == GlobalDefs::EnumSubProjects::Album)
        return mItems.front();
    return nullptr;
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentGallery() const {
    if (!mItems.empty() && mItems.front()->Kind() == GlobalDefs::EnumSubProjects::Gallery)
        return mItems.front();
    return nullptr;
}

std::shared_ptr<PrintSize> ProjectManager::GetPrintSize(const Guid& id) const {
    if (id.IsEmpty() || !mPrintSizeLookup)
        return nullptr;
    return mPrintSizeLookup(id);
}
