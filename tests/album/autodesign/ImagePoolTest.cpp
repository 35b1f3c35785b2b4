// The image pool of the automatic design: capture order without inventing dates, the preference
// score, the rating order and the trim of the least wanted images.
#include "album/autodesign/ImagePool.h"
#include "AutoDesignFixture.h"
#include "model/catalogue/ImageFilters.h"
#include "model/project/ProjectManager.h"

#include <set>

using namespace autodesignfixtures;

namespace {

class ImagePoolTest : public AutoDesignTest {};

TEST_F(ImagePoolTest, ThePoolIsTheCollectionInCaptureOrderAndUndatedImagesStayUndated) {
    const auto undated = Shot(std::nullopt), late = Shot(kNewYear2026 + 60), early = Shot(kNewYear2026);
    EXPECT_EQ(ImagePool::GetImages(ProjectManager::Instance(), nullptr), (Images{early, late, undated}));
    EXPECT_FALSE(undated->CaptureDate().has_value());
    // An empty filter set passes every image.
    EXPECT_EQ(ImagePool::GetImages(ProjectManager::Instance(), std::make_shared<ImageFilterSet>()).size(),
              3u);
}

TEST_F(ImagePoolTest, ThePreferenceScoreRanksKeywordFavouriteStarsAndUnrated) {
    const auto mainOneStar = Shot(0, 1);
    Tag(*mainOneStar, Extensions::ManagedKeyword::MainImage);
    const auto favouriteThree = Shot(0, 3);
    favouriteThree->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    const struct {
        std::shared_ptr<Image> image;
        int score;
    } cases[] = {{mainOneStar, 6}, {favouriteThree, 5}, {Shot(0, 5), 5},
                 {Shot(0, 1), 1},  {Shot(0, 0), 2},     {Shot(0, -1), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ImagePool::PreferenceScore(*c.image), c.score);
}

TEST_F(ImagePoolTest, TheRatingOrderPutsTheLeastWantedFirstAndShufflesTies) {
    const Images pool{Shot(0, 5), Shot(0, 1), Shot(0, 0), Shot(0, 0), Shot(0, 3)};
    const auto order = ImagePool::SortImagesByRating(pool);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front(), 1);
    EXPECT_EQ(order.back(), 0);
    EXPECT_EQ(order[3], 4);

    Images equal;
    for (int i = 0; i < 12; ++i)
        equal.push_back(Shot(0, 2));
    EXPECT_NE(ImagePool::SortImagesByRating(equal), ImagePool::SortImagesByRating(equal));
}

TEST_F(ImagePoolTest, ASeededSourceRepeatsTheRatingOrderAndOnlyTiesDependOnIt) {
    const struct {
        const char* name;
        std::vector<int> ratings;
        std::vector<int> scores; // along the order
        bool ties;
    } cases[] = {
        {"mixed", {5, 1, 0, 0, 3, -1, 2, 0}, {-1, 1, 2, 2, 2, 2, 3, 5}, true},
        {"all equal", {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, true},
        {"distinct", {3, -2, 5, 1}, {-2, 1, 3, 5}, false},
        {"one", {0}, {2}, false},
        {"none", {}, {}, false},
    };
    for (const auto& c : cases) {
        Images pool;
        for (const int rating : c.ratings)
            pool.push_back(Shot(0, rating));
        std::vector<std::vector<int>> orders;
        for (const std::uint64_t seed : {11u, 12u, 13u, 11u}) {
            Random::SetShared(std::make_shared<Random>(seed));
            orders.push_back(ImagePool::SortImagesByRating(pool));
            std::vector<int> scores;
            for (const int index : orders.back())
                scores.push_back(ImagePool::PreferenceScore(*pool.at(static_cast<std::size_t>(index))));
            EXPECT_EQ(scores, c.scores) << c.name << ", seed " << seed;
        }
        EXPECT_EQ(orders[3], orders[0]) << c.name;
        const std::set<std::vector<int>> distinct(orders.begin(), orders.end());
        EXPECT_EQ(distinct.size() > 1, c.ties) << c.name;
    }
}

TEST_F(ImagePoolTest, RemovingTheLeastWantedKeepsTheOthersInOrder) {
    const Images five{Shot(0), Shot(1), Shot(2), Shot(3), Shot(4)};
    auto pool = five;
    ImagePool::RemoveLowRatingImages(pool, {4, 1, 0, 2, 3}, 2);
    EXPECT_EQ(pool, (Images{five[0], five[2], five[3]}));
    pool = five;
    ImagePool::RemoveLowRatingImages(pool, {4, 1, 0, 2, 3}, 0);
    EXPECT_EQ(pool, five);
}

} // namespace
