#pragma once
// The two direct writes of an image's data into the open project's database of the storage engine
// the image is stored through, outside its row's mapping: its rating and its group memberships.
//
// An image offers Id() (Guid), FileName(), Groups() (Guids of the image groups that hold it),
// Rating() (integer), ReviewStatus(), HasEngine() and Engine() (the storage engine it is stored
// through).
#include "core/types/Guid.h"
#include "model/project/ImageKinds.h"
#include "persistence/engine/WriteOutcome.h"

#include <cstdint>
#include <string>
#include <vector>

class PersistenceManager;

namespace Extensions {

inline constexpr const char* kCouldNotConnect = "Could not connect to project database";
inline constexpr const char* kUpdateImagesMeta = "Update Images Meta: ";
inline constexpr const char* kTheRatingOf = "the rating of {0}";
inline constexpr const char* kTheGroupsOf = "the groups of {0}";

// Each write's statements take effect together or not at all, as DirectSql::Write makes them: a
// write the file refuses is kept and made again once the file takes it (Pending), the image in
// memory keeping its values meanwhile. Failures are logged (sender App), never raised.
// `fileName` names the image in what the photographer is told.
WriteOutcome SaveRating(PersistenceManager& engine, const Guid& imageId, const std::string& fileName,
                        std::int32_t rating, GlobalDefs::EnumReviewStatus reviewStatus);
// Replaces the image's group memberships with `groupIds`.
WriteOutcome SaveImageGroups(PersistenceManager& engine, const Guid& imageId, const std::string& fileName,
                             const std::vector<Guid>& groupIds);

// The values are taken before the name, whose getter may read the row again. An image stored
// nowhere (a stand-in, a room shown among the photographs) has no row: nothing is written, and
// the outcome is NoDatabase.
template <typename ImageT> WriteOutcome SaveRating(const ImageT& image) {
    if (!image.HasEngine())
        return WriteOutcome::NoDatabase;
    const std::int32_t rating = image.Rating();
    const GlobalDefs::EnumReviewStatus reviewStatus = image.ReviewStatus();
    return SaveRating(image.Engine(), image.Id(), image.FileName(), rating, reviewStatus);
}
template <typename ImageT> WriteOutcome SaveImageGroups(const ImageT& image) {
    if (!image.HasEngine())
        return WriteOutcome::NoDatabase;
    const std::vector<Guid> groups = image.Groups();
    return SaveImageGroups(image.Engine(), image.Id(), image.FileName(), groups);
}

} // namespace Extensions
