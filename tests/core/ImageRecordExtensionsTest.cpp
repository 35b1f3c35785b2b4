#include "core/extensions/ImageRecordExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct KeywordWithId {
    Guid id;
    const Guid& Id() const { return id; }
};

struct TestImage {
    std::vector<std::shared_ptr<KeywordWithId>> keywords;
    const std::vector<std::shared_ptr<KeywordWithId>>& Keywords() const { return keywords; }
};

} // namespace

TEST(ManagedKeywords, AreFoundByIdNotByObject) {
    const Guid cover;
    const Guid panorama;
    Extensions::SetManagedKeywordLookup([&](Extensions::ManagedKeyword kind) -> std::optional<Guid> {
        if (kind == Extensions::ManagedKeyword::Cover)
            return cover;
        if (kind == Extensions::ManagedKeyword::Panorama)
            return panorama;
        return std::nullopt; // the project has no main-image keyword
    });
    TestImage image;
    EXPECT_FALSE(Extensions::IsCoverImage(image)); // no keywords at all
    image.keywords = {std::make_shared<KeywordWithId>(KeywordWithId{Guid()}),
                      std::make_shared<KeywordWithId>(KeywordWithId{Guid(cover.GuidString())})};
    EXPECT_TRUE(Extensions::IsCoverImage(image));
    EXPECT_FALSE(Extensions::IsPanoramaImage(image));
    EXPECT_FALSE(Extensions::IsMainImage(image));
    Extensions::SetManagedKeywordLookup(nullptr);
    EXPECT_FALSE(Extensions::IsCoverImage(image));
}
