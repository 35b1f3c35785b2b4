#include "model/project/ImageRecordWrites.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "core/types/GlobalDefs.h"
#include "persistence/engine/DatabaseAccess.h"
#include "platform/db/SQLiteDatabase.h"

#include <functional>
#include <memory>

namespace Extensions {
namespace {

// The writes report as the application object does.
constexpr const char* kSender = "App";

// Runs the statements so that they all take effect or none does. This thread may already be in
// a transaction on this file (the connection is shared per thread): then the statements become a
// savepoint of it instead of a transaction of their own.
bool RunAtomically(platform::SQLiteDatabase& database,
                   const std::function<bool(platform::SQLiteDatabase&)>& statements) {
    if (database.InTransaction()) {
        const bool started = database.SQLExecute("SAVEPOINT ImageRecordWrite");
        const bool written =
            started && statements(database) && database.SQLExecute("RELEASE ImageRecordWrite");
        if (!written) {
            AppLog::Error(kSender, kUpdateImagesMeta + database.ErrorMessage());
            if (started) {
                database.SQLExecute("ROLLBACK TO ImageRecordWrite");
                database.SQLExecute("RELEASE ImageRecordWrite");
            }
        }
        return written;
    }
    platform::SqlTransaction transaction(database);
    const bool written = transaction.Active() && statements(database) && transaction.Commit();
    if (!written)
        AppLog::Error(kSender, kUpdateImagesMeta + database.ErrorMessage());
    return written;
}

// Connects the project database and runs `statements` in one exclusive transaction, holding the
// project database lock throughout. The connection is closed before the lock is left.
ImageWriteStatus WriteProjectDatabase(const std::function<bool(platform::SQLiteDatabase&)>& statements) {
    std::shared_ptr<platform::SQLiteDatabase> database;
    SimpleLock* lock = nullptr;
    try {
        IDatabaseAccess& access = DatabaseAccess();
        database = access.ProjectDb();
        lock = &access.ProjDbLock();
    } catch (const FException&) {
        // No database manager is running.
        AppLog::Error(kSender, kCouldNotConnect);
        return ImageWriteStatus::NoDatabase;
    }
    try {
        SimpleLock::Hold hold(*lock);
        if (!database || !database->Connect()) {
            AppLog::Error(kSender, kCouldNotConnect);
            return ImageWriteStatus::NoDatabase;
        }
        const bool written = RunAtomically(*database, statements);
        database->Close();
        return written ? ImageWriteStatus::Written : ImageWriteStatus::Failed;
    } catch (const FException&) {
        // The lock could not be had in time (already logged by the exception); nothing written.
        if (database)
            database->Close();
        return ImageWriteStatus::Failed;
    }
}

} // namespace

ImageWriteStatus SaveRating(const Guid& imageId, std::int32_t rating,
                            GlobalDefs::EnumReviewStatus reviewStatus) {
    return WriteProjectDatabase([&](platform::SQLiteDatabase& database) {
        return database.SQLExecute(
            "UPDATE Images SET Rating = ?, ReviewStatus = ? WHERE Id = ?",
            {std::int64_t{rating}, std::int64_t{GlobalDefs::ToInt(reviewStatus)}, imageId.GuidString()});
    });
}

ImageWriteStatus SaveImageGroups(const Guid& imageId, const std::vector<Guid>& groupIds) {
    return WriteProjectDatabase([&](platform::SQLiteDatabase& database) {
        if (!database.SQLExecute("DELETE FROM ImageGroupImages WHERE ImageId = ?", {imageId.GuidString()}))
            return false;
        for (const Guid& groupId : groupIds)
            if (!database.SQLExecute("INSERT INTO ImageGroupImages (GroupId, ImageId) VALUES (?, ?)",
                                     {groupId.GuidString(), imageId.GuidString()}))
                return false;
        return true;
    });
}

} // namespace Extensions
