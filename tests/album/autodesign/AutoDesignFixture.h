#pragma once
// Projects for the automatic design's tests: dated, rated photographs known to the project, image
// groups held by the group manager alone, and the design keywords.
#include "AlbumFixture.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/Keyword.h"
#include "persistence/engine/PersistenceManager.h"

#include <map>

namespace autodesignfixtures {

using namespace albumfixtures;

// Seconds from the Unix epoch of 1 January 2026, 00:00.
inline constexpr std::int64_t kNewYear2026 = 1767225600;
// Unix seconds of a moment before 1904.
inline constexpr std::int64_t kBefore1904 = -2100000000;

// A landscape photograph of the project, a 24-megapixel camera's, taken at that Unix time (none:
// undated): sharp in every frame of the test's album.
inline std::shared_ptr<Image> Shot(std::optional<std::int64_t> unixSeconds, int rating = 0) {
    auto image = Landscape();
    image->SetOriginalSize(6000, 4000);
    if (unixSeconds)
        image->SetCaptureDate(Date::FromUnixSeconds(*unixSeconds));
    image->SetRating(rating);
    return image;
}

// A new group holding the images.
inline std::int32_t Group(const Images& images) {
    auto& manager = ImageGroupManager::Instance();
    auto group = std::make_shared<ImageGroup>(PersistenceManager::Instance());
    group->Index = static_cast<std::int32_t>(manager.Groups.size());
    manager.Groups.push_back(group);
    for (const auto& image : images) {
        auto groups = image->Groups();
        groups.push_back(group->Id());
        image->SetGroups(groups);
    }
    return group->Index;
}

class AutoDesignTest : public AlbumTest {
protected:
    AutoDesignTest() {
        ImageGroupManager::Instance().Initialized = true;
        for (const auto kind : {Extensions::ManagedKeyword::Cover, Extensions::ManagedKeyword::MainImage,
                                Extensions::ManagedKeyword::Panorama})
            keywords[kind] = std::make_shared<Keyword>(PersistenceManager::Instance());
        Extensions::SetManagedKeywordLookup(
            [this](Extensions::ManagedKeyword kind) -> std::optional<Guid> { return keywords[kind]->Id(); });
    }
    ~AutoDesignTest() override { Extensions::SetManagedKeywordLookup(nullptr); }

    void Tag(Image& image, Extensions::ManagedKeyword kind) {
        auto list = image.Keywords();
        list.push_back(keywords[kind]);
        image.SetKeywords(list);
    }

    std::map<Extensions::ManagedKeyword, std::shared_ptr<Keyword>> keywords;
};

} // namespace autodesignfixtures
