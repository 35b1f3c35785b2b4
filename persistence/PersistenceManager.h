#pragma once
// Runs the engine's SQL: exclusive transactions under the databases' named locks, and a patient
// select that waits out a busy or locked database.
//
// A transaction either commits every statement run in it or none: EndTransaction commits only
// when no statement failed since the begin; otherwise it rolls back and raises. A begin that
// cannot open a transaction raises instead of letting the statements run one by one. Prefer
// DatabaseTransaction, which also rolls back when its scope is left early.
#include "platform/db/SQLiteDatabase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PersistentObject;
class SimpleLock;

class PersistenceManager {
public:
    static constexpr int kAttempts = 5;
    static constexpr int kRetryPauseMilliseconds = 15;

    using SleepFunction = std::function<void(int milliseconds)>;

    static PersistenceManager& Instance();
    // The pause between attempts; nullptr restores the real one. Tests count the pauses.
    static void SetSleep(SleepFunction sleep);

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

    // Runs the query, again after a pause while the database is busy or locked; raises
    // FException when it fails. Never returns nullptr.
    std::unique_ptr<platform::RecordSet> PatientSQLSelect(platform::SQLiteDatabase& database,
                                                          const std::string& sql,
                                                          const std::vector<platform::SqlValue>& values = {});

private:
    PersistenceManager() = default;

    void Begin(const std::shared_ptr<platform::SQLiteDatabase>& database, bool patient);
    void Finish(const std::shared_ptr<platform::SQLiteDatabase>& database, bool abandon);
    static void Pause();
};

// A transaction for the life of a scope: leaving the scope without a successful Commit rolls
// back, closes the connection and leaves the lock, on every path.
class DatabaseTransaction {
public:
    explicit DatabaseTransaction(PersistentObject& object);
    explicit DatabaseTransaction(std::shared_ptr<platform::SQLiteDatabase> database);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    platform::SQLiteDatabase& Database() const { return *mDatabase; }
    const std::shared_ptr<platform::SQLiteDatabase>& DatabasePointer() const { return mDatabase; }
    // Ends the transaction; raises FException (after rolling back) when any statement failed.
    void Commit();

private:
    std::shared_ptr<platform::SQLiteDatabase> mDatabase;
    bool mOpen = false;
};
