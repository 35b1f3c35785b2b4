#pragma once
// Whether an image carries one of the managed design keywords. An image offers Keywords()
// (keyword pointers with Id()).
#include "core/extensions/CollectionExtensions.h"
#include "core/types/Guid.h"

#include <functional>
#include <optional>

namespace Extensions {

// The keywords the keyword catalogue manages for automatic design.
enum class ManagedKeyword { Cover, MainImage, Panorama };

// The id of the project's managed keyword of a kind, or none when the project has no such
// keyword. The keyword catalogue registers it; until then there are none.
using ManagedKeywordLookup = std::function<std::optional<Guid>(ManagedKeyword)>;
void SetManagedKeywordLookup(ManagedKeywordLookup lookup);
std::optional<Guid> ManagedKeywordId(ManagedKeyword kind);

template <typename ImageT> bool HasManagedKeyword(const ImageT& image, ManagedKeyword kind) {
    // Most photographs carry no keyword: they are answered without asking the catalogue.
    if (image.Keywords().empty())
        return false;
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

} // namespace Extensions
