#include "model/project/ImageRecordWrites.h"

#include "core/extensions/TextExtensions.h"
#include "core/types/GlobalDefs.h"
#include "persistence/engine/DirectSql.h"
#include "platform/db/SQLiteDatabase.h"

namespace Extensions {
namespace {

// The writes report as the application object does.
constexpr const char* kSender = "App";

} // namespace

WriteOutcome SaveRating(PersistenceManager& engine, const Guid& imageId, const std::string& fileName,
                        std::int32_t rating, GlobalDefs::EnumReviewStatus reviewStatus) {
    const auto id = imageId.GuidString();
    const std::int64_t status = GlobalDefs::ToInt(reviewStatus);
    return DirectSql::Write(engine, true, "rating " + id, ReplaceFirst(kTheRatingOf, "{0}", fileName),
                            kSender, kCouldNotConnect,
                            [id, rating, status](platform::SQLiteDatabase& database) {
                                return database.SQLExecute(
                                    "UPDATE Images SET Rating = ?, ReviewStatus = ? WHERE Id = ?",
                                    {std::int64_t{rating}, status, id});
                            });
}

WriteOutcome SaveImageGroups(PersistenceManager& engine, const Guid& imageId, const std::string& fileName,
                             const std::vector<Guid>& groupIds) {
    const auto id = imageId.GuidString();
    std::vector<std::string> groups;
    groups.reserve(groupIds.size());
    for (const Guid& groupId : groupIds)
        groups.push_back(groupId.GuidString());
    return DirectSql::Write(
        engine, true, "groups " + id, ReplaceFirst(kTheGroupsOf, "{0}", fileName), kSender, kCouldNotConnect,
        [id, groups](platform::SQLiteDatabase& database) {
            if (!database.SQLExecute("DELETE FROM ImageGroupImages WHERE ImageId = ?", {id}))
                return false;
            for (const auto& group : groups)
                if (!database.SQLExecute("INSERT INTO ImageGroupImages (GroupId, ImageId) VALUES (?, ?)",
                                         {group, id}))
                    return false;
            return true;
        });
}

} // namespace Extensions
