#pragma once
// How an album is ordered, which decides the steps of the new-album wizard.
#include <cstdint>

enum class AlbumType : std::int32_t {
    Direct = 0, // ordered and printed through the ordering service
    Basic = 1,  // a preset size of a print lab from the catalogue, exported as print files
    Custom = 2, // a size the user types in
};
