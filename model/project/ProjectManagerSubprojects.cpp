// Adding, opening, finding, duplicating and deleting the sub-projects of the open project, and
// deleting a whole project.
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/db/SqlConnection.h"

#include <algorithm>

using Kind = GlobalDefs::EnumSubProjects;
using ChangeType = GlobalDefs::EnumChangeType;

namespace {

// The name every new album starts from, whatever name was asked for.
constexpr const char* kNewAlbumName = "Album ";

void Fire(std::shared_ptr<EventObject> e) {
    if (auto* bus = EventManager::Current())
        bus->FireEvent(e);
}

std::int32_t Key(Kind kind) {
    return static_cast<std::int32_t>(kind);
}

std::shared_ptr<ProjectItem> MakeItem(const ProjectManager::SubProjectFactory& factory, Kind kind,
                                      const Guid& id, const std::string& name) {
    auto item = factory ? factory(kind, id, name) : std::make_shared<ProjectItem>(id, kind, name);
    if (!item)
        throw FException("No sub-project object could be made for kind " + std::to_string(Key(kind)) + ".");
    return item;
}

// A fresh object of the item's kind read from the project database with all its children.
std::shared_ptr<ProjectItem> LoadStored(const ProjectManager::SubProjectFactory& factory,
                                        const ProjectItem& item) {
    auto stored = MakeItem(factory, item.ItemType, item.Id(), std::string());
    stored->Load(true, nullptr);
    return stored;
}

} // namespace

std::string ProjectManager::UniqueSubProjectName(Kind kind, const std::string& name,
                                                 const std::string& separator) {
    const auto& list = SubProjectMap()[Key(kind)];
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

void ProjectManager::AddSubProject(Kind kind, const std::string& name) {
    auto item = MakeItem(MakeSubProject, kind, Guid(), kind == Kind::Album ? kNewAlbumName : name);
    item->Name = UniqueSubProjectName(kind, item->Name, std::string());
    item->Description = kShortDescription;
    item->Save(true);
    SubProjectMap()[Key(kind)].push_back(item);
    LoadSubProject(item);
    Fire(std::make_shared<SubItemsChangedEvent>(kind, ChangeType::Added, mCurrentProject, item));
}

void ProjectManager::AddSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("AddSubProject: no sub-project given.");
    const auto kind = item->ItemType;
    item->Name = UniqueSubProjectName(kind, item->Name, " ");
    item->Save(true);
    SubProjectMap()[Key(kind)].push_back(item);
    KeywordManager::Instance().RefreshImageKeywords(Images);
    ImageGroupManager::Instance().RefeshImageGroups(Images);
    LoadSubProject(item);
    Fire(std::make_shared<SubItemsChangedEvent>(kind, ChangeType::Added, mCurrentProject, item));
}

void ProjectManager::LoadSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("LoadSubProject: no sub-project given.");
    if (!mCurrentProject)
        throw FException("LoadSubProject: no project is open.");
    if (mCurrentSubproject)
        mCurrentSubproject->Save(true);
    SetCurrentSubproject(LoadStored(MakeSubProject, *item));
    SettingsManager::Instance().SetLastUsedSubproject(mCurrentProject->Id(), item->Id());
    ModuleManager::Instance().IsolateModule(item->ItemType);
    Fire(std::make_shared<SubProjectLoadedEvent>(item->ItemType));
}

std::shared_ptr<ProjectItem> ProjectManager::GetSubProject(Kind kind, const Guid& id) {
    if (!mSubProjectMap)
        return nullptr;
    const auto entry = mSubProjectMap->find(Key(kind));
    if (entry == mSubProjectMap->end())
        return nullptr;
    for (const auto& item : entry->second)
        if (item && item->Id() == id)
            return item;
    return nullptr;
}

void ProjectManager::DuplicateSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("DuplicateSubProject: no sub-project given.");
    if (mCurrentSubproject)
        mCurrentSubproject->Save(true);
    if (item->ItemType != Kind::Album)
        return;
    // The copy is made from an object of its own, read back from what was just saved: copying the
    // current album in place would move the designer onto the copy and leave the album the user
    // chose to keep behind.
    auto copy = LoadStored(MakeSubProject, *item);
    copy->Copy(true);
    copy->Name = copy->Name + " " + kCopy;
    for (const auto& data : copy->ItemData)
        if (data)
            data->ItemId = copy->Id();
    copy->Save(true);
    SubProjectMap()[Key(Kind::Album)].push_back(copy);
}

void ProjectManager::DeleteSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("DeleteSubProject: no sub-project given.");
    const auto kind = item->ItemType;
    if (mCurrentSubproject && mCurrentSubproject->ItemType == kind &&
        mCurrentSubproject->Id() == item->Id()) {
        mCurrentSubproject->Delete();
        SetCurrentSubproject(nullptr);
    } else {
        // Loaded first, so that the deletion reaches every stored child.
        LoadStored(MakeSubProject, *item)->Delete();
    }
    // A deleted sub-project must neither hold its name nor be found any more.
    if (mSubProjectMap) {
        const auto entry = mSubProjectMap->find(Key(kind));
        if (entry != mSubProjectMap->end())
            std::erase_if(entry->second,
                          [&](const auto& listed) { return listed && listed->Id() == item->Id(); });
    }
    Fire(std::make_shared<SubItemsChangedEvent>(kind, ChangeType::Removed, mCurrentProject, item));
}

void ProjectManager::DeleteProject(const std::shared_ptr<Project>& given) {
    // A copy: the caller may hand in CurrentProject itself, which unloading empties.
    const auto project = given;
    if (!project)
        throw FException("DeleteProject: no project given.");
    if (project == mCurrentProject) {
        if (!UnloadOpenProject)
            throw FException("DeleteProject: unloading projects is not available.");
        UnloadOpenProject();
    }
    if (project->ProjectDbFile) {
        auto file = *project->ProjectDbFile;
        platform::CloseDatabaseConnections(file.NativePath());
        if (file.Exists() && !file.Delete())
            AppLog::Error(this, "Could not delete project file: " + file.NativePathText());
        // The recent-projects list drops a project on this event: one whose file is still
        // there must stay listed.
        if (file.Exists())
            return;
    }
    Fire(std::make_shared<ProjectsChangedEvent>(ChangeType::Removed, project));
}
