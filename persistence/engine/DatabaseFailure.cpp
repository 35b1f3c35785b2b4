#include "persistence/engine/DatabaseFailure.h"

#include "platform/db/SQLiteDatabase.h"

#include <utility>

DatabaseFailure::DatabaseFailure(const std::string& message, int code, std::filesystem::path file)
    : FException(message), mCode(code), mFile(std::move(file)) {}

DatabaseFailure::DatabaseFailure(const std::string& message, const platform::SQLiteDatabase& database)
    : DatabaseFailure(message, database.Error() ? database.ErrorCode() : database.LastFailureCode(),
                      database.DatabaseFile()) {}

bool DatabaseFailure::FileInUse() const {
    return mCode == platform::SqlResult::kBusy || mCode == platform::SqlResult::kLocked;
}

bool DatabaseFailure::DiskFull() const {
    return mCode == platform::SqlResult::kFull;
}
