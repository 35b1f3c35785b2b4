#pragma once
// How an album or a wall gallery is ordered, which decides the steps of the new-album and the
// new-gallery wizards, and the captions of the choice that both wizards show.
#include <cstdint>

enum class AlbumType : std::int32_t {
    Direct = 0, // ordered and printed through the ordering service
    Basic = 1,  // a preset size of a print lab from the catalogue, exported as print files
    Custom = 2, // a size the user types in
};

namespace AlbumTypeCaptions {
inline constexpr const char* kSubHeader = "(Choose an option below.)";
inline constexpr const char* kOrvixDirectTitle = "Orvix Direct";
inline constexpr const char* kLinkText = "Learn more, click here.";
inline constexpr const char* kPresetTitle = "Design & Export";
} // namespace AlbumTypeCaptions
