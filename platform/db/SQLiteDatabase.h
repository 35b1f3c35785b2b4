#pragma once
// An SQLCipher database file. The object is cheap: connecting hands out a kept, keyed
// connection of this file for the calling thread from the pool it was made with (see
// SqlConnectionPool), so a new object per statement costs no key derivation. The object holds its
// pool, which so outlives it. Every call leaves its outcome in Error, ErrorCode and
// ErrorMessage; none raises.
#include "platform/db/DatabaseRecord.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SqlConnection.h"
#include "platform/db/SqlConnectionPool.h"
#include "platform/db/SqlValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SQLiteDatabase {
public:
    // Connections come from `connections`; without one every connect fails (kMisuse).
    SQLiteDatabase(std::shared_ptr<SqlConnectionPool> connections, std::filesystem::path file,
                   std::string encryptionKey)
        : mConnections(std::move(connections)), mFile(std::move(file)),
          mEncryptionKey(std::move(encryptionKey)) {}
    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    const std::filesystem::path& DatabaseFile() const { return mFile; }
    void SetDatabaseFile(std::filesystem::path file);
    // An empty key opens a plain, unencrypted file. The key is never logged or put in SQL text.
    // Forgets the alternate key.
    void SetEncryptionKey(std::string key);
    // A second key that Connect tries when the encryption key does not open the file (a file
    // keyed under another form of the same key); the one that opens it becomes the encryption
    // key. Nothing is opened here, so a caller can make the object before it takes the lock that
    // guards the file and connect inside it.
    void SetAlternateEncryptionKey(std::string key);
    // A read-only object never writes to its file, whatever statement it is given.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return mReadOnly; }

    // Opens the existing file; never creates one. Fails (kNotADatabase) when the key does not
    // open it. True at once when already connected.
    bool Connect();
    // Creates the file when it is missing, keyed with the encryption key, and connects. A file
    // made here, and its journals, can be read by its owner alone (0600).
    bool CreateDatabaseFile();
    // The page size an encrypted file made here gets (kLegacyDatabasePageSize unless set); an
    // existing file opens in the size it has.
    void SetNewFilePageSize(int bytes) { mNewFilePageSize = bytes; }
    // The page size of the connected file, in bytes; 0 unconnected.
    int PageSize() const { return mConnection ? mConnection->PageSize() : 0; }
    bool IsConnected() const { return mConnection != nullptr; }
    // Lets go of the connection; a transaction that nobody else on this thread shares is rolled back.
    void Close();

    // The rows of a query, read into memory, positioned on the first row; nullptr on failure.
    std::unique_ptr<RecordSet> SQLSelect(const std::string& statement,
                                         const std::vector<SqlValue>& values = {});
    bool SQLExecute(const std::string& statement, const std::vector<SqlValue>& values = {});
    // INSERT INTO table (columns...) VALUES (?...); names must be identifiers.
    bool InsertRecord(const std::string& table, const DatabaseRecord& record);
    // The same insert, except that a row refused by a uniqueness, NOT NULL or CHECK constraint is
    // left out without an error: ChangedRows() is then 0.
    bool InsertRecordIfAccepted(const std::string& table, const DatabaseRecord& record);
    // Rowid of the last successful insert on this connection.
    std::int64_t LastRowID() const;
    // Rows the last statement run through this object inserted, updated or deleted (0 after a
    // query or a failure): an UPDATE that found no row tells so here.
    std::int64_t ChangedRows() const { return mStatus->changedRows; }
    // The connection's count of changed rows (SqlConnection::TotalChanges); -1 unconnected.
    std::int64_t TotalChanges() const { return mConnection ? mConnection->TotalChanges() : -1; }
    // The memory the connection's page cache holds now, in bytes; 0 unconnected.
    std::int64_t CacheBytes() const { return mConnection ? mConnection->CacheBytes() : 0; }

    bool BeginTransaction(); // BEGIN EXCLUSIVE: writers and readers of other connections wait
    bool Commit();
    bool Rollback();
    bool InTransaction() const { return mConnection != nullptr && mConnection->InTransaction(); }
    // Whether another connection (of this process or another) holds the file at this moment, for
    // reading or writing: asks for the file's exclusive lock without waiting and lets it go again.
    // Connects first, as Connect does; true when that fails.
    bool HeldElsewhere();

    bool Error() const { return mStatus->Failed(); }
    int ErrorCode() const { return mStatus->code; }
    const std::string& ErrorMessage() const { return mStatus->message; }
    // Failed calls on this object (and its record sets) since it was made.
    std::uint64_t FailureCount() const { return mStatus->failures; }
    const std::string& LastFailureMessage() const { return mStatus->lastFailure; }
    int LastFailureCode() const { return mStatus->lastFailureCode; }

private:
    bool Run(const std::string& statement, const std::vector<SqlValue>& values, SqlRows* rows);
    bool Open(bool create);
    bool Insert(std::string_view verb, const std::string& table, const DatabaseRecord& record);

    std::shared_ptr<SqlConnectionPool> mConnections;
    std::filesystem::path mFile;
    std::string mEncryptionKey;
    std::string mAlternateKey;
    bool mReadOnly = false;
    int mNewFilePageSize = kLegacyDatabasePageSize;
    std::shared_ptr<SqlConnection> mConnection;
    std::shared_ptr<SqlStatus> mStatus = std::make_shared<SqlStatus>(); // shared with record sets

    // The text of the inserts made lately, by verb, table and columns.
    struct InsertText {
        std::string verb;
        std::string table;
        std::vector<std::string> names;
        std::string statement;
        std::size_t hash = 0;        // the statement's, as its connection finds it
        const void* shape = nullptr; // the tag of the records whose names these are, if any
    };
    static constexpr std::size_t kMaxInsertTexts = 16;
    std::vector<InsertText> mInsertTexts;
};

// Begins an exclusive transaction and rolls it back unless Commit succeeded.
class SqlTransaction {
public:
    explicit SqlTransaction(SQLiteDatabase& database)
        : mDatabase(database), mActive(database.BeginTransaction()) {}
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool Active() const { return mActive; }
    bool Commit();

private:
    SQLiteDatabase& mDatabase;
    bool mActive = false;
};

} // namespace platform
