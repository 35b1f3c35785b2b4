#pragma once
// Runs the engine's SQL: exclusive transactions under the databases' named locks, and a patient
// select that waits out a busy or locked database.
//
// A begin and a patient select make kAttempts attempts on a busy or locked file, with a pause
// between two. Each statement waits for a held file as long as its connection's busy timeout
// (platform::SqlConnection); on the main thread only the first attempt does, the later ones ask
// without waiting, so that the window is never held for a busy timeout at every attempt.
//
// A transaction either commits every statement run in it or none: EndTransaction commits only
// when no statement failed since the begin; otherwise it rolls back and raises. A begin that
// cannot open a transaction raises instead of letting the statements run one by one. Prefer
// DatabaseTransaction, which also rolls back when its scope is left early.
#include "core/reflection/Reflectable.h"
#include "core/types/Guid.h"
#include "platform/FolderItem.h"
#include "platform/db/SQLiteDatabase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class IDatabaseAccess;
class ImageRecordReaders;
class PendingWrites;
class PersistentObject;
class ProjectPreview;
class SimpleLock;
class TransactionRecord;
class Variant;
namespace platform {
class Picture;
}

class PersistenceManager : public Introspection::Storage {
public:
    static constexpr int kAttempts = 5;
    static constexpr int kRetryPauseMilliseconds = 15;

    using SleepFunction = std::function<void(int milliseconds)>;

    static PersistenceManager& Instance();
    // The writes kept while their file refuses them, made again once it takes them: the engine's
    // saves, deletes and direct writes keep theirs here.
    PendingWrites& Kept() { return *mKept; }

    // The databases the engine reads and writes (which database a stored object goes to, their
    // locks, the project files): the access made with the engine and given to it (UseAccess).
    // Raises FException while none is given. Any thread.
    IDatabaseAccess& Access();
    // The access given; nullptr while none is.
    IDatabaseAccess* GivenAccess();
    // Gives the engine the access made with it (IDatabaseAccess::Records names this engine; an
    // access made with another raises FException); nullptr takes the access back.
    void UseAccess(std::shared_ptr<IDatabaseAccess> access);

    // The pause between attempts; nullptr restores the real one. Tests count the pauses.
    static void SetSleep(SleepFunction sleep);
    // One pause between attempts on a busy or locked database.
    static void Pause();

    // Begins on the object's database (project or application, by its ProjectDb flag) and
    // returns it; end with EndTransaction on the same thread.
    std::shared_ptr<platform::SQLiteDatabase> BeginTransaction(PersistentObject& object);
    void BeginTransaction(const std::shared_ptr<platform::SQLiteDatabase>& database);
    // Like BeginTransaction, but nullptr at once when another thread holds the lock or the
    // database cannot be opened; nothing is then to be ended.
    std::shared_ptr<platform::SQLiteDatabase> TryBeginTransaction(PersistentObject& object);
    // Commits, or rolls back and raises FException when a statement of the transaction failed
    // or the commit failed. Always closes the connection and leaves the lock.
    void EndTransaction(const PersistentObject* object,
                        const std::shared_ptr<platform::SQLiteDatabase>& database);
    void EndTransaction(const std::shared_ptr<platform::SQLiteDatabase>& database);
    // Rolls back whatever the transaction did, closes and leaves the lock; never raises.
    void AbandonTransaction(const std::shared_ptr<platform::SQLiteDatabase>& database) noexcept;
    // The record of the transaction this thread has open on the database's file; nullptr when
    // there is none.
    std::shared_ptr<TransactionRecord> OpenTransaction(const platform::SQLiteDatabase& database);
    // Whether this thread has a transaction open on the file (absolute and normal, as
    // std::filesystem::path::lexically_normal gives it).
    static bool InTransactionOn(const std::filesystem::path& file);

    // Runs the query, again after a pause while the database is busy or locked; raises
    // FException when it fails. Never returns nullptr.
    std::unique_ptr<platform::RecordSet> PatientSQLSelect(platform::SQLiteDatabase& database,
                                                          const std::string& sql,
                                                          const std::vector<platform::SqlValue>& values = {});

    // Row writes, on the caller's connection (inside its transaction). Each raises FException
    // when the database refuses the write, so that the transaction around a graph rolls back as
    // a whole. A successful insert or update refreshes CachedCopy, naming the transaction as
    // its origin; a delete clears it.
    // Inserts the object's row, or updates the columns that changed when the row exists, in one
    // statement; leaves the row alone when it holds the object's values already, which only a
    // snapshot written to this file in a transaction that was not rolled back can show.
    virtual void Upsert(PersistentObject& object, platform::SQLiteDatabase& db);
    // Deletes the object's row. An object without a table or with an empty id is logged and
    // skipped: it has no row.
    virtual void Delete(PersistentObject& object, platform::SQLiteDatabase& db);
    // Deletes a row by its table and id on the project (or application) database, under its lock.
    virtual void Delete(const std::string& table, const Guid& id, bool projectDb);

    // Row queries. Every value is bound; table and column names must be identifiers. A database
    // that cannot be connected or a query that fails raises FException: a missing read must
    // never look like an empty one.
    // Fills the object from its row (lazy columns too with `loadLazy`). Without `db` it reads the
    // database its ProjectDb flag names, under that database's lock. No row leaves it unchanged.
    virtual void Retrieve(PersistentObject& object, bool loadLazy, platform::SQLiteDatabase* db);
    // The rows of `table` whose `column` equals `value`, ordered by `orderColumn` when given.
    virtual std::unique_ptr<platform::RecordSet> Retrieve(const std::string& table, const std::string& column,
                                                          const std::string& value, bool projectDb);
    virtual std::unique_ptr<platform::RecordSet> Retrieve(const std::string& table, const std::string& column,
                                                          const std::string& value,
                                                          platform::SQLiteDatabase& db,
                                                          const std::string& orderColumn);
    virtual std::unique_ptr<platform::RecordSet> Retrieve(const std::string& table, const std::string& column,
                                                          const std::string& orderColumn,
                                                          const std::string& value, bool projectDb);
    // The Ids (as Guid::GuidString gives them) of the rows of `table` whose `column` equals
    // `value`; the transaction open on `db` notes those rows as stored. Inside a transaction, a
    // second lookup of a table's column with no write since the first reads the whole table once,
    // grouped by that column, and later lookups are answered from it until a row of the file
    // changes.
    virtual std::vector<std::string> StoredIds(const std::string& table, const std::string& column,
                                               const std::string& value, platform::SQLiteDatabase& db);
    // How many rows of `table` hold `value` (compared as text) in `column`.
    virtual int Count(const std::string& table, const std::string& column, const Variant& value,
                      bool projectDb);
    // The rows of `table` that the row of `otherTable` with Id `id` points to through
    // `otherColumn` = `column`. Without `db`, on the project database.
    virtual std::unique_ptr<platform::RecordSet>
    JoinWhere(const std::string& table, const std::string& column, const std::string& otherTable,
              const std::string& otherColumn, const Guid& id, platform::SQLiteDatabase* db);

    // Project queries: read-only listings of project files, each on its own connection under the
    // project database's lock. A project file other than the open one is opened read-only, and
    // reading one never changes which file the open project's database is. Failures are logged
    // and give the empty result.
    using ProjectItemMap = std::map<std::int32_t, std::vector<std::shared_ptr<PersistentObject>>>;
    // Newest first, by LastModified.
    using ProjectMap = std::vector<std::pair<Guid, std::shared_ptr<ProjectPreview>>>;

    virtual std::shared_ptr<PersistentObject> GetProject(const platform::FolderItem& file);
    // Every image of the project with its keywords and image groups.
    virtual std::vector<std::shared_ptr<PersistentObject>> GetProjectImages(const PersistentObject& project,
                                                                            bool loadLazy);
    // Readers for the image records of `file`, opening their connections now, while the caller
    // goes on (the open of a project, through its checks and its own record): the next
    // GetProjectImages of that file takes them rather than opening its own. Readers prepared for
    // another file before are let go of; DropPreparedImageReaders lets go of any left untaken.
    // None are prepared for a file too small to hold the records a read shares with readers.
    void PrepareImageReaders(const std::filesystem::path& file);
    void DropPreparedImageReaders();
    // At most `maximum` images, in random order when asked; only Id, FileName and Thumb unless
    // `allColumns`. Keywords and groups are not read.
    virtual std::vector<std::shared_ptr<PersistentObject>>
    GetProjectImages(const PersistentObject& project, int maximum, bool randomOrder, bool allColumns);
    // The project's sub-projects in row order; nothing (logged) while another program holds the
    // file so that it cannot be read now, which is not a project without sub-projects.
    virtual std::optional<std::vector<std::shared_ptr<PersistentObject>>>
    GetProjectItemList(const PersistentObject& project);
    // The open project's sub-projects by type, each list in row order.
    virtual ProjectItemMap GetProjectItemMap();
    // A preview of every project file in the projects folder.
    virtual ProjectMap GetProjectMap();
    // One picture of one image of the open project; nullptr when there is none.
    virtual std::shared_ptr<platform::Picture> GetProxyImage(const Guid& imageId);
    // The stored thumbnail as the file holds it (encoded); empty when there is none.
    virtual platform::SqlBlob GetThumbData(const Guid& imageId);
    // The stored thumbnails of those images that have one, as GetThumbData gives each, read under
    // one hold of the project database's lock: what a screenful of photographs shows waits once
    // for a reader of the other thumbnails, not once a photograph. Logs what cannot be read.
    virtual std::vector<std::pair<Guid, platform::SqlBlob>> GetThumbsData(const std::vector<Guid>& imageIds);
    // A page of a project file's stored thumbnails, still encoded, in row order: at most `count`
    // of the rows after row `afterRow` (0 before the first) that have one. On the calling thread's
    // connection (off the main thread a read-only one, which keeps only a small cache), under the
    // project database's lock; raises FException when it cannot be read.
    struct StoredThumb {
        std::int64_t Row = 0;
        std::string Id; // as Guid::GuidString gives it
        platform::SqlBlob Data;
        // The record's file and stored size.
        std::string FolderPath;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };
    virtual std::vector<StoredThumb> GetThumbPage(const std::filesystem::path& file, std::int64_t afterRow,
                                                  int count);
    // The last row of the project file's images (0 when there is none); as GetThumbPage.
    virtual std::int64_t GetLastImageRow(const std::filesystem::path& file);
    // The stored thumbnails of the rows after `afterRow` up to `lastRow`, in row order, for a
    // reader working on behalf of a thread that holds the project database's lock while it reads
    // (several readers then share one hold): takes no lock itself. On the calling thread's
    // connection, as GetThumbPage; raises FException when it cannot be read.
    virtual std::vector<StoredThumb> GetThumbRowsForHolder(const std::filesystem::path& file,
                                                           std::int64_t afterRow, std::int64_t lastRow);

protected:
    PersistenceManager();
    virtual ~PersistenceManager();

private:
    std::unique_ptr<PendingWrites> mKept;
    std::mutex mAccessMutex;
    std::shared_ptr<IDatabaseAccess> mAccess;
    std::mutex mPreparedReadersMutex;
    std::unique_ptr<ImageRecordReaders> mPreparedReaders;

    // The readers prepared for `file`, taken; none when there are none for it.
    std::unique_ptr<ImageRecordReaders> ImageReadersFor(const std::filesystem::path& file);

    // What an insert does with a row the table's constraints refuse.
    enum class Refused { Raise, LeaveOut };
    // Inserts the object's row; false when a refused row was left out. `noted`: the transaction
    // has the row among those it knows already.
    bool Insert(PersistentObject& object, const std::string& table, platform::SQLiteDatabase& db,
                const std::shared_ptr<TransactionRecord>& transaction, Refused refused, bool noted = false);
    platform::SqlBlob GetImageBlob(const Guid& imageId, const std::string& column);

    void Begin(const std::shared_ptr<platform::SQLiteDatabase>& database, bool patient);
    void Finish(const std::shared_ptr<platform::SQLiteDatabase>& database, bool abandon);
};

// A transaction for the life of a scope: leaving the scope without a successful Commit rolls
// back, closes the connection and leaves the lock, on every path. It runs on the engine of the
// object's graph (PersistentObject::Engine), or on the engine given with a database (one of that
// engine's, as its access hands them out).
class DatabaseTransaction {
public:
    explicit DatabaseTransaction(PersistentObject& object);
    DatabaseTransaction(PersistenceManager& engine, std::shared_ptr<platform::SQLiteDatabase> database);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    platform::SQLiteDatabase& Database() const { return *mDatabase; }
    const std::shared_ptr<platform::SQLiteDatabase>& DatabasePointer() const { return mDatabase; }
    // Ends the transaction; raises FException (after rolling back) when any statement failed.
    void Commit();

private:
    // The engine it began on, which ends it.
    PersistenceManager& mManager;
    std::shared_ptr<platform::SQLiteDatabase> mDatabase;
    bool mOpen = false;
};
