#include "persistence/engine/PersistenceManager.h"
#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/DatabaseFailure.h"
#include "persistence/engine/ImageRecordReaders.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/engine/SaveWorker.h"
#include "persistence/engine/TransactionRecord.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "platform/db/SqlConnection.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

constexpr const char* kManager = "PersistenceManager";

std::mutex sSleepMutex;
PersistenceManager::SleepFunction sSleep;

// The transactions this thread has begun, innermost last. A second begin on a database file
// that already has a transaction on this thread joins it (the connection is shared per file and
// thread, and SQLite does not nest transactions): only the outermost one commits.
struct Begun {
    const platform::SQLiteDatabase* database;
    std::filesystem::path file;
    std::uint64_t failuresAtBegin;
    SimpleLock* lock;
    bool outermost;
    // Shared by the outermost transaction and those that join it.
    std::shared_ptr<TransactionRecord> record;
    bool innerFailed = false;
    std::string innerFailure;
    int innerFailureCode = platform::SqlResult::kOk;
};
thread_local std::vector<Begun> tBegun;

SimpleLock& LockOf(IDatabaseAccess& access, const platform::SQLiteDatabase& database) {
    return access.IsAppDataDb(database) ? access.AppDbLock() : access.ProjDbLock();
}

std::string NameOf(IDatabaseAccess& access, const platform::SQLiteDatabase& database) {
    return access.IsAppDataDb(database) ? "AppDB" : "ProjectDB";
}

std::filesystem::path FileOf(const platform::SQLiteDatabase& database) {
    return std::filesystem::absolute(database.DatabaseFile()).lexically_normal();
}

[[noreturn]] void Fail(const std::string& message) {
    AppLog::Error(kManager, message);
    throw FException(message);
}

// A failure the database file met, with its result code.
[[noreturn]] void Fail(const std::string& message, int code, const platform::SQLiteDatabase& database) {
    AppLog::Error(kManager, message);
    throw DatabaseFailure(message, code, database.DatabaseFile());
}

std::shared_ptr<platform::SQLiteDatabase> DatabaseOf(IDatabaseAccess& access, PersistentObject& object) {
    auto database = object.ProjectDb() ? access.ProjectDb() : access.AppDataDb();
    if (!database)
        Fail(std::string("No ") + (object.ProjectDb() ? "project" : "application") + " database for " +
             object.GetTypeInfo().FullName());
    return database;
}

// Background saves of the file asked for before now reach it before this thread's transaction,
// unless this thread holds the lock already: their saves give way to it then. On the main
// thread, the live objects then learn what those saves wrote before this transaction decides
// which rows to leave alone.
void WaitForBackgroundSaves(const platform::SQLiteDatabase& database, SimpleLock& lock) {
    if (SaveWorker::OnWorkerThread())
        return;
    if (!lock.Locked() || lock.LockingThread() != platform::CurrentThreadName())
        SaveWorker::WaitUntilIdle(FileOf(database));
    if (platform::IsMainThread())
        SaveWorker::RunLeftWork();
}

// The pauses between the attempts on a file that another connection holds. On the main thread the
// window waits for the file once, the connection's own busy timeout at the first attempt; the later
// attempts ask without waiting, so that a held file keeps the window waiting that long and not for a
// busy timeout at every attempt.
class Attempts {
public:
    void PauseBeforeNext() {
        PersistenceManager::Pause();
        if (!mWithoutWaiting && platform::IsMainThread())
            mWithoutWaiting.emplace();
    }

private:
    std::optional<platform::SqlConnection::NoBusyWait> mWithoutWaiting;
};

Begun* JoinableTransaction(const std::filesystem::path& file) {
    for (auto it = tBegun.rbegin(); it != tBegun.rend(); ++it) {
        if (it->file == file)
            return &*it;
    }
    return nullptr;
}

} // namespace

PersistenceManager& PersistenceManager::Instance() {
    // Never destroyed: the kept writes' timer must not outlive the timers' scheduler at the
    // program's end.
    static auto* manager = new PersistenceManager();
    return *manager;
}

PersistenceManager::PersistenceManager()
    : mKept(new PendingWrites(&PersistenceManager::InTransactionOn, [this] { return GivenAccess(); })) {}

PersistenceManager::~PersistenceManager() = default;

IDatabaseAccess& PersistenceManager::Access() {
    std::lock_guard guard(mAccessMutex);
    if (!mAccess)
        throw FException("The storage engine was given no database access");
    return *mAccess;
}

IDatabaseAccess* PersistenceManager::GivenAccess() {
    std::lock_guard guard(mAccessMutex);
    return mAccess.get();
}

void PersistenceManager::UseAccess(std::shared_ptr<IDatabaseAccess> access) {
    if (access && &access->Records() != this)
        throw FException("A database access is given only to the storage engine it was made with");
    std::lock_guard guard(mAccessMutex);
    mAccess = std::move(access);
}

void PersistenceManager::SetSleep(SleepFunction sleep) {
    std::lock_guard guard(sSleepMutex);
    sSleep = std::move(sleep);
}

void PersistenceManager::Pause() {
    SleepFunction sleep;
    {
        std::lock_guard guard(sSleepMutex);
        sleep = sSleep;
    }
    if (sleep)
        sleep(kRetryPauseMilliseconds);
    else
        platform::SleepMilliseconds(kRetryPauseMilliseconds);
}

std::shared_ptr<platform::SQLiteDatabase> PersistenceManager::BeginTransaction(PersistentObject& object) {
    Access().PrepareDatabaseFor(object);
    auto database = DatabaseOf(Access(), object);
    BeginTransaction(database);
    return database;
}

void PersistenceManager::BeginTransaction(const std::shared_ptr<platform::SQLiteDatabase>& database) {
    if (!database)
        Fail("BeginTransaction without a database");
    auto& lock = LockOf(Access(), *database);
    WaitForBackgroundSaves(*database, lock);
    lock.Enter();
    Begin(database, true);
}

std::shared_ptr<platform::SQLiteDatabase> PersistenceManager::TryBeginTransaction(PersistentObject& object) {
    auto& access = Access();
    auto& lock = object.ProjectDb() ? access.ProjDbLock() : access.AppDbLock();
    std::shared_ptr<platform::SQLiteDatabase> database;
    try {
        database = DatabaseOf(access, object);
    } catch (const FException&) {
        return nullptr;
    }
    WaitForBackgroundSaves(*database, lock);
    if (!lock.TryEnter())
        return nullptr;
    try {
        Begin(database, false);
    } catch (const FException&) {
        lock.Leave();
        return nullptr;
    }
    return database;
}

// Called with the lock entered; leaves it again when it raises.
void PersistenceManager::Begin(const std::shared_ptr<platform::SQLiteDatabase>& database, bool patient) {
    auto& lock = LockOf(Access(), *database);
    const auto name = NameOf(Access(), *database);
    const int attempts = patient ? kAttempts : 1;
    // Connecting reads the file, which another process's write transaction blocks as well: a busy
    // file is waited for here as for the begin below, from the same attempts.
    Attempts between;
    int attempt = 0;
    while (!database->Connect()) {
        const int code = database->ErrorCode();
        if ((code != platform::SqlResult::kBusy && code != platform::SqlResult::kLocked) ||
            ++attempt >= attempts) {
            lock.Leave();
            Fail("BeginTransaction unable to acquire exclusive lock on " + name + ": " +
                     database->ErrorMessage(),
                 code, *database);
        }
        between.PauseBeforeNext();
    }
    const auto file = FileOf(*database);
    if (auto* outer = JoinableTransaction(file); outer != nullptr && database->InTransaction()) {
        tBegun.push_back(
            {database.get(), file, database->FailureCount(), &lock, false, outer->record, false, {}});
        return;
    }
    for (; attempt < attempts; ++attempt) {
        if (database->SQLExecute(patient ? "BEGIN EXCLUSIVE TRANSACTION" : "BEGIN TRANSACTION")) {
            tBegun.push_back({database.get(),
                              file,
                              database->FailureCount(),
                              &lock,
                              true,
                              std::make_shared<TransactionRecord>(file),
                              false,
                              {}});
            return;
        }
        if (attempt + 1 < attempts)
            between.PauseBeforeNext();
    }
    // Statements must not run one by one in autocommit mode as if they were one transaction.
    const auto message = database->ErrorMessage();
    const int code = database->ErrorCode();
    database->Close();
    lock.Leave();
    Fail("BeginTransaction unable to acquire exclusive lock on " + name + ": " + message, code, *database);
}

void PersistenceManager::EndTransaction(const PersistentObject*,
                                        const std::shared_ptr<platform::SQLiteDatabase>& database) {
    EndTransaction(database);
}

void PersistenceManager::EndTransaction(const std::shared_ptr<platform::SQLiteDatabase>& database) {
    Finish(database, false);
}

void PersistenceManager::AbandonTransaction(
    const std::shared_ptr<platform::SQLiteDatabase>& database) noexcept {
    try {
        Finish(database, true);
    } catch (const std::exception& error) {
        AppLog::Error(kManager, std::string("Abandoned transaction: ") + error.what());
    }
}

void PersistenceManager::Finish(const std::shared_ptr<platform::SQLiteDatabase>& database, bool abandon) {
    if (!database)
        Fail("EndTransaction without a database");
    auto found = std::find_if(tBegun.rbegin(), tBegun.rend(),
                              [&](const Begun& begun) { return begun.database == database.get(); });
    if (found == tBegun.rend())
        Fail("EndTransaction without a transaction begun on this thread");
    const Begun begun = *found;
    tBegun.erase(std::next(found).base());

    bool failed = abandon || begun.innerFailed || database->FailureCount() != begun.failuresAtBegin;
    std::string failure = begun.innerFailed ? begun.innerFailure : database->LastFailureMessage();
    int code = begun.innerFailed ? begun.innerFailureCode : database->LastFailureCode();
    const auto name = NameOf(Access(), *database);

    if (!begun.outermost) {
        // The outermost transaction decides; it learns that a part of it failed.
        if (failed) {
            if (auto* outer = JoinableTransaction(begun.file)) {
                outer->innerFailed = true;
                outer->innerFailure = abandon ? "an inner transaction was abandoned" : failure;
                outer->innerFailureCode = code;
            }
        }
        const bool sharedObject = std::any_of(tBegun.begin(), tBegun.end(), [&](const Begun& other) {
            return other.database == database.get();
        });
        if (!sharedObject)
            database->Close();
        begun.lock->Leave();
        if (failed && !abandon)
            Fail("Transaction on " + name + " failed: " + failure, code, *database);
        return;
    }

    if (!failed && !database->Commit()) {
        failed = true;
        failure = database->ErrorMessage();
        code = database->ErrorCode();
    }
    if (failed)
        database->Rollback();
    begun.record->Finish(failed ? TransactionRecord::Outcome::RolledBack
                                : TransactionRecord::Outcome::Committed);
    database->Close();
    begun.lock->Leave();
    if (failed && !abandon)
        Fail("Transaction on " + name + " rolled back: " + failure, code, *database);
}

std::shared_ptr<TransactionRecord>
PersistenceManager::OpenTransaction(const platform::SQLiteDatabase& database) {
    for (auto it = tBegun.rbegin(); it != tBegun.rend(); ++it) {
        if (it->database == &database)
            return it->record;
    }
    if (tBegun.empty() || !database.IsConnected())
        return nullptr;
    auto* joined = JoinableTransaction(FileOf(database));
    return joined ? joined->record : nullptr;
}

bool PersistenceManager::InTransactionOn(const std::filesystem::path& file) {
    return JoinableTransaction(file) != nullptr;
}

std::unique_ptr<platform::RecordSet>
PersistenceManager::PatientSQLSelect(platform::SQLiteDatabase& database, const std::string& sql,
                                     const std::vector<platform::SqlValue>& values) {
    std::unique_ptr<platform::RecordSet> rs;
    Attempts between;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        rs = database.SQLSelect(sql, values);
        const bool waitable = database.ErrorCode() == platform::SqlResult::kBusy ||
                              database.ErrorCode() == platform::SqlResult::kLocked;
        if (!database.Error() || !waitable || attempt + 1 == kAttempts)
            break;
        between.PauseBeforeNext();
    }
    if (database.Error() || !rs) {
        AppLog::Error(kManager, "PatientSQLSelect error (" + sql + "): " + database.ErrorMessage());
        throw DatabaseFailure("PatientSQLSelect error: " + database.ErrorMessage(), database);
    }
    return rs;
}

DatabaseTransaction::DatabaseTransaction(PersistentObject& object)
    : mManager(object.Engine()), mDatabase(mManager.BeginTransaction(object)), mOpen(true) {}

DatabaseTransaction::DatabaseTransaction(PersistenceManager& engine,
                                         std::shared_ptr<platform::SQLiteDatabase> database)
    : mManager(engine), mDatabase(std::move(database)) {
    mManager.BeginTransaction(mDatabase);
    mOpen = true;
}

DatabaseTransaction::~DatabaseTransaction() {
    if (mOpen)
        mManager.AbandonTransaction(mDatabase);
}

void DatabaseTransaction::Commit() {
    if (!mOpen)
        throw FException("The transaction has already ended");
    mOpen = false;
    mManager.EndTransaction(mDatabase);
}

PersistenceManager& EngineOf(Introspection::Storage& storage) {
    auto* engine = dynamic_cast<PersistenceManager*>(&storage);
    if (engine == nullptr)
        throw FException("A stored object can only be kept by a storage engine");
    return *engine;
}
