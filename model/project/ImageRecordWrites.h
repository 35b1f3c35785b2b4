#pragma once
// The two direct writes of an image's data into the open project's database, outside the
// persistence engine: its rating and its group memberships.
//
// An image offers Id() (Guid), Groups() (Guids of the image groups that hold it), Rating()
// (integer) and ReviewStatus().
#include "core/types/Guid.h"
#include "model/project/ImageKinds.h"

#include <cstdint>
#include <vector>

namespace Extensions {

enum class ImageWriteStatus {
    Written,
    // No project is open, its file is missing or it does not open: nothing was written.
    NoDatabase,
    // A statement failed: everything was rolled back and the failure logged.
    Failed
};

inline constexpr const char* kCouldNotConnect = "Could not connect to project database";
inline constexpr const char* kUpdateImagesMeta = "Update Images Meta: ";

// Both writes enter the project database lock, connect, run their statements in one
// transaction, close and leave the lock, on every path. Failures are logged (sender App), never
// raised.
ImageWriteStatus SaveRating(const Guid& imageId, std::int32_t rating,
                            GlobalDefs::EnumReviewStatus reviewStatus);
// Replaces the image's group memberships with `groupIds`.
ImageWriteStatus SaveImageGroups(const Guid& imageId, const std::vector<Guid>& groupIds);

template <typename ImageT> ImageWriteStatus SaveRating(const ImageT& image) {
    return SaveRating(image.Id(), image.Rating(), image.ReviewStatus());
}
template <typename ImageT> ImageWriteStatus SaveImageGroups(const ImageT& image) {
    return SaveImageGroups(image.Id(), image.Groups());
}

} // namespace Extensions
