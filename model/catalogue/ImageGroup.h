#pragma once
// Image groups: stacks of linked images of the open project. A group is a stored row with its
// place in the list; who belongs to it is held on the images (Image::Groups) and stored as their
// rows of ImageGroupImages. The manager keeps the open project's groups in order, with every
// group's Index equal to its position after each change.
#include "core/types/Guid.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EventObject;
class Image;

class ImageGroup : public PersistentObject {
public:
    inline static constexpr const char* kAnImageGroup = "an image group";

    // A new random Id, in the project database.
    explicit ImageGroup(PersistenceManager& engine);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    std::string ChangeDescription() const override { return kAnImageGroup; }

    // The group's position in ImageGroupManager::Groups, from 0.
    std::int32_t Index = 0;
};

class ImageGroupManager {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // Group Index (-1: the images in no group) to the listed images of that group.
    using GroupsByIndex = std::map<std::int32_t, ImageList>;
    // Group Id text to the listed images of that group.
    using GroupsById = std::map<std::string, ImageList>;

    inline static constexpr const char* kGroupImages = "Group Images";
    inline static constexpr const char* kResolveGroupConflict =
        "Some of the selected images already belong to different groups.  They will be removed from those "
        "groups and a new group will be created.\r\rIs this what you want to do?";
    inline static constexpr const char* kCancel = "Cancel";

    // The application names the storage engine the one manager is made with at start-up, before
    // it is first asked for.
    static void MakeWith(PersistenceManager& engine);
    // The one manager, made on first use with the engine MakeWith named (FException when none
    // was named).
    static ImageGroupManager& Instance();
    // The groups of the project the registered context keeps; nullptr while there is none.
    static ImageGroupManager* OfProject();
    // Tests: forgets the groups; the manager stays in its place, with its engine, and listens on
    // the bus there is now, so a reference handed out before reaches the fresh one.
    static void ResetInstance();
    virtual ~ImageGroupManager() = default;

    // The storage engine the groups and their memberships are stored through (the open project's
    // database of it).
    PersistenceManager& Engine() const { return mEngine; }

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

    // Operations on lists of images (main thread). The splits and counts read the groups first
    // when they are not read, renumber them, and take the Ids of groups that no longer exist
    // out of the listed images (stored); with groups that cannot be read they find nothing.
    //
    // The listed images by group: -1 for those in no existing group, and a key for every group,
    // empty ones included. An image in two groups stands under both.
    virtual GroupsByIndex ExtractGroupsByIndex(const ImageList& images);
    // The same keyed by each group's Id text, only groups holding a listed image.
    virtual GroupsById ExtractGroupsById(const ImageList& images);
    // Groups holding at least one (GetGroupCount) or two (GetRealGroupCount) listed images.
    virtual std::int32_t GetGroupCount(const ImageList& images);
    virtual std::int32_t GetRealGroupCount(const ImageList& images);
    // The project's images in that group, in project order.
    virtual ImageList GetGroupProjectImages(const Guid& groupId) const;
    // Puts two or more images into one group: a new one when none is grouped, the one group
    // they touch, or (asking first) a new one when they touch several. Announces the change.
    virtual void LinkImages(const ImageList& images);
    // Asks; on consent takes the images out of their groups and makes a new group of them,
    // first when one of them is the cover photo.
    virtual void ResolveImageGroup(const ImageList& images);
    // Takes the image out of the group. A group that would keep one image or none is dissolved,
    // except that members carrying a design keyword stay in it. Announces the change.
    virtual void RemoveImageFromGroup(const std::shared_ptr<Image>& image, const Guid& groupId);
    // Takes every listed image without a design keyword out of all its groups; announces once.
    virtual void UnlinkImages(const ImageList& images);

protected:
    // Stored through `engine`, which outlives the manager.
    explicit ImageGroupManager(PersistenceManager& engine);

private:
    void OnProjectUnloading(const std::shared_ptr<EventObject>& e);
    void FireGroupsChanged();
    // Takes the image out of each group it names now, one RemoveImageFromGroup each.
    void RemoveFromAllGroups(const std::shared_ptr<Image>& image);

    PersistenceManager& mEngine;
    std::shared_ptr<int> mListener = std::make_shared<int>(0);
};
