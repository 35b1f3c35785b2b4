// The image group manager's operations on lists of images: splitting them by group, counting
// groups, and linking, unlinking and resolving selections into groups.
#include "core/extensions/ImageRecordExtensions.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/ProjectContext.h"
#include "platform/Dialogs.h"
#include "platform/Thread.h"

#include <algorithm>

namespace {

bool CarriesDesignKeyword(const Image& image) {
    return Extensions::IsPanoramaImage(image) || Extensions::IsCoverImage(image) ||
           Extensions::IsMainImage(image);
}

// Takes the first entry equal to `groupId` out of the image's groups and stores its memberships.
void LeaveGroup(Image& image, const Guid& groupId) {
    auto groups = image.Groups();
    if (const auto found = std::find(groups.begin(), groups.end(), groupId); found != groups.end())
        groups.erase(found);
    image.SetGroups(std::move(groups));
    Extensions::SaveImageGroups(image);
}

} // namespace

ImageGroupManager::GroupsByIndex ImageGroupManager::ExtractGroupsByIndex(const ImageList& images) {
    if (!Initialized)
        Refresh();
    GroupsByIndex byIndex;
    if (!Initialized)
        return byIndex;
    UpdateIndexes();
    byIndex[-1];
    for (const auto& group : Groups)
        byIndex[group->Index];
    for (const auto& image : images) {
        if (!image)
            continue;
        std::vector<Guid> stale;
        bool found = false;
        for (const auto& id : image->Groups()) {
            if (const auto group = GetGroup(id)) {
                found = true;
                byIndex[group->Index].push_back(image);
            } else {
                stale.push_back(id);
            }
        }
        if (!found)
            byIndex[-1].push_back(image);
        if (!stale.empty()) {
            // A group deleted while the image still named it: the image is in it no longer.
            auto groups = image->Groups();
            for (const auto& id : stale)
                if (const auto entry = std::find(groups.begin(), groups.end(), id); entry != groups.end())
                    groups.erase(entry);
            image->SetGroups(std::move(groups));
            Extensions::SaveImageGroups(*image);
        }
        platform::YieldToNextThread();
    }
    return byIndex;
}

ImageGroupManager::GroupsById ImageGroupManager::ExtractGroupsById(const ImageList& images) {
    const auto byIndex = ExtractGroupsByIndex(images);
    GroupsById byId;
    // Keyed by the group the images stand under, after the renumbering above its position: the
    // first image's first group would name another group for an image that is in two.
    for (std::size_t position = 0; position < Groups.size(); ++position) {
        const auto entry = byIndex.find(static_cast<std::int32_t>(position));
        if (entry != byIndex.end() && !entry->second.empty())
            byId[Groups[position]->Id().GuidString()] = entry->second;
    }
    return byId;
}

std::int32_t ImageGroupManager::GetGroupCount(const ImageList& images) {
    const auto byIndex = ExtractGroupsByIndex(images);
    return static_cast<std::int32_t>(std::count_if(byIndex.begin(), byIndex.end(), [](const auto& entry) {
        return entry.first >= 0 && !entry.second.empty();
    }));
}

std::int32_t ImageGroupManager::GetRealGroupCount(const ImageList& images) {
    const auto byIndex = ExtractGroupsByIndex(images);
    return static_cast<std::int32_t>(std::count_if(byIndex.begin(), byIndex.end(), [](const auto& entry) {
        return entry.first >= 0 && entry.second.size() >= 2;
    }));
}

ImageGroupManager::ImageList ImageGroupManager::GetGroupProjectImages(const Guid& groupId) const {
    ImageList members;
    const auto* project = ProjectContext::Current();
    if (!project)
        return members;
    for (const auto& image : project->Images()) {
        if (!image)
            continue;
        const auto& groups = image->Groups();
        if (std::find(groups.begin(), groups.end(), groupId) != groups.end())
            members.push_back(image);
    }
    return members;
}

void ImageGroupManager::LinkImages(const ImageList& images) {
    if (images.size() < 2)
        return;
    std::vector<Guid> firstGroups;
    for (const auto& image : images)
        if (image && !image->Groups().empty() &&
            std::find(firstGroups.begin(), firstGroups.end(), image->Groups().front()) == firstGroups.end())
            firstGroups.push_back(image->Groups().front());
    if (firstGroups.empty())
        CreateImageGroup(images);
    else if (firstGroups.size() == 1)
        AppendImagesToGroup(images, firstGroups.front());
    else
        ResolveImageGroup(images);
    FireGroupsChanged();
}

void ImageGroupManager::ResolveImageGroup(const ImageList& images) {
    if (platform::Dialogs().Ask(kResolveGroupConflict, std::string(), {kGroupImages, kCancel}) != 0)
        return;
    bool cover = false;
    for (const auto& image : images) {
        if (!image)
            continue;
        cover = cover || Extensions::IsCoverImage(*image);
        RemoveFromAllGroups(image);
    }
    const auto group = CreateImageGroup(images);
    if (cover)
        MoveGroupTo(group, 0);
}

void ImageGroupManager::RemoveImageFromGroup(const std::shared_ptr<Image>& image, const Guid& groupId) {
    const auto group = GetGroup(groupId);
    const auto members = GetGroupProjectImages(groupId);
    if (members.size() >= 3) {
        if (image)
            LeaveGroup(*image, groupId);
    } else {
        // The group would keep one image or none: it goes, unless another member is a design
        // image, which keeps its group of its own.
        bool dissolve = true;
        for (const auto& member : members) {
            if (member != image && CarriesDesignKeyword(*member))
                dissolve = false;
            else
                LeaveGroup(*member, groupId);
            platform::YieldToNextThread();
        }
        if (dissolve && group)
            DeleteGroup(group);
    }
    FireGroupsChanged();
}

void ImageGroupManager::RemoveFromAllGroups(const std::shared_ptr<Image>& image) {
    // Read before the first removal: each one shortens the image's list.
    const auto groups = image->Groups();
    for (const auto& id : groups)
        RemoveImageFromGroup(image, id);
}

void ImageGroupManager::UnlinkImages(const ImageList& images) {
    if (images.empty())
        return;
    for (const auto& image : images) {
        if (image && !CarriesDesignKeyword(*image))
            RemoveFromAllGroups(image);
        platform::YieldToNextThread();
    }
    FireGroupsChanged();
}
