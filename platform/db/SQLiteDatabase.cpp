#include "platform/db/SQLiteDatabase.h"

#include <algorithm>

namespace platform {

SQLiteDatabase::~SQLiteDatabase() {
    Close();
}

void SQLiteDatabase::SetDatabaseFile(std::filesystem::path file) {
    Close();
    mFile = std::move(file);
}

void SQLiteDatabase::SetEncryptionKey(std::string key) {
    Close();
    mEncryptionKey = std::move(key);
    mAlternateKey.clear();
}

void SQLiteDatabase::SetAlternateEncryptionKey(std::string key) {
    Close();
    mAlternateKey = std::move(key);
}

void SQLiteDatabase::SetReadOnly(bool readOnly) {
    Close();
    mReadOnly = readOnly;
}

bool SQLiteDatabase::Connect() {
    return Open(false);
}

bool SQLiteDatabase::CreateDatabaseFile() {
    return Open(true);
}

bool SQLiteDatabase::Open(bool create) {
    if (mConnection != nullptr) {
        mStatus->Clear();
        return true;
    }
    if (mFile.empty()) {
        mStatus->Set(SqlResult::kCantOpen, "No database file");
        return false;
    }
    if (mConnections == nullptr) {
        mStatus->Set(SqlResult::kMisuse, "No connection pool");
        return false;
    }
    mConnection = mConnections->Acquire(mFile, mEncryptionKey, create && !mReadOnly, *mStatus, mReadOnly,
                                        mNewFilePageSize);
    if (mConnection == nullptr && mStatus->code == SqlResult::kNotADatabase && !mAlternateKey.empty()) {
        std::swap(mEncryptionKey, mAlternateKey);
        mConnection =
            mConnections->Acquire(mFile, mEncryptionKey, false, *mStatus, mReadOnly, mNewFilePageSize);
    }
    return mConnection != nullptr;
}

void SQLiteDatabase::Close() {
    if (mConnection == nullptr)
        return;
    // The pool and this object are the only users: a transaction left open here would
    // otherwise carry over to the next user of the connection.
    if (mConnection.use_count() <= 2 && mConnection->InTransaction()) {
        SqlStatus ignored;
        mConnection->Run("ROLLBACK", {}, nullptr, ignored);
    }
    mConnection.reset();
}

bool SQLiteDatabase::Run(const std::string& statement, const std::vector<SqlValue>& values, SqlRows* rows) {
    if (mConnection == nullptr) {
        mStatus->Set(SqlResult::kMisuse, "Database is not connected");
        return false;
    }
    return mConnection->Run(statement, values, rows, *mStatus);
}

std::unique_ptr<RecordSet> SQLiteDatabase::SQLSelect(const std::string& statement,
                                                     const std::vector<SqlValue>& values) {
    SqlRows rows;
    if (!Run(statement, values, &rows))
        return nullptr;
    return std::make_unique<RecordSet>(std::move(rows), mConnection, mStatus);
}

bool SQLiteDatabase::SQLExecute(const std::string& statement, const std::vector<SqlValue>& values) {
    return Run(statement, values, nullptr);
}

bool SQLiteDatabase::InsertRecord(const std::string& table, const DatabaseRecord& record) {
    return Insert("INSERT INTO", table, record);
}

bool SQLiteDatabase::InsertRecordIfAccepted(const std::string& table, const DatabaseRecord& record) {
    return Insert("INSERT OR IGNORE INTO", table, record);
}

bool SQLiteDatabase::Insert(std::string_view verb, const std::string& table, const DatabaseRecord& record) {
    // A save inserts row after row of the same table with the same columns: their statement is
    // written once and the connection's prepared statement is reused with the values bound.
    // A record whose names a tag stands for finds the statement by the tag.
    const auto* shape = record.Shape();
    const auto matches = [&](const InsertText& text) {
        return text.verb == verb && text.table == table &&
               ((shape != nullptr && text.shape == shape) || text.names == record.Names());
    };
    auto found = std::find_if(mInsertTexts.begin(), mInsertTexts.end(), matches);
    if (found != mInsertTexts.end() && shape != nullptr)
        found->shape = shape;
    if (found == mInsertTexts.end()) {
        if (!IsSqlIdentifier(table)) {
            mStatus->Set(SqlResult::kError, "Not a table name: " + table);
            return false;
        }
        std::string columns;
        std::string marks;
        for (const auto& name : record.Names()) {
            if (!IsSqlIdentifier(name)) {
                mStatus->Set(SqlResult::kError, "Not a column name: " + name);
                return false;
            }
            columns += (columns.empty() ? "\"" : ", \"") + name + "\"";
            marks += marks.empty() ? "?" : ", ?";
        }
        std::string statement = std::string(verb) + (record.IsEmpty() ? " \"" + table + "\" DEFAULT VALUES"
                                                                      : " \"" + table + "\" (" + columns +
                                                                            ") VALUES (" + marks + ")");
        if (mInsertTexts.size() >= kMaxInsertTexts)
            mInsertTexts.erase(mInsertTexts.begin());
        const auto hash = SqlConnection::Hashed(statement).hash;
        found = mInsertTexts.insert(mInsertTexts.end(), {std::string(verb), table, record.Names(),
                                                         std::move(statement), hash, shape});
    }
    if (mConnection == nullptr) {
        mStatus->Set(SqlResult::kMisuse, "Database is not connected");
        return false;
    }
    return mConnection->Run(SqlConnection::HashedText{found->statement, found->hash}, record.Values(),
                            nullptr, *mStatus);
}

std::int64_t SQLiteDatabase::LastRowID() const {
    if (mConnection == nullptr)
        return 0;
    SqlRows rows;
    SqlStatus status;
    if (!mConnection->Run("SELECT last_insert_rowid()", {}, &rows, status) || rows.rows.empty())
        return 0;
    return std::get<std::int64_t>(rows.rows.front().front());
}

bool SQLiteDatabase::HeldElsewhere() {
    if (!Connect())
        return true;
    return mConnection->HeldElsewhere(*mStatus);
}

bool SQLiteDatabase::BeginTransaction() {
    return Run("BEGIN EXCLUSIVE TRANSACTION", {}, nullptr);
}

bool SQLiteDatabase::Commit() {
    return Run("COMMIT", {}, nullptr);
}

bool SQLiteDatabase::Rollback() {
    return Run("ROLLBACK", {}, nullptr);
}

SqlTransaction::~SqlTransaction() {
    if (mActive)
        mDatabase.Rollback();
}

bool SqlTransaction::Commit() {
    if (!mActive)
        return false;
    if (!mDatabase.Commit())
        return false; // still active: the destructor rolls back
    mActive = false;
    return true;
}

} // namespace platform
