#pragma once
// The base of every object kept as one row of a table. A stored class writes no SQL: its
// descriptor table (Introspection::TypeInfo) declares, with attributes, its table ("table"),
// the column of each stored property ("column"), which properties hold child objects
// ("childTable", "parentIdColumn", "sortColumn") and which ones loading, updating, cloning and
// undo treat specially ("persist", "lazy", "neverUpdate", "sortIndex", "parentId",
// "imageParent", "historyCopy", "historyChild"), and the largest side a stored picture may have when read
// back
// ("largestSide": bytes declaring more are refused as no picture). Attribute names match
// ignoring letter case.
#include "core/reflection/TypeInfo.h"
#include "core/threads/PropertyChangeNotify.h"
#include "core/types/Guid.h"
#include "persistence/engine/SqlDataType.h"
#include "persistence/engine/WriteOutcome.h"
#include "platform/db/SqlValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PendingWrites;
class PersistenceManager;
class TransactionRecord;

// The engine a stored object made by its descriptor is kept in (Introspection::Storage is only
// ever an engine); raises FException for any other storage.
PersistenceManager& EngineOf(Introspection::Storage& storage);

// The mark of an object the program shows but never stores (a room shown among the photographs, a
// pattern): made without an engine, it has no row (Engine() raises). Every other stored object is
// made with the engine that saves it.
struct StoredNowhere {};

namespace platform {
class DatabaseField;
class DatabaseRecord;
class Picture;
class RecordSet;
class SQLiteDatabase;
} // namespace platform

// The two switches of PersistentObject::Save(SaveFlags), combined with |; None for neither.
enum class SaveFlags : std::uint8_t {
    None = 0,
    // forwardFlag: handed unchanged to Save(db, forwardFlag) of the object and of every child.
    Forward = 1 << 0,
    // tryLock: a busy database skips the save instead of waiting for its lock.
    TryLock = 1 << 1,
};

constexpr SaveFlags operator|(SaveFlags a, SaveFlags b) {
    return static_cast<SaveFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// Whether `flags` holds `flag`.
constexpr bool operator&(SaveFlags flags, SaveFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

class PersistentObject : public PropertyChangeNotify, public Introspection::Reflectable {
public:
    inline static constexpr const char* kAChange = "a change";
    // A waiting delete, as the photographer reads it: "the deletion of the album "Ceremony"".
    inline static constexpr const char* kTheDeletionOf = "the deletion of {0}";
    using SqlDataType = GlobalDefs::EnumSqlDataType;
    // Column kind to (column name, stored value) pairs, in property order.
    using PropertyMap = std::map<SqlDataType, std::vector<std::pair<std::string, Variant>>>;
    // Column kind to the column properties of that kind, in property order.
    using PropertyInfoMap = std::map<SqlDataType, std::vector<const Introspection::PropertyInfo*>>;

    // A stored object is born in the engine that saves it: there is no other way to make one.
    explicit PersistentObject(PersistenceManager& engine); // a new random Id
    PersistentObject(PersistenceManager& engine, Guid id);
    explicit PersistentObject(StoredNowhere);
    PersistentObject(StoredNowhere, Guid id);
    ~PersistentObject() override;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    const Guid& Id() const { return mId; }
    void SetId(Guid id) { mId = std::move(id); }
    // True: the object lives in the current project's database; False: in the application's.
    bool ProjectDb() const { return mProjectDb; }
    void SetProjectDb(bool value) { mProjectDb = value; }
    // The stored state as last read or written (a Clone(false)); nullptr until then.
    const std::shared_ptr<PersistentObject>& CachedCopy() const { return mCachedCopy; }
    // The transaction whose write CachedCopy records; nullptr when it was read, restored or set
    // by hand, which a save never takes for the stored row.
    const std::shared_ptr<const TransactionRecord>& SnapshotOrigin() const { return mSnapshotOrigin; }
    void SetCachedCopy(std::shared_ptr<PersistentObject> copy) { SetSnapshot(std::move(copy), nullptr); }
    // CachedCopy with the transaction that wrote it.
    void SetSnapshot(std::shared_ptr<PersistentObject> copy,
                     std::shared_ptr<const TransactionRecord> origin) {
        mCachedCopy = std::move(copy);
        mSnapshotOrigin = std::move(origin);
    }
    // Replaces CachedCopy with a fresh snapshot, written by `origin` when given.
    void TakeSnapshot(std::shared_ptr<const TransactionRecord> origin = {}) {
        SetSnapshot(SnapshotCopy(), std::move(origin));
        mStoredForms.clear();
    }
    // True while a snapshot is made on this thread: an object constructed then is that snapshot,
    // never shown nor edited, and needs none of the notifications a live object listens for.
    static bool MakingSnapshot();
    // Whether CachedCopy is the row as stored in the file of `transaction`: a write to that file
    // took it, in a transaction that was not rolled back. False without a transaction.
    bool SnapshotStoredIn(const TransactionRecord* transaction) const;
    // The columns an update in `transaction` writes, in the form ToPropertyMap(true) gives. With
    // a snapshot stored in its file only those whose values differ from it: empty when the row
    // holds every value already. Columns a snapshot does not keep count as changed.
    PropertyMap ChangedColumns(const TransactionRecord* transaction) const;

    // Attribute queries over the object's class.
    static bool ContainsAttribute(const Introspection::AttributeList& attributes, std::string_view name);
    static bool ContainsAttribute(const Introspection::AttributeList& attributes, std::string_view name,
                                  const Variant& value);
    static Variant GetAttribute(const Introspection::AttributeList& attributes, std::string_view name);
    // Does any property carry the attribute (class-level attributes are not searched).
    bool ContainsAttribute(std::string_view name) const;
    bool ContainsAttribute(std::string_view name, const Variant& value) const;
    // The class-level attribute, else the first property's; nil when none has it.
    Variant GetAttribute(std::string_view name) const;
    // The table of the class (its mapping's); empty when it declares none.
    const std::string& TableName() const;
    std::vector<const Introspection::PropertyInfo*> GetPropertiesWithAttribute(std::string_view name) const;
    // Assigns the value to every property that carries the attribute.
    void SetPropertyByAttribute(std::string_view name, const Variant& value);

    // A new object of the same class holding the stored ("persist") values that are not lazy;
    // the Id too unless `newId`. Other properties keep what the constructor gives them.
    virtual std::shared_ptr<PersistentObject> Clone(bool newId) const;
    // A clone under a new id whose child objects are deep clones linked to it.
    virtual std::shared_ptr<PersistentObject> CloneDeep() const;

    // The stored form of a value of a column kind other than Blob and Picture, as inserts and
    // updates bind it; nullopt for those two and for a kind that is none.
    static std::optional<platform::SqlValue> ScalarValue(SqlDataType kind, const Variant& value);
    // Column types and their stored forms.
    static SqlDataType GetSqlType(const Introspection::TypeDescription& type);
    static Variant ConvertToSqlValue(const Introspection::TypeDescription& type, const Variant& value);
    // A picture whose property's attributes (when given) name a "largestSide" and that declares
    // more pixels than that on a side is read as none, before it is decoded.
    static Variant ConvertFromSqlValue(const Introspection::TypeDescription& type,
                                       const platform::DatabaseField& field,
                                       const Introspection::AttributeList* attributes = nullptr);

    // The column values in stored form; `forUpdate` leaves out never-updated columns and pictures
    // that are still the ones of CachedCopy, so an update never re-encodes an unchanged picture.
    virtual PropertyMap ToPropertyMap(bool forUpdate) const;
    PropertyInfoMap ToPropertyInfoMap() const;
    // Fills an insert record with the values ToPropertyMap(false) gives; a class whose
    // ToPropertyMap leaves columns out fills it through RecordFromPropertyMap. A record this
    // class filled whole before (a save keeps one per class from row to row) has its values
    // written again in place.
    virtual void ToRecord(platform::DatabaseRecord& record) const;
    // Sets the column properties from the current row; NULL columns and columns the row lacks
    // leave their property alone. Lazy columns are read only with `loadLazy`.
    virtual void FromRecord(const platform::RecordSet* rs, bool loadLazy, bool keepCachedCopy);
    // Does any stored value differ from CachedCopy (false without one).
    bool Dirty() const;

    // Quality of pictures stored without an alpha channel; pictures with one are stored as PNG.
    static constexpr int kJpegQuality = 50;
    // The bytes an insert stores for a picture column: JPEG at kJpegQuality, or PNG for a picture
    // with an alpha channel. Empty when the picture cannot be encoded. Safe on any thread for a
    // picture no other thread uses meanwhile.
    static std::vector<std::uint8_t> StoredForm(const platform::Picture& picture);
    // The stored form of the picture the column holds, made ahead (on another thread, say): the
    // next insert of the row writes these bytes instead of encoding the picture again, as long
    // as the column still holds that very picture. Forgotten once the row is written or read.
    void SetStoredForm(const std::string& column, const std::shared_ptr<platform::Picture>& picture,
                       std::vector<std::uint8_t> bytes);

    // Object graphs: the object with the child objects its child properties hold, to any depth.
    //
    // Reads the object's row, then replaces every child property with the stored children, each
    // loaded with its own children and given its own snapshot (the object's own CachedCopy is
    // left as it is). Lazy columns of the object itself are read with `loadLazy`. Without `db`
    // the object's database is read under its lock. Any failed read raises: a graph read only in
    // part must never be saved back as if it were whole.
    virtual void Load(bool loadLazy, platform::SQLiteDatabase* db);
    // Saves the graph in one transaction: each object's children first (array children get their
    // position as sort index), then the removal of its stored children it no longer holds, then
    // its own row. A failure anywhere rolls back the whole graph. On the main thread a save its
    // file refuses is kept by PendingWrites (Pending) and made again once the file takes it; the
    // object keeps its state meanwhile. Elsewhere, and for a file that does not exist yet, the
    // failure raises. With SaveFlags::TryLock a busy database skips the save instead of waiting
    // (Skipped), and nothing is kept.
    virtual WriteOutcome Save(SaveFlags flags);
    // Saves several objects of one database file in one transaction, with one commit where a
    // Save of each would commit each: `save` makes their saves (each object's own Save(flags), or
    // an override's, which joins the transaction). When the transaction fails anywhere (the file
    // held or full, a statement or the commit refused), none of it is written and each object's
    // save is kept as Save(flags) keeps a refused one, in the order given, so that the retry writes
    // each whole graph again; a failure that is not the file's is raised as well, as the save
    // that met it would raise it. Where a Save would keep nothing (off the main thread, inside a
    // transaction of the caller's, a file not made yet), while writes wait for the file already
    // (they are made first, or the saves wait behind them), and for objects of different files,
    // `save` runs as it is, each save committing on its own.
    static void SaveTogether(const std::vector<std::shared_ptr<PersistentObject>>& objects, SaveFlags flags,
                             const std::function<void()>& save);
    // The same on an open transaction's database; overrides call this one.
    virtual void Save(platform::SQLiteDatabase& db, bool forwardFlag);
    // Deletes the object with its children, stored ones that were never loaded included, leaves
    // first, in one transaction. Children of "imageParent" properties are not owned and stay. A
    // delete its file refuses is kept as a save is, in the place of a save of the object kept.
    virtual WriteOutcome Delete();
    // Has the writes of the object's graph that wait for their file keep the object alive until
    // they are made: its owner is letting go of it (a sub-project closed or deleted while its
    // file is held), and a write the photographer made is made once the file is free.
    static void HoldWhileItsWritesWait(const std::shared_ptr<PersistentObject>& object);
    // What a save of the object writes, in the photographer's words, for the messages that tell
    // what could not be saved yet ("the photograph IMG_0001.JPG").
    virtual std::string ChangeDescription() const;
    // Main thread: a save of the object's state that `file` refused elsewhere (a background save
    // of a copy) is kept by PendingWrites as a save of this object with `flags`, as long as the
    // object's database is still that file (empty: whichever it is).
    void KeepRefusedSave(SaveFlags flags, const std::filesystem::path& file, const std::exception& failure);
    // Stores the object, and with `copyChildren` its whole child graph, again under new ids, each
    // child linked to its new parent, in one transaction; the object becomes the copy. Images that
    // frames point to ("imageParent") are not copied. When the transaction fails, the ids, links
    // and snapshots in memory are put back as they were.
    virtual PersistentObject& Copy(bool copyChildren);

    // The storage engine the object's graph is read, written and kept through: the one it was
    // made with (the engine that loaded it, its owner's, or the one of the service that made it).
    // A child read, saved, deleted or copied with its parent takes the parent's, and a clone its
    // source's. Its databases are its engine's (PersistenceManager::Access). Raises FException,
    // naming the object, only for an object stored nowhere.
    PersistenceManager& Engine() const;
    // False only for an object made StoredNowhere, which has no row to read.
    bool HasEngine() const { return mEngine != nullptr; }

protected:
    // Fills an insert record from ToPropertyMap(false).
    void RecordFromPropertyMap(platform::DatabaseRecord& record) const;
    // Sets the Id without a change notification.
    void Constructor(const Guid& id) { mId = id; }
    // Deletes the object with its children on an open transaction's database.
    virtual void Delete(platform::SQLiteDatabase& db);

private:
    struct CopiedState;

    PendingWrites& Kept() const;
    // A child of this object's graph takes its engine.
    void HandEngineTo(PersistentObject& child) const;
    std::shared_ptr<PersistentObject> CloneInto(bool newId) const;
    // Clone(false), made as a snapshot (see MakingSnapshot).
    std::shared_ptr<PersistentObject> SnapshotCopy() const;
    // The transaction bracket of Save(SaveFlags); false when a TryLock save gave way.
    bool SaveInTransaction(SaveFlags flags);
    // The file of the database the object's ProjectDb flag chooses; empty when there is none.
    std::filesystem::path DatabaseFile() const;
    // A write of the object for PendingWrites, under the object's key; it keeps the object alive
    // once HoldWhileItsWritesWait was asked, and is dropped (logged) if the object is gone all the
    // same.
    PendingWrite KeptWrite(const std::filesystem::path& file, std::function<void()> write);
    // The keys of the writes a save of the whole graph makes.
    std::vector<std::string> GraphKeys() const;
    // Raises when CachedCopy is of another class than the object.
    void CheckCachedCopyClass() const;
    void LoadChildren(platform::SQLiteDatabase* db);
    // A new child for the current row of `rs`, filled, with its own children and snapshot.
    std::shared_ptr<PersistentObject> ConstructChild(const Introspection::PropertyInfo& property,
                                                     platform::RecordSet& rs, const std::string& tableName,
                                                     platform::SQLiteDatabase* db) const;
    // The Ids of the rows that point at the object, by child property.
    using StoredChildIdMap = std::map<const Introspection::PropertyInfo*, std::vector<std::string>>;
    StoredChildIdMap StoredChildIds(platform::SQLiteDatabase& db) const;
    void SaveChildren(platform::SQLiteDatabase& db, bool forwardFlag);
    void DeleteOrphans(platform::SQLiteDatabase& db, const StoredChildIdMap& stored);
    void DeleteChildren(platform::SQLiteDatabase& db);
    // Deletes the stored children of the property whose ids are not in `keep`, with their
    // subtrees, and the snapshot's children of that property not in `keep`.
    void DeleteStoredChildren(platform::SQLiteDatabase& db, const Introspection::PropertyInfo& property,
                              const std::vector<std::string>& keep);
    void Copy(platform::SQLiteDatabase& db, bool copyChildren, std::vector<CopiedState>& copied);
    void CopyChildren(platform::SQLiteDatabase& db, const Guid& id, std::vector<CopiedState>& copied);

    // A column's stored form of a value in the form ToPropertyMap gives it, as an insert binds it.
    platform::SqlValue RecordValue(SqlDataType kind, const std::string& column, const Variant& value) const;
    // The column's bytes when it holds this picture yet; see SetStoredForm.
    const std::vector<std::uint8_t>* StoredFormOf(const std::string& column,
                                                  const platform::Picture& picture) const;

    struct PreparedForm {
        std::string column;
        std::weak_ptr<platform::Picture> picture;
        std::vector<std::uint8_t> bytes;
    };

    std::shared_ptr<PersistentObject> mCachedCopy;
    std::shared_ptr<const TransactionRecord> mSnapshotOrigin;
    std::vector<PreparedForm> mStoredForms;
    Guid mId;
    bool mProjectDb = true;
    // Made once a write of the object is handed to PendingWrites, which follows its life by it.
    std::shared_ptr<void> mLifetime;
    // The engine of the object's graph; none only for an object stored nowhere.
    PersistenceManager* mEngine = nullptr;
};

// The descriptor's way of making a stored class: in the engine it is loaded, copied or rolled back
// through, the class's constructor taking the engine (for TypeInfo).
template <class T> Introspection::TypeInfo::Factory StoredFactory() {
    return {{}, [](Introspection::Storage& storage) {
                return std::static_pointer_cast<Introspection::Reflectable>(
                    std::make_shared<T>(EngineOf(storage)));
            }};
}
