#include "platform/db/SqlConnection.h"

#include "platform/db/detail/SqlConnectionState.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {

// Prepared statements kept per connection; repeated single-row writes skip the parsing.
constexpr std::size_t kMaxCachedStatements = 64;

std::atomic<std::int64_t> sBusyTimeoutMs{SqlConnection::kDefaultBusyTimeout.count()};
std::atomic<std::uint64_t> sBusyWaitsRunOut{0};
thread_local int tNoBusyWait = 0;

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The values outlive the statement's run (Run resets it and clears its bindings before it returns),
// so the library reads them where they are instead of copying each text and blob.
int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    switch (value.index()) {
    case 0:
        return sqlite3_bind_null(statement, index);
    case 1:
        return sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
    case 2:
        return sqlite3_bind_double(statement, index, std::get<double>(value));
    case 3: {
        const auto& text = std::get<std::string>(value);
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    default: {
        const auto& bytes = std::get<SqlBlob>(value);
        // An empty blob is still a blob, not NULL.
        return sqlite3_bind_blob64(statement, index,
                                   bytes.empty() ? "" : static_cast<const void*>(bytes.data()), bytes.size(),
                                   SQLITE_STATIC);
    }
    }
}

SqlValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return std::int64_t{sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        return SqlBlob(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    default:
        return SqlValue{};
    }
}

} // namespace

namespace detail {

int ThreadBusyTimeout() {
    return tNoBusyWait > 0 ? 0 : static_cast<int>(sBusyTimeoutMs.load());
}

FileRowChanges& RowChangesFor(const std::filesystem::path& normalFile) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<FileRowChanges>> files;
    std::lock_guard guard(mutex);
    auto& changes = files[normalFile];
    if (!changes)
        changes = std::make_unique<FileRowChanges>();
    return *changes;
}

} // namespace detail

SqlConnection::~SqlConnection() {
    for (auto& [text, cached] : mStatements)
        sqlite3_finalize(cached.statement);
    if (mHandle != nullptr)
        sqlite3_close_v2(mHandle);
}

bool SqlConnection::InTransaction() const {
    return mHandle != nullptr && sqlite3_get_autocommit(mHandle) == 0;
}

bool SqlConnection::HeldElsewhere(SqlStatus& status) {
    if (InTransaction())
        return false;
    const NoBusyWait asked;
    const bool free = Run("BEGIN EXCLUSIVE", {}, nullptr, status);
    if (free) {
        SqlStatus ignored;
        Run("ROLLBACK", {}, nullptr, ignored);
    }
    return !free;
}

std::int64_t SqlConnection::TotalChanges() const {
    return mHandle != nullptr ? sqlite3_total_changes(mHandle) : 0;
}

std::int64_t SqlConnection::CacheBytes() const {
    int used = 0;
    int highest = 0;
    if (mHandle == nullptr ||
        sqlite3_db_status(mHandle, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK)
        return 0;
    return used;
}

std::int64_t SqlConnection::ReleaseCache() {
    std::lock_guard guard(mRunMutex);
    const auto before = CacheBytes();
    if (mHandle != nullptr)
        sqlite3_db_release_memory(mHandle);
    return std::max<std::int64_t>(0, before - CacheBytes());
}

void SqlConnection::ApplyBusyTimeout() {
    const int wanted = detail::ThreadBusyTimeout();
    if (mHandle == nullptr || wanted == mBusyTimeoutMs)
        return;
    sqlite3_busy_timeout(mHandle, wanted);
    mBusyTimeoutMs = wanted;
}

void SqlConnection::Fail(int code, SqlStatus& status) const {
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY && mBusyTimeoutMs > 0)
        ++sBusyWaitsRunOut;
    std::string message = mHandle != nullptr ? sqlite3_errmsg(mHandle) : sqlite3_errstr(primary);
    if (message.empty() || message == "not an error")
        message = sqlite3_errstr(primary);
    status.Set(primary == SQLITE_OK ? SQLITE_ERROR : primary, std::move(message));
}

sqlite3_stmt* SqlConnection::Prepare(HashedText hashed, SqlStatus& status, bool& cached,
                                     std::string_view* tail) {
    const auto sql = hashed.text;
    ++mStatementUses;
    if (auto found = mStatements.find(hashed); found != mStatements.end()) {
        cached = true;
        *tail = {};
        found->second.lastUse = mStatementUses;
        return found->second.statement;
    }
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    const int result =
        sqlite3_prepare_v2(mHandle, sql.data(), static_cast<int>(sql.size()), &statement, &rest);
    if (result != SQLITE_OK) {
        Fail(result, status);
        return nullptr;
    }
    *tail = std::string_view(rest, static_cast<std::size_t>(sql.data() + sql.size() - rest));
    cached = statement != nullptr && IsBlank(*tail);
    if (cached) {
        if (mStatements.size() >= kMaxCachedStatements) {
            const auto unusedLongest =
                std::min_element(mStatements.begin(), mStatements.end(), [](const auto& a, const auto& b) {
                    return a.second.lastUse < b.second.lastUse;
                });
            sqlite3_finalize(unusedLongest->second.statement);
            mStatements.erase(unusedLongest);
        }
        mStatements.emplace(std::string(sql), CachedStatement{statement, mStatementUses});
    }
    return statement;
}

bool SqlConnection::Run(std::string_view sql, const std::vector<SqlValue>& parameters, SqlRows* rows,
                        SqlStatus& status) {
    return Run(Hashed(sql), parameters, rows, status);
}

bool SqlConnection::Run(HashedText hashed, const std::vector<SqlValue>& parameters, SqlRows* rows,
                        SqlStatus& status) {
    const auto sql = hashed.text;
    std::lock_guard guard(mRunMutex);
    status.Clear();
    if (mHandle == nullptr) {
        status.Set(SqlResult::kMisuse, "Database is not connected");
        return false;
    }
    ApplyBusyTimeout();
    bool cached = false;
    std::string_view tail;
    sqlite3_stmt* statement = Prepare(hashed, status, cached, &tail);
    if (statement == nullptr) {
        if (status.Failed())
            return false;
        return IsBlank(tail) || RunScript(tail, status); // only blanks or a comment before the rest
    }
    // Statements after the first are run only as a script without values.
    if (!cached && !IsBlank(tail)) {
        sqlite3_finalize(statement);
        if (!parameters.empty()) {
            status.Set(SqlResult::kMisuse, "Values can only be bound to a single statement");
            return false;
        }
        return RunScript(sql, status);
    }
    struct Reset {
        sqlite3_stmt* statement;
        bool cached;
        ~Reset() {
            if (cached) {
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
            } else {
                sqlite3_finalize(statement);
            }
        }
    } reset{statement, cached};

    if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(statement)) {
        status.Set(SqlResult::kMisuse, "Statement expects " +
                                           std::to_string(sqlite3_bind_parameter_count(statement)) +
                                           " values, got " + std::to_string(parameters.size()));
        return false;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int result = Bind(statement, static_cast<int>(i + 1), parameters[i]);
        if (result != SQLITE_OK) {
            Fail(result, status);
            return false;
        }
    }
    const int columnCount = sqlite3_column_count(statement);
    if (rows != nullptr) {
        *rows = SqlRows{};
        for (int c = 0; c < columnCount; ++c) {
            const char* name = sqlite3_column_name(statement, c);
            const char* table = sqlite3_column_table_name(statement, c);
            rows->columns.emplace_back(name != nullptr ? name : "");
            rows->tables.emplace_back(table != nullptr ? table : "");
        }
    }
    for (;;) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE) {
            // Read here, under the run lock: another thread sharing the connection would change it.
            if (sqlite3_stmt_readonly(statement) == 0)
                status.changedRows = sqlite3_changes(mHandle);
            return true;
        }
        if (result != SQLITE_ROW) {
            Fail(result, status);
            return false;
        }
        if (rows != nullptr) {
            auto& row = rows->rows.emplace_back();
            row.reserve(static_cast<std::size_t>(columnCount));
            for (int c = 0; c < columnCount; ++c)
                row.push_back(ColumnValue(statement, c));
        }
    }
}

bool SqlConnection::RunScript(std::string_view sql, SqlStatus& status) {
    while (!IsBlank(sql)) {
        sqlite3_stmt* statement = nullptr;
        const char* rest = nullptr;
        int result = sqlite3_prepare_v2(mHandle, sql.data(), static_cast<int>(sql.size()), &statement, &rest);
        if (result != SQLITE_OK) {
            Fail(result, status);
            return false;
        }
        while (statement != nullptr && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        sqlite3_finalize(statement);
        if (statement != nullptr && result != SQLITE_DONE) {
            Fail(result, status);
            return false;
        }
        sql = std::string_view(rest, static_cast<std::size_t>(sql.data() + sql.size() - rest));
    }
    return true;
}

void SqlConnection::SetBusyTimeout(std::chrono::milliseconds timeout) {
    sBusyTimeoutMs = timeout.count();
}

std::chrono::milliseconds SqlConnection::BusyTimeout() {
    return std::chrono::milliseconds(sBusyTimeoutMs.load());
}

SqlConnection::NoBusyWait::NoBusyWait() {
    ++tNoBusyWait;
}

SqlConnection::NoBusyWait::~NoBusyWait() {
    --tNoBusyWait;
}

std::uint64_t SqlConnection::BusyWaitsRunOut() {
    return sBusyWaitsRunOut.load();
}

std::map<std::string, std::uint64_t> RowChangesOf(const std::filesystem::path& file) {
    auto& changes = detail::RowChangesFor(std::filesystem::absolute(file).lexically_normal());
    std::lock_guard guard(changes.mutex);
    return {changes.tables.begin(), changes.tables.end()};
}

bool IsSqlIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) != 0)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string QuoteSqlIdentifier(std::string_view name) {
    if (!IsSqlIdentifier(name))
        throw std::invalid_argument("Not a table or column name: " + std::string(name));
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append(1, '"').append(name).append(1, '"');
    return quoted;
}

} // namespace platform
