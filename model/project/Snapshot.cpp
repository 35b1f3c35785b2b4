#include "model/project/Snapshot.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "persistence/engine/ClassMapping.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

using namespace Introspection;

namespace History {

namespace {

// How the walks treat a property; tested in this order, the first that fits winning.
enum class Treatment { Lazy, ChildList, SingleChild, HistoryChild, Persisted, HistoryCopy, Other };

struct PropertyTreatment {
    const PropertyInfo* property;
    Treatment treatment;
};

Treatment TreatmentOf(const PropertyInfo& property) {
    if (property.AttributeIsTrue("lazy"))
        return Treatment::Lazy;
    if (property.HasAttribute("childTable"))
        return property.PropertyType().IsArray() ? Treatment::ChildList : Treatment::SingleChild;
    if (property.AttributeIsTrue("historyChild"))
        return Treatment::HistoryChild;
    if (property.AttributeIsTrue("persist"))
        return Treatment::Persisted;
    if (property.AttributeIsTrue("historyCopy"))
        return Treatment::HistoryCopy;
    return Treatment::Other;
}

// The properties a walk visits, in the class's order, worked out once per class: every edit
// takes a snapshot, and the attribute tests compare names ignoring letter case.
const std::vector<PropertyTreatment>& TreatmentsOf(const TypeInfo& type) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, std::vector<PropertyTreatment>> treatments;
    std::lock_guard guard(mutex);
    auto [entry, added] = treatments.try_emplace(&type);
    if (added) {
        for (const auto* property : type.GetProperties()) {
            const auto treatment = TreatmentOf(*property);
            if (treatment != Treatment::Lazy && treatment != Treatment::Other)
                entry->second.push_back({property, treatment});
        }
    }
    return entry->second;
}

std::atomic<std::int32_t> sLastSnapshotNumber{0};

std::mutex sPreparationMutex;
Snapshot::CopyPreparation sPreparation;

// A page's look is found by its LookId where it is kept, when first read: a page copied holds the
// one it shows, so that the look goes with the page's state; a page rolled back looks for it
// again (`again`), in place of one that stood in for a look not found before.
void TakeLook(PersistentObject& object, bool again) {
    auto* page = dynamic_cast<CanvasContent*>(&object);
    if (!page)
        return;
    if (again)
        page->ClearLookCache();
    if (!page->LookId().IsEmpty())
        page->Look();
}

void Prepare(PersistentObject& object) {
    TakeLook(object, false);
    Snapshot::CopyPreparation preparation;
    {
        std::lock_guard guard(sPreparationMutex);
        preparation = sPreparation;
    }
    if (preparation)
        preparation(object);
}

std::string IdText(const PersistentObject& object) {
    return object.Id().GuidString();
}

std::shared_ptr<PersistentObject> FreshInstance(const PersistentObject& source) {
    const auto& type = source.GetTypeInfo();
    // A copy is kept where its source is.
    auto fresh = std::dynamic_pointer_cast<PersistentObject>(
        source.HasEngine() ? type.CreateInstance(source.Engine()) : type.CreateInstance());
    if (!fresh)
        throw FException("No default constructor found on " + type.FullName() + " for snapshot");
    return fresh;
}

} // namespace

Snapshot::Snapshot(const std::shared_ptr<PersistentObject>& object) {
    if (!object)
        throw FException("A snapshot needs an object to archive");
    TakeSnapshot(object);
    mObjectId = IdText(*object);
    mObjectType = &object->GetTypeInfo();
    mSnapshotNumber = ++sLastSnapshotNumber;
}

bool Snapshot::IsOf(const PersistentObject& object) const {
    return &object.GetTypeInfo() == mObjectType && IdText(object) == mObjectId;
}

std::int32_t Snapshot::LastSnapshotNumber() {
    return sLastSnapshotNumber.load();
}

void Snapshot::SetCopyPreparation(CopyPreparation preparation) {
    std::lock_guard guard(sPreparationMutex);
    sPreparation = std::move(preparation);
}

std::shared_ptr<PersistentObject> Snapshot::TakeSnapshot(const std::shared_ptr<PersistentObject>& object) {
    const auto id = IdText(*object);
    if (auto found = mArchive.find(id); found != mArchive.end())
        return found->second;
    Prepare(*object);
    // Stored only once complete: a copy that fails half-way must not be found by a later walk.
    auto copy = DeepCopy(
        *object, [this](const std::shared_ptr<PersistentObject>& child) { return TakeSnapshot(child); });
    return mArchive.emplace(id, std::move(copy)).first->second;
}

std::shared_ptr<PersistentObject> Snapshot::CopyTree(const std::shared_ptr<PersistentObject>& object) {
    if (!object)
        return nullptr;
    ArchiveMap copies;
    SnapshotInstantiator copyOnce;
    copyOnce = [&copies, &copyOnce](const std::shared_ptr<PersistentObject>& source) {
        const auto id = IdText(*source);
        if (auto found = copies.find(id); found != copies.end())
            return found->second;
        Prepare(*source);
        auto copy = DeepCopy(*source, copyOnce);
        return copies.emplace(id, std::move(copy)).first->second;
    };
    return copyOnce(object);
}

std::shared_ptr<PersistentObject> Snapshot::DeepCopy(PersistentObject& source,
                                                     const SnapshotInstantiator& instantiator) {
    auto copy = FreshInstance(source);
    for (const auto& [property, treatment] : TreatmentsOf(source.GetTypeInfo())) {
        switch (treatment) {
        case Treatment::ChildList: {
            Variant::Array items;
            if (const auto existing = property->Value(*copy);
                const auto* own = existing.Get<Variant::Array>())
                items = *own;
            for (const auto& child : StoredChildren(property->Value(source), *property))
                items.emplace_back(instantiator(child));
            property->SetValue(*copy, Variant(std::move(items)));
            break;
        }
        case Treatment::SingleChild:
        case Treatment::HistoryChild:
            if (auto child = StoredChild(property->Value(source), *property))
                property->SetValue(*copy, Variant(instantiator(child)));
            break;
        case Treatment::Persisted:
        case Treatment::HistoryCopy:
            property->SetValue(*copy, property->Value(source));
            break;
        case Treatment::Lazy:
        case Treatment::Other:
            break;
        }
    }
    return copy;
}

std::shared_ptr<PersistentObject> Snapshot::RestoreObject(const std::shared_ptr<PersistentObject>& archived) {
    const auto id = IdText(*archived);
    if (auto found = mRestoredObjects.find(id); found != mRestoredObjects.end())
        return found->second;
    auto copy = DeepCopy(
        *archived, [this](const std::shared_ptr<PersistentObject>& child) { return RestoreObject(child); });
    return mRestoredObjects.emplace(id, std::move(copy)).first->second;
}

bool Snapshot::Rollback(PersistentObject& target) {
    mRestoredObjects.clear();
    const auto id = IdText(target);
    AppLog::Debug("Rolling back to Snapshot-" + std::to_string(mSnapshotNumber) + " on " +
                  target.GetTypeInfo().FullName() + "(" + id + ")");
    AppLog::StartTimer("Rollback");
    const auto archived = mArchive.find(id);
    if (archived == mArchive.end()) {
        AppLog::Debug("Snapshot-" + std::to_string(mSnapshotNumber) + " holds no copy of " + id);
        return false;
    }
    Rollback(target, *archived->second);
    AppLog::LogTimer("Rollback", 0);
    return true;
}

void Snapshot::Rollback(PersistentObject& live, const PersistentObject& archived) {
    TakeLook(live, true);
    for (const auto& [property, treatment] : TreatmentsOf(live.GetTypeInfo())) {
        switch (treatment) {
        case Treatment::ChildList: {
            Variant::Array restored;
            for (const auto& child : StoredChildren(property->Value(archived), *property))
                restored.emplace_back(RestoreObject(child));
            property->SetValue(live, Variant(std::move(restored)));
            break;
        }
        case Treatment::SingleChild: {
            const auto liveChild = StoredChild(property->Value(live), *property);
            const auto archivedChild = StoredChild(property->Value(archived), *property);
            if (!archivedChild)
                property->SetValue(live, Variant());
            else if (liveChild && liveChild->Id() == archivedChild->Id())
                Rollback(*liveChild, *archivedChild);
            else
                property->SetValue(live, Variant(RestoreObject(archivedChild)));
            break;
        }
        case Treatment::HistoryChild: {
            // Kept elsewhere (a page's look, with its sub-project): the live object is rolled back
            // where it is kept, or found there again by the restored state (another look's Id).
            const auto liveChild = StoredChild(property->Value(live), *property);
            const auto archivedChild = StoredChild(property->Value(archived), *property);
            if (liveChild && archivedChild && liveChild->Id() == archivedChild->Id())
                Rollback(*liveChild, *archivedChild);
            else
                property->SetValue(live, Variant());
            break;
        }
        case Treatment::Persisted:
        case Treatment::HistoryCopy:
            property->SetValue(live, property->Value(archived));
            break;
        case Treatment::Lazy:
        case Treatment::Other:
            break;
        }
    }
}

} // namespace History
