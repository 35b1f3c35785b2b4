#include "model/project/SubProjects.h"

#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"

#include <algorithm>

using Kind = GlobalDefs::EnumSubProjects;

namespace {

std::int32_t StoredKey(Kind kind) {
    return static_cast<std::int32_t>(kind);
}

} // namespace

SubProjects::SubProjects(PersistenceManager& engine, const ModuleManager& modules)
    : mEngine(engine), mKept(engine.Kept()), mModules(modules) {}

std::shared_ptr<ProjectItem> SubProjects::CurrentOfKind(Kind kind) const {
    return mCurrent && mCurrent->ItemType == kind ? mCurrent : nullptr;
}

std::shared_ptr<ProjectItem> SubProjects::CurrentWithId(const Guid& id) const {
    return mCurrent && mCurrent->Id() == id ? mCurrent : nullptr;
}

std::shared_ptr<ProjectItem> SubProjects::ActiveModuleSubproject() const {
    switch (mModules.ActiveModule()) {
    case GlobalDefs::EnumModuleView::AlbumZudodadu:
        return CurrentOfKind(Kind::Album);
    case GlobalDefs::EnumModuleView::BlogCollage:
        return CurrentOfKind(Kind::BlogCollage);
    case GlobalDefs::EnumModuleView::ImageBrander:
        return CurrentOfKind(Kind::ImageBrander);
    case GlobalDefs::EnumModuleView::GalleryZudodadu:
        return CurrentOfKind(Kind::Gallery);
    default:
        return nullptr;
    }
}

SubProjects::Mapping& SubProjects::Map() {
    if (!mMap)
        mMap = std::make_shared<Mapping>();
    return *mMap;
}

std::shared_ptr<ProjectItem> SubProjects::Find(Kind kind, const Guid& id) const {
    if (!mMap)
        return nullptr;
    const auto entry = mMap->find(StoredKey(kind));
    if (entry == mMap->end())
        return nullptr;
    for (const auto& item : entry->second)
        if (item && item->Id() == id)
            return item;
    return nullptr;
}

void SubProjects::Forget(const ProjectItem& item) {
    if (!mMap)
        return;
    const auto entry = mMap->find(StoredKey(item.ItemType));
    if (entry != mMap->end())
        std::erase_if(entry->second, [&](const auto& listed) { return listed && listed->Id() == item.Id(); });
}

std::string SubProjects::UniqueName(Kind kind, const std::string& name, const std::string& separator) {
    const auto& list = Map()[StoredKey(kind)];
    const auto taken = [&](const std::string& candidate) {
        return std::any_of(list.begin(), list.end(), [&](const auto& other) {
            return other && EqualsIgnoringCase(other->Name, candidate);
        });
    };
    // n names leave one of the n + 1 candidates free, so the loop ends by then.
    for (std::size_t number = 0;; ++number) {
        auto candidate = number == 0 ? name : name + separator + std::to_string(number);
        if (!taken(candidate))
            return candidate;
    }
}

std::shared_ptr<ProjectItem> SubProjects::Make(Kind kind, const Guid& id, const std::string& name,
                                               MadeFor madeFor) const {
    auto item = mFactory ? mFactory(mEngine, kind, id, name, madeFor)
                         : std::make_shared<ProjectItem>(mEngine, id, kind, name);
    if (!item)
        throw FException("No sub-project object could be made for kind " + std::to_string(StoredKey(kind)) +
                         ".");
    return item;
}

std::shared_ptr<ProjectItem> SubProjects::LoadStored(const ProjectItem& item) const {
    auto stored = Make(item.ItemType, item.Id(), std::string(), MadeFor::Loading);
    stored->Load(true, nullptr);
    return stored;
}

bool SubProjects::Unsaved(const ProjectItem& item) const {
    try {
        return mKept.IsPending(item.Engine().Access().ProjectDataFile(), "object " + item.Id().GuidString());
    } catch (const FException&) {
        return false;
    }
}

void SubProjects::KeepUnsaved(std::shared_ptr<ProjectItem> item) {
    std::erase_if(mUnsaved, [this](const auto& kept) { return !Unsaved(*kept); });
    if (item && std::find(mUnsaved.begin(), mUnsaved.end(), item) == mUnsaved.end())
        mUnsaved.push_back(std::move(item));
}

std::shared_ptr<ProjectItem> SubProjects::TakeUnsaved(const ProjectItem& item) {
    std::erase_if(mUnsaved, [this](const auto& kept) { return !Unsaved(*kept); });
    const auto found = std::find_if(mUnsaved.begin(), mUnsaved.end(),
                                    [&](const auto& kept) { return kept->Id() == item.Id(); });
    if (found == mUnsaved.end())
        return nullptr;
    auto taken = *found;
    mUnsaved.erase(found);
    return taken;
}
