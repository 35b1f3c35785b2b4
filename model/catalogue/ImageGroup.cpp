#include "model/catalogue/ImageGroup.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/ProjectContext.h"
#include "model/project/ProjectEvents.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/engine/DirectSql.h"
#include "platform/Thread.h"
#include "platform/db/RecordSet.h"

#include <algorithm>
#include <map>
#include <new>

namespace {

constexpr const char* kSender = "ImageGroupManager";
constexpr const char* kCouldNotConnect = "Could not connect to project database";
constexpr const char* kCouldNotRefresh = "Could Not Refresh Groups From Project ";
constexpr const char* kDeletingImageGroups = "the deletion of an image group";

// Deletes memberships, then groups, together or not at all; a delete the file refuses is kept
// under `key` until it takes it.
void DeleteRows(PersistenceManager& engine, const std::string& key, const char* members, const char* groups,
                const std::vector<platform::SqlValue>& values) {
    DirectSql::Write(engine, true, key, kDeletingImageGroups, kSender, kCouldNotConnect,
                     [=](platform::SQLiteDatabase& db) {
                         return db.SQLExecute(members, values) && db.SQLExecute(groups, values);
                     });
}

std::unique_ptr<ImageGroupManager>& Current() {
    static std::unique_ptr<ImageGroupManager> manager;
    return manager;
}

// The engine the application named for the one manager.
PersistenceManager*& GroupsEngine() {
    static PersistenceManager* engine = nullptr;
    return engine;
}

} // namespace

ImageGroup::ImageGroup(PersistenceManager& engine) : PersistentObject(engine) {
    SetProjectDb(true);
}

const Introspection::TypeInfo& ImageGroup::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("ImageGroup", &PersistentObject::ClassInfo(), {{"table", "ImageGroup"}},
                               {Property("Index", &ImageGroup::Index, Column("GroupIndex"))},
                               StoredFactory<ImageGroup>());
    return info;
}

void ImageGroupManager::MakeWith(PersistenceManager& engine) {
    GroupsEngine() = &engine;
}

ImageGroupManager& ImageGroupManager::Instance() {
    auto& manager = Current();
    if (!manager) {
        if (GroupsEngine() == nullptr)
            throw FException("The image groups were not given the storage engine they are stored through");
        manager.reset(new ImageGroupManager(*GroupsEngine()));
    }
    return *manager;
}

ImageGroupManager* ImageGroupManager::OfProject() {
    auto* context = ProjectContext::Current();
    return context ? &context->ImageGroups() : nullptr;
}

void ImageGroupManager::ResetInstance() {
    // A fresh manager in the same place, listening on the bus there is now: the project manager
    // and the views keep a reference to the catalogue they were made with.
    if (auto* manager = Current().get()) {
        auto& engine = manager->Engine();
        manager->~ImageGroupManager();
        new (manager) ImageGroupManager(engine);
    }
}

ImageGroupManager::ImageGroupManager(PersistenceManager& engine) : mEngine(engine) {
    if (auto* bus = EventManager::Current())
        bus->AddEventListener(EventListener(
                                  ProjectUnloadingEvent::kId,
                                  [this](const auto& e) { OnProjectUnloading(e); },
                                  std::weak_ptr<void>(mListener)),
                              false);
}

void ImageGroupManager::OnProjectUnloading(const std::shared_ptr<EventObject>&) {
    // The groups stay until the next project's are read.
    Initialized = false;
}

void ImageGroupManager::FireGroupsChanged() {
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<ImageGroupsChangedEvent>());
}

void ImageGroupManager::Refresh() {
    Initialized = false;
    Groups = ReadFromDB();
}

std::vector<std::shared_ptr<ImageGroup>> ImageGroupManager::ReadFromDB() {
    std::vector<std::shared_ptr<ImageGroup>> groups;
    // Without an open project there is nothing to read: no project file is asked for (and no error
    // logged at every start), and the catalogue stays unread until a project opens.
    if (const auto* project = ProjectContext::Current(); project && !project->HasOpenProject())
        return groups;
    bool read = false;
    DirectSql::RunOnDatabase(mEngine, true, kSender, kCouldNotConnect, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM ImageGroup ORDER BY GroupIndex");
        if (DirectSql::LogDatabaseError(db, kSender, "ImageGroups: "))
            return;
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext()) {
            auto group = std::make_shared<ImageGroup>(mEngine);
            group->FromRecord(rs.get(), true, false);
            groups.push_back(std::move(group));
        }
        read = true;
    });
    if (read)
        Initialized = true;
    return groups;
}

void ImageGroupManager::RefeshImageGroups(const ImageList& images) {
    std::map<std::string, std::vector<Guid>> byImage;
    const bool read =
        DirectSql::RunOnDatabase(mEngine, true, kSender, kCouldNotRefresh, [&](platform::SQLiteDatabase& db) {
            auto rs = db.SQLSelect("SELECT GroupId, ImageId FROM ImageGroupImages");
            for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext())
                byImage[rs->IdxField(2)->StringValue()].push_back(Guid(rs->IdxField(1)->StringValue()));
        });
    if (read) {
        for (const auto& image : images) {
            if (!image)
                continue;
            const auto found = byImage.find(image->Id().GuidString());
            if (found != byImage.end())
                image->SetGroups(found->second);
        }
    }
    FireGroupsChanged();
}

std::int32_t ImageGroupManager::GenerateGroupIndex() const {
    return static_cast<std::int32_t>(Groups.size());
}

void ImageGroupManager::UpdateIndexes() {
    for (std::size_t position = 0; position < Groups.size(); ++position) {
        auto& group = Groups[position];
        if (group->Index == static_cast<std::int32_t>(position))
            continue;
        group->Index = static_cast<std::int32_t>(position);
        group->Save(SaveFlags::None);
    }
}

std::shared_ptr<ImageGroup> ImageGroupManager::CreateGroup() {
    UpdateIndexes();
    auto group = std::make_shared<ImageGroup>(mEngine);
    group->Index = GenerateGroupIndex();
    group->Save(SaveFlags::None);
    Groups.push_back(group);
    return group;
}

std::shared_ptr<ImageGroup> ImageGroupManager::CreateImageGroup(const ImageList& images) {
    auto group = CreateGroup();
    for (const auto& image : images) {
        if (!image)
            continue;
        auto groups = image->Groups();
        groups.push_back(group->Id());
        image->SetGroups(std::move(groups));
        Extensions::SaveImageGroups(*image);
        platform::YieldToNextThread();
    }
    FireGroupsChanged();
    return group;
}

void ImageGroupManager::AppendImagesToGroup(const ImageList& images, const Guid& groupId) {
    for (const auto& image : images) {
        if (!image)
            continue;
        const auto& current = image->Groups();
        if (std::find(current.begin(), current.end(), groupId) != current.end())
            continue;
        auto groups = current;
        groups.push_back(groupId);
        image->SetGroups(std::move(groups));
        Extensions::SaveImageGroups(*image);
        platform::YieldToNextThread();
    }
    FireGroupsChanged();
}

std::shared_ptr<ImageGroup> ImageGroupManager::GetGroup(const Guid& id) const {
    if (id.IsEmpty())
        return nullptr;
    for (const auto& group : Groups)
        if (group->Id() == id)
            return group;
    return nullptr;
}

std::shared_ptr<ImageGroup> ImageGroupManager::GetGroup(const std::string& id) const {
    for (const auto& group : Groups)
        if (group->Id().GuidString() == id)
            return group;
    return nullptr;
}

void ImageGroupManager::MoveGroupTo(const Guid& id, std::int32_t position) {
    if (auto group = GetGroup(id))
        MoveGroupTo(group, position);
}

void ImageGroupManager::MoveGroupTo(const std::shared_ptr<ImageGroup>& group, std::int32_t position) {
    if (!group)
        return;
    const auto found = std::find(Groups.begin(), Groups.end(), group);
    if (found != Groups.end()) {
        Groups.erase(found);
        if (position >= static_cast<std::int32_t>(Groups.size()))
            Groups.push_back(group);
        else
            Groups.insert(Groups.begin() + std::max(position, 0), group);
        UpdateIndexes();
    }
    FireGroupsChanged();
}

void ImageGroupManager::DeleteGroup(const Guid& id) {
    if (auto group = GetGroup(id))
        DeleteGroup(group);
}

void ImageGroupManager::DeleteGroup(const std::shared_ptr<ImageGroup>& group) {
    if (!group)
        return;
    const auto found = std::find(Groups.begin(), Groups.end(), group);
    if (found != Groups.end())
        Groups.erase(found);
    UpdateIndexes();
    const std::string id = group->Id().GuidString();
    // The group's own key: the delete takes the place of a save of the group still kept.
    DeleteRows(mEngine, "object " + id, "DELETE FROM ImageGroupImages WHERE GroupId = ?",
               "DELETE FROM ImageGroup WHERE Id = ?", {id});
}

void ImageGroupManager::DeleteAllGroups() {
    if (const auto* project = ProjectContext::Current())
        for (const auto& image : project->Images())
            image->SetGroups({});
    Groups.clear();
    DeleteRows(mEngine, "every image group", "DELETE FROM ImageGroupImages", "DELETE FROM ImageGroup", {});
    FireGroupsChanged();
}
