// Loading, saving, deleting and copying a stored object with its graph of child objects.
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ClassMapping.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/DatabaseFailure.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"

#include <algorithm>
#include <optional>
#include <variant>

using namespace Introspection;

namespace {

std::vector<std::string> TableNames(const PropertyInfo& property) {
    std::vector<std::string> tables;
    const auto text = property.AttributeText("childTable");
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        tables.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return tables;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Runs the work inside the transaction and ends it; an exception rolls the transaction back and
// releases its lock before it reaches the caller.
template <class Work>
void InTransaction(PersistenceManager& manager, PersistentObject& object,
                   const std::shared_ptr<platform::SQLiteDatabase>& db, Work work) {
    try {
        work(*db);
    } catch (...) {
        manager.AbandonTransaction(db);
        throw;
    }
    manager.EndTransaction(&object, db);
}

// The value of a child's sort index as a number, as Value(child).ToInt32() gives it, read without
// a Variant where the property holds a 32-bit number: a save reads it for every child it writes.
std::int32_t SortIndexOf(const PropertyInfo& property, const PersistentObject& child) {
    const auto scalar = property.ScalarAt(child);
    if (const auto* number = std::get_if<std::int32_t>(&scalar))
        return *number;
    return property.Value(child).ToInt32();
}

// Asks the processor for the memory of the children a save writes next while it writes one: the
// object of the element at `later`, and the texts of the ids of the one at `soon`, whose object was
// asked for an element earlier. A graph's objects lie all over the heap, and a save that walks
// thousands of them would otherwise wait for each in turn. Nothing is read that the save would
// not read.
void FetchAhead(const Variant::Array& items, std::size_t soon, std::size_t later) {
    constexpr std::size_t kLine = 64;
    constexpr std::size_t kObjectLines = 8;
    if (later < items.size())
        if (const auto* object = items[later].Get<Variant::ObjectRef>(); object != nullptr && *object) {
            const auto* bytes = reinterpret_cast<const char*>(object->get());
            for (std::size_t line = 0; line < kObjectLines; ++line)
                __builtin_prefetch(bytes + line * kLine);
        }
    if (soon >= items.size())
        return;
    const auto* object = items[soon].Get<Variant::ObjectRef>();
    const auto* stored = object != nullptr && *object ? AsStoredObject(**object) : nullptr;
    if (stored == nullptr)
        return;
    for (const auto& column : ClassMapping::For(stored->GetTypeInfo()).Columns())
        if (const auto* id = column.form == ColumnForm::GuidText ? column.property->GuidAt(*stored) : nullptr)
            __builtin_prefetch(id->GuidString().data());
}

std::int32_t SortKey(const PersistentObject& child) {
    const auto* property = ClassMapping::For(child.GetTypeInfo()).SortIndex();
    return property ? SortIndexOf(*property, child) : 0;
}

} // namespace

PersistenceManager& PersistentObject::Engine() const {
    if (mEngine == nullptr)
        throw FException("No storage engine was given to the stored " + GetTypeInfo().FullName() + " " +
                         Id().GuidString());
    return *mEngine;
}

PendingWrites& PersistentObject::Kept() const {
    return Engine().Kept();
}

void PersistentObject::HandEngineTo(PersistentObject& child) const {
    // Written once, when the child joins the graph: a save of a graph whose children have it
    // writes nothing to them.
    if (auto* engine = &Engine(); child.mEngine != engine)
        child.mEngine = engine;
}

struct PersistentObject::CopiedState {
    PersistentObject* object;
    Guid id;
    std::shared_ptr<PersistentObject> cachedCopy;
    std::vector<std::pair<const PropertyInfo*, Variant>> parentLinks;
};

void PersistentObject::Load(bool loadLazy, platform::SQLiteDatabase* db) {
    CheckCachedCopyClass();
    // Without a connection of the caller's, the whole graph is read under the database's lock,
    // so no save of another thread can land between its levels.
    std::optional<SimpleLock::Hold> hold;
    if (db == nullptr)
        hold.emplace(ProjectDb() ? Engine().Access().ProjDbLock() : Engine().Access().AppDbLock());
    Engine().Retrieve(*this, loadLazy, db);
    LoadChildren(db);
}

void PersistentObject::LoadChildren(platform::SQLiteDatabase* db) {
    const auto& mapping = ClassMapping::For(GetTypeInfo());
    if (!mapping.HasStoredChildren())
        return;
    auto& manager = Engine();
    const auto id = Id().GuidString();
    for (const auto* property : mapping.Children()) {
        const auto parentIdColumn = property->AttributeText("parentIdColumn");
        const bool isArray = property->PropertyType().IsArray();
        Variant::Array items;
        std::shared_ptr<PersistentObject> single;
        auto take = [&](platform::RecordSet& rs, const std::string& tableName) {
            for (; !rs.AfterLastRow() && (isArray || !single); rs.MoveNext()) {
                auto child = ConstructChild(*property, rs, tableName, db);
                if (isArray)
                    items.emplace_back(std::move(child));
                else
                    single = std::move(child);
            }
        };
        if (GetAttribute(property->GetAttributes(), "imageParent").ToBoolean()) {
            auto rs = manager.JoinWhere("Images", "Id", TableName(), parentIdColumn, Id(), db);
            take(*rs, property->AttributeText("childTable"));
        } else {
            const auto sortColumn = property->AttributeText("sortColumn");
            const auto tables = TableNames(*property);
            for (const auto& table : tables) {
                auto rs = db ? manager.Retrieve(table, parentIdColumn, id, *db, sortColumn)
                             : manager.Retrieve(table, parentIdColumn, sortColumn, id, ProjectDb());
                take(*rs, table);
            }
            // Children of several tables are merged by their position among their siblings.
            if (tables.size() > 1) {
                std::stable_sort(items.begin(), items.end(), [](const Variant& a, const Variant& b) {
                    return SortKey(*std::static_pointer_cast<PersistentObject>(a.ToObject())) <
                           SortKey(*std::static_pointer_cast<PersistentObject>(b.ToObject()));
                });
            }
        }
        // A load replaces what the property held: loading twice must not double the children,
        // and a single child without a row is none.
        if (isArray)
            property->SetValue(*this, Variant(std::move(items)));
        else
            property->SetValue(*this, Variant(single));
    }
}

std::shared_ptr<PersistentObject> PersistentObject::ConstructChild(const PropertyInfo& property,
                                                                   platform::RecordSet& rs,
                                                                   const std::string& tableName,
                                                                   platform::SQLiteDatabase* db) const {
    const auto elementClass = property.PropertyType().elementClass;
    if (elementClass == nullptr)
        throw FException("The child property " + property.Name() + " holds no stored class");
    auto child = std::dynamic_pointer_cast<PersistentObject>(
        GlobalDefs::CreateInstance(elementClass(), rs, tableName, Engine()));
    if (!child)
        throw FException("No stored object can be made for a row of " + tableName + " in " + property.Name());
    child->FromRecord(&rs, false, false);
    // A graph is saved whole into its root's database, so every level of it is read from there,
    // whichever database the child's class would choose when stored on its own.
    child->SetProjectDb(ProjectDb());
    HandEngineTo(*child);
    child->LoadChildren(db);
    child->TakeSnapshot();
    return child;
}

WriteOutcome PersistentObject::Save(SaveFlags flags) {
    // A background save gives way to a busy database; it is never kept for later.
    if (flags & SaveFlags::TryLock)
        return SaveInTransaction(flags) ? WriteOutcome::Written : WriteOutcome::Skipped;
    const auto file = DatabaseFile();
    if (!Kept().Keeps(file)) {
        SaveInTransaction(flags);
        return WriteOutcome::Written;
    }
    return Kept().Store(KeptWrite(file, [this, flags] { SaveInTransaction(flags); }));
}

void PersistentObject::SaveTogether(const std::vector<std::shared_ptr<PersistentObject>>& objects,
                                    SaveFlags flags, const std::function<void()>& save) {
    if (objects.empty() || !objects.front() || (flags & SaveFlags::TryLock)) {
        save();
        return;
    }
    auto& first = *objects.front();
    const auto file = first.DatabaseFile();
    const bool oneFile = std::all_of(objects.begin(), objects.end(), [&](const auto& object) {
        return object && object->ProjectDb() == first.ProjectDb() && &object->Engine() == &first.Engine();
    });
    if (!oneFile || !first.Kept().Keeps(file) || first.Kept().HasPending(file)) {
        save();
        return;
    }
    try {
        DatabaseTransaction transaction(first);
        save();
        transaction.Commit();
    } catch (const std::exception& failure) {
        // Rolled back whole: what each save would have kept, it keeps, and the retry writes it all.
        for (const auto& object : objects)
            object->KeepRefusedSave(flags, file, failure);
        if (dynamic_cast<const DatabaseFailure*>(&failure) == nullptr)
            throw;
    }
}

bool PersistentObject::SaveInTransaction(SaveFlags flags) {
    // The object a save starts from is compared with its row, not its snapshot: callers write its
    // row by other ways too (a project's dates), and it is one row.
    SetCachedCopy(mCachedCopy);
    auto& manager = Engine();
    std::shared_ptr<platform::SQLiteDatabase> db;
    if (flags & SaveFlags::TryLock) {
        db = manager.TryBeginTransaction(*this);
        if (!db)
            return false; // busy: a background save gives way
    } else {
        db = manager.BeginTransaction(*this);
    }
    const bool forwardFlag = flags & SaveFlags::Forward;
    InTransaction(manager, *this, db, [&](platform::SQLiteDatabase& open) { Save(open, forwardFlag); });
    return true;
}

std::filesystem::path PersistentObject::DatabaseFile() const {
    auto& access = Engine().Access();
    if (ProjectDb())
        return access.ProjectDataFile();
    const auto app = access.AppDataDb();
    return app ? app->DatabaseFile() : std::filesystem::path();
}

PendingWrites::Write PersistentObject::KeptWrite(const std::filesystem::path& file,
                                                 std::function<void()> write) {
    if (!mLifetime)
        mLifetime = std::make_shared<bool>(true);
    PendingWrites::Write kept;
    kept.Key = "object " + Id().GuidString();
    kept.What = ChangeDescription();
    kept.File = file;
    kept.Run = [this, alive = std::weak_ptr<void>(mLifetime), what = kept.What,
                write = std::move(write)](const std::filesystem::path& file) {
        if (alive.expired()) {
            AppLog::Error("PendingWrites", "Not saved, it is no longer open: " + what);
            return;
        }
        // Kept for a project file that is no longer the open one, the write must not reach another.
        if (ProjectDb() && std::filesystem::absolute(DatabaseFile()).lexically_normal() !=
                               std::filesystem::absolute(file).lexically_normal())
            throw FException("The project file of the change is no longer open");
        write();
        // A save of the graph wrote whatever was kept for the objects in it.
        if (Kept().HasPending(file))
            Kept().Covered(file, GraphKeys());
    };
    return kept;
}

void PersistentObject::KeepRefusedSave(SaveFlags flags, const std::filesystem::path& file,
                                       const std::exception& failure) {
    const auto now = DatabaseFile();
    if (!file.empty() && std::filesystem::absolute(file).lexically_normal() !=
                             std::filesystem::absolute(now).lexically_normal()) {
        AppLog::Error("PendingWrites", "Not saved, the file is closed: " + ChangeDescription());
        return;
    }
    Kept().Keep(KeptWrite(now, [this, flags] { SaveInTransaction(flags); }), failure);
}

std::vector<std::string> PersistentObject::GraphKeys() const {
    std::vector<std::string> keys{"object " + Id().GuidString()};
    for (const auto* property : ClassMapping::For(GetTypeInfo()).Children())
        for (const auto& child : StoredChildren(property->Value(*this), *property))
            ForEachInGraph(child, [&keys](const std::shared_ptr<PersistentObject>& object) {
                keys.push_back("object " + object->Id().GuidString());
            });
    return keys;
}

std::string PersistentObject::ChangeDescription() const {
    return kAChange;
}

void PersistentObject::Save(platform::SQLiteDatabase& db, bool forwardFlag) {
    if (ClassMapping::For(GetTypeInfo()).HasStoredChildren()) {
        // Read first, so that unchanged children know their rows are there without a query each.
        const auto stored = StoredChildIds(db);
        SaveChildren(db, forwardFlag);
        DeleteOrphans(db, stored);
    }
    Engine().Upsert(*this, db);
}

PersistentObject::StoredChildIdMap PersistentObject::StoredChildIds(platform::SQLiteDatabase& db) const {
    StoredChildIdMap stored;
    const auto& id = Id().GuidString();
    for (const auto& link : ClassMapping::For(GetTypeInfo()).ChildLinks()) {
        if (link.imageParent || !link.hasParentIdColumn)
            continue;
        auto& ids = stored[link.property];
        for (const auto& table : link.tables) {
            auto found = Engine().StoredIds(table, link.parentIdColumn, id, db);
            ids.insert(ids.end(), found.begin(), found.end());
        }
    }
    return stored;
}

void PersistentObject::SaveChildren(platform::SQLiteDatabase& db, bool forwardFlag) {
    for (const auto* property : ClassMapping::For(GetTypeInfo()).Children()) {
        const auto value = property->Value(*this);
        if (property->PropertyType().IsArray()) {
            std::int32_t position = 0;
            const auto save = [&](PersistentObject& child) {
                // As SetPropertyByAttribute("sortIndex") would, without looking for the properties.
                if (const auto& mapping = ClassMapping::For(child.GetTypeInfo());
                    mapping.SortIndex() && SortIndexOf(*mapping.SortIndex(), child) != position)
                    for (const auto* sortIndex : mapping.SortIndexes())
                        sortIndex->SetValue(child, Variant(position));
                HandEngineTo(child);
                child.Save(db, forwardFlag);
                ++position;
            };
            // The elements taken as stored objects one at a time, as StoredChildren gives them,
            // each held by `value` while it is saved.
            if (const auto* items = value.Get<Variant::Array>()) {
                for (std::size_t i = 0; i < items->size(); ++i) {
                    FetchAhead(*items, i + 1, i + 2);
                    if (auto* child = StoredChildIn((*items)[i], *property))
                        save(*child);
                }
            } else if (auto* child = StoredChildIn(value, *property)) {
                save(*child);
            }
        } else if (auto child = StoredChild(value, *property)) {
            HandEngineTo(*child);
            child->Save(db, forwardFlag);
        }
    }
}

void PersistentObject::DeleteOrphans(platform::SQLiteDatabase& db, const StoredChildIdMap& stored) {
    for (const auto& link : ClassMapping::For(GetTypeInfo()).ChildLinks()) {
        if (link.imageParent)
            continue;
        const auto* property = link.property;
        const auto found = stored.find(property);
        const auto snapshotNamesNone = [&] {
            return !mCachedCopy || StoredChildren(property->Value(*mCachedCopy), *property).empty();
        };
        // Nothing to look for when no row pointed here before the children were saved (as for
        // a new graph) and the snapshot names no child either: the children's ids are not needed.
        if (found != stored.end() && found->second.empty() && snapshotNamesNone())
            continue;
        std::vector<std::string> current;
        for (const auto& child : StoredChildren(property->Value(*this), *property))
            current.push_back(child->Id().GuidString());
        // Nor when every row that pointed here is still a child.
        if (found != stored.end() &&
            std::all_of(found->second.begin(), found->second.end(),
                        [&](const std::string& id) { return Contains(current, id); }) &&
            snapshotNamesNone())
            continue;
        DeleteStoredChildren(db, *property, current);
    }
}

void PersistentObject::DeleteStoredChildren(platform::SQLiteDatabase& db, const PropertyInfo& property,
                                            const std::vector<std::string>& keep) {
    std::vector<std::shared_ptr<PersistentObject>> orphans;
    if (mCachedCopy) {
        for (auto& child : StoredChildren(property.Value(*mCachedCopy), property)) {
            if (!Contains(keep, child->Id().GuidString()))
                orphans.push_back(std::move(child));
        }
    }
    const auto parentIdColumn = property.AttributeText("parentIdColumn");
    const auto id = Id().GuidString();
    for (const auto& table : TableNames(property)) {
        auto rs = Engine().Retrieve(table, parentIdColumn, id, db, std::string());
        for (; !rs->AfterLastRow(); rs->MoveNext()) {
            const auto* idField = rs->Field("Id");
            if (idField != nullptr && Contains(keep, Guid(idField->StringValue()).GuidString()))
                continue;
            // Loaded with its own children, so that deleting it deletes them too.
            orphans.push_back(ConstructChild(property, *rs, table, &db));
        }
    }
    for (const auto& orphan : orphans)
        orphan->Delete(db);
}

WriteOutcome PersistentObject::Delete() {
    const auto deleteNow = [this] {
        auto db = Engine().BeginTransaction(*this);
        InTransaction(Engine(), *this, db, [&](platform::SQLiteDatabase& open) { Delete(open); });
    };
    const auto file = DatabaseFile();
    if (!Kept().Keeps(file)) {
        deleteNow();
        return WriteOutcome::Written;
    }
    // The object's key: a delete takes the place of a save of it still kept.
    auto kept = KeptWrite(file, deleteNow);
    kept.What = Extensions::ReplaceFirst(kTheDeletionOf, "{0}", kept.What);
    return Kept().Store(std::move(kept));
}

void PersistentObject::HoldWhileItsWritesWait(const std::shared_ptr<PersistentObject>& object) {
    // Without an engine, nothing was ever kept for it.
    if (!object || !object->mEngine)
        return;
    auto& pending = object->Kept();
    if (!pending.HasPending())
        return;
    const auto file = object->DatabaseFile();
    if (!file.empty() && pending.HasPending(file))
        pending.Hold(file, object->GraphKeys(), object);
}

void PersistentObject::Delete(platform::SQLiteDatabase& db) {
    DeleteChildren(db);
    Engine().Delete(*this, db);
}

void PersistentObject::DeleteChildren(platform::SQLiteDatabase& db) {
    const auto& mapping = ClassMapping::For(GetTypeInfo());
    for (const auto* property : mapping.Children()) {
        if (property->HasAttribute("imageParent"))
            continue;
        for (const auto& child : StoredChildren(property->Value(*this), *property)) {
            HandEngineTo(*child);
            child->Delete(db);
        }
        // Stored children that were never loaded would be left pointing at a deleted parent.
        if (mapping.HasStoredChildren() && property->HasAttribute("parentIdColumn"))
            DeleteStoredChildren(db, *property, {});
    }
}

PersistentObject& PersistentObject::Copy(bool copyChildren) {
    auto db = Engine().BeginTransaction(*this);
    std::vector<CopiedState> copied;
    // The copy takes over the objects in memory; when it is not stored they must go back to
    // being the source, or a later save would write the source's graph under ids with no rows.
    auto restore = [&copied] {
        for (auto it = copied.rbegin(); it != copied.rend(); ++it) {
            it->object->SetId(it->id);
            it->object->SetCachedCopy(it->cachedCopy);
            for (const auto& [property, value] : it->parentLinks)
                property->SetValue(*it->object, value);
        }
    };
    try {
        InTransaction(Engine(), *this, db,
                      [&](platform::SQLiteDatabase& open) { Copy(open, copyChildren, copied); });
    } catch (...) {
        restore();
        throw;
    }
    return *this;
}

void PersistentObject::Copy(platform::SQLiteDatabase& db, bool copyChildren,
                            std::vector<CopiedState>& copied) {
    copied.push_back({this, Id(), mCachedCopy, {}});
    SetId(Guid());
    Engine().Upsert(*this, db);
    if (copyChildren)
        CopyChildren(db, Id(), copied);
}

void PersistentObject::CopyChildren(platform::SQLiteDatabase& db, const Guid& id,
                                    std::vector<CopiedState>& copied) {
    for (const auto* property : ClassMapping::For(GetTypeInfo()).Children()) {
        // An image a frame shows is the project's, not the frame's: copying the frame must not
        // add a second row of the same photo to the project.
        if (property->HasAttribute("imageParent"))
            continue;
        for (const auto& child : StoredChildren(property->Value(*this), *property)) {
            // Recorded before the links change, so that a failed copy can put them back.
            std::vector<std::pair<const PropertyInfo*, Variant>> links;
            for (const auto* link : child->GetPropertiesWithAttribute("parentId"))
                links.emplace_back(link, link->Value(*child));
            copied.push_back({child.get(), child->Id(), child->CachedCopy(), std::move(links)});
            child->SetPropertyByAttribute("parentId", Variant(id));
            HandEngineTo(*child);
            child->Copy(db, true, copied);
        }
    }
}
