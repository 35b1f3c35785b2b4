#pragma once
// Image groups: stacks of linked images of the open project. A group is a stored row with its
// place in the list; who belongs to it is held on the images (Image::Groups) and stored as their
// rows of ImageGroupImages. The manager keeps the open project's groups in order, with every
// group's Index equal to its position after each change.
#include "core/types/Guid.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EventObject;
class Image;

class ImageGroup : public PersistentObject {
public:
    // A new random Id, in the project database.
    ImageGroup();

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The group's position in ImageGroupManager::Groups, from 0.
    std::int32_t Index = 0;
};

class ImageGroupManager {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    static ImageGroupManager& Instance();
    // Tests: forgets the manager, so the next Instance() makes a fresh one.
    static void ResetInstance();
    virtual ~ImageGroupManager() = default;

    // The open project's groups in order.
    std::vector<std::shared_ptr<ImageGroup>> Groups;
    // True once the open project's groups were read without error.
    bool Initialized = false;

    // Replaces Groups with the stored groups of the open project.
    virtual void Refresh();
    // The stored groups in their stored order; sets Initialized when the read succeeds.
    virtual std::vector<std::shared_ptr<ImageGroup>> ReadFromDB();
    // Gives each image that has stored memberships those groups; the others keep theirs.
    virtual void RefeshImageGroups(const ImageList& images);
    // The Index of a group appended at the end.
    virtual std::int32_t GenerateGroupIndex() const;
    // Gives every group its position as Index and saves those whose Index changed.
    virtual void UpdateIndexes();
    // A new empty group, stored, at the end.
    virtual std::shared_ptr<ImageGroup> CreateGroup();
    // A new group at the end holding the images.
    virtual std::shared_ptr<ImageGroup> CreateImageGroup(const ImageList& images);
    // Makes each image a member of the group unless it already is.
    virtual void AppendImagesToGroup(const ImageList& images, const Guid& groupId);
    virtual std::shared_ptr<ImageGroup> GetGroup(const Guid& id) const;
    virtual std::shared_ptr<ImageGroup> GetGroup(const std::string& id) const;
    // Moves the group to `position` of the list without it (past the end: last; below 0: first).
    virtual void MoveGroupTo(const Guid& id, std::int32_t position);
    virtual void MoveGroupTo(const std::shared_ptr<ImageGroup>& group, std::int32_t position);
    // Removes the group and its stored memberships; images keep its Id in memory.
    virtual void DeleteGroup(const Guid& id);
    virtual void DeleteGroup(const std::shared_ptr<ImageGroup>& group);
    // Empties every project image's groups, the list and both tables.
    virtual void DeleteAllGroups();

protected:
    ImageGroupManager();

private:
    void OnProjectUnloading(const std::shared_ptr<EventObject>& e);
    void FireGroupsChanged();

    std::shared_ptr<int> mListener = std::make_shared<int>(0);
};
