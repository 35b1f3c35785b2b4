#pragma once
// The review mark of an image, the orders of image lists and what an import does with each
// file. The review mark is stored in the databases: its numbers never change.
#include <cstdint>

namespace GlobalDefs {

enum class EnumReviewStatus : std::int32_t { NotReviewed = 0, Favorite = 1, NotFavorite = 2 };

enum class EnumImageSortField : std::int32_t {
    Name = 0,
    Date = 1,
    FavoriteStatus = 2,
    Rating = 3,
    Story = 4
};

// The preference holding the field the film strip and the grids sort photographs by, as the
// photographer last chose it; by date when never chosen.
inline constexpr const char* kImageSortFieldPreference = "ImageGridSortModeSettingsKey";

enum class EnumImportBehaviorType : std::int32_t { AddNew = 0, AddAndUpdate = 1, UpdateOnly = 2 };

} // namespace GlobalDefs
