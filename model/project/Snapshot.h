#pragma once
// A frozen copy of one stored object and every child object below it, taken when the snapshot is
// made, that can be written back into the live object in place any number of times.
//
// Copy and rollback treat each property by the attributes its class declares for it, the first
// that fits winning: "lazy" True (large pictures loaded on demand) is left alone; "childTable"
// is copied deep, one copy per Id; "historyChild" True (an object stored elsewhere that goes with
// the object's state, a page's look) is copied deep too and rolled back in place where it is kept,
// or let go to be found there again when the object had another; "persist" True and "historyCopy"
// True are copied by value,
// object references shared; everything else (caches, textures, parent links) keeps what a fresh
// instance or the live object has. A snapshot therefore holds only the object's own records.
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace History {

class Snapshot {
public:
    // One object in, its copy out: the copy step calls it for every child object.
    using SnapshotInstantiator =
        std::function<std::shared_ptr<PersistentObject>(const std::shared_ptr<PersistentObject>&)>;
    // Archived copies by the text of their Id.
    using ArchiveMap = std::unordered_map<std::string, std::shared_ptr<PersistentObject>>;
    // Brings an object up to date before it is copied (a sub-project gathers the looks its pages
    // use). Set once by the project model; nothing is done while none is set.
    using CopyPreparation = std::function<void(PersistentObject&)>;

    // Archives the object with everything below it and numbers the snapshot. Raises FException
    // when a class in the tree cannot be made empty.
    explicit Snapshot(const std::shared_ptr<PersistentObject>& object);
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Writes the archived state of the target's Id into the target. The target and its child
    // lists stay the same objects; the objects in those lists, at any depth, are new ones with
    // the archived Ids and state, so holders must find them again by Id. False, with the target
    // untouched, when nothing is archived under its Id (the target was replaced by another
    // object since the snapshot).
    bool Rollback(PersistentObject& target);

    const ArchiveMap& Archive() const { return mArchive; }
    // Whether the snapshot is of that stored object: one of its class with its Id (the object
    // itself, or the same row read again from the file).
    bool IsOf(const PersistentObject& object) const;
    std::int32_t SnapshotNumber() const { return mSnapshotNumber; }
    // The last number given out; never reset, so numbers keep rising for the whole run.
    static std::int32_t LastSnapshotNumber();

    // A deep copy of the object with its children under their own Ids, by the same rules as a
    // snapshot, but unnumbered and handed out: the caller may change it.
    static std::shared_ptr<PersistentObject> CopyTree(const std::shared_ptr<PersistentObject>& object);

    static void SetCopyPreparation(CopyPreparation preparation);

private:
    std::shared_ptr<PersistentObject> TakeSnapshot(const std::shared_ptr<PersistentObject>& object);
    static std::shared_ptr<PersistentObject> DeepCopy(PersistentObject& source,
                                                      const SnapshotInstantiator& instantiator);
    std::shared_ptr<PersistentObject> RestoreObject(const std::shared_ptr<PersistentObject>& archived);
    void Rollback(PersistentObject& live, const PersistentObject& archived);

    ArchiveMap mArchive;
    ArchiveMap mRestoredObjects;
    // The Id, as text, and the class of the object archived.
    std::string mObjectId;
    const Introspection::TypeInfo* mObjectType = nullptr;
    std::int32_t mSnapshotNumber = 0;
};

} // namespace History
