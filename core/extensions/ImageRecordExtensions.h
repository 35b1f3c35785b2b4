#pragma once
// Operations on project images outside the persistence engine: whether an image carries one of
// the managed design keywords, and the two direct writes of its rating and its group
// memberships into the project database.
//
// An image offers Id() (Guid), Keywords() (keyword pointers with Id()), Groups() (Guids of the
// image groups that hold it), Rating() (integer) and ReviewStatus().
#include "core/extensions/CollectionExtensions.h"
#include "core/types/GlobalDefs.h"
#include "core/types/Guid.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Extensions {

// The keywords the keyword catalogue manages for automatic design.
enum class ManagedKeyword { Cover, MainImage, Panorama };

// The id of the project's managed keyword of a kind, or none when the project has no such
// keyword. The keyword catalogue registers it; until then there are none.
using ManagedKeywordLookup = std::function<std::optional<Guid>(ManagedKeyword)>;
void SetManagedKeywordLookup(ManagedKeywordLookup lookup);
std::optional<Guid> ManagedKeywordId(ManagedKeyword kind);

template <typename ImageT> bool HasManagedKeyword(const ImageT& image, ManagedKeyword kind) {
    const auto id = ManagedKeywordId(kind);
    return id && ContainsKeywordId(image.Keywords(), *id);
}
template <typename ImageT> bool IsCoverImage(const ImageT& image) {
    return HasManagedKeyword(image, ManagedKeyword::Cover);
}
template <typename ImageT> bool IsMainImage(const ImageT& image) {
    return HasManagedKeyword(image, ManagedKeyword::MainImage);
}
template <typename ImageT> bool IsPanoramaImage(const ImageT& image) {
    return HasManagedKeyword(image, ManagedKeyword::Panorama);
}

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
