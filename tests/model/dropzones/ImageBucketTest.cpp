#include "PageFixtures.h"

#include "core/types/FException.h"
#include "model/dropzones/ImageBucket.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

using namespace pagefixtures;

namespace {

using Images = std::vector<std::shared_ptr<Image>>;

class ImageBucketTest : public ModelTest {
protected:
    static std::shared_ptr<Image> Landscape() { return MakeImage(3000, 2000); }
    static std::shared_ptr<Image> Portrait() { return MakeImage(2000, 3000); }
    static std::shared_ptr<Image> Square() { return MakeImage(2000, 2000); }

    static std::shared_ptr<DropZone> Zone(const Images& images = {}) {
        auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        for (const auto& image : images)
            zone->AddImage(image, {});
        return zone;
    }
    static Images ImagesOf(const DropZone& zone) {
        Images out;
        for (const auto& frame : zone.ImageFrames())
            out.push_back(frame->GetImage());
        return out;
    }

    ImageBucket bucket;
};

TEST_F(ImageBucketTest, LoadingPoolsTheImagesOfOrdinaryZonesInOrder) {
    const auto p1 = Portrait(), l1 = Landscape(), l2 = Landscape(), back = Landscape();
    auto first = Zone({p1, l1});
    auto frames = first->ImageFrames();
    frames.insert(frames.begin() + 1, std::make_shared<ImageFrame>(PersistenceManager::Instance())); // empty
    first->SetImageFrames(std::move(frames), {});
    const auto background = Zone({back});
    background->SetBackgroundDZ(true, {});
    const auto emptyBackground = Zone();
    emptyBackground->SetBackgroundDZ(true, {});

    bucket.LoadBucket({first, background, emptyBackground, Zone({l2})});
    EXPECT_EQ(bucket.Bucket, (Images{p1, l1, l2}));
    EXPECT_EQ(bucket.BackgroundDZ, background);

    bucket.LoadBucket({Zone({p1})}); // appends, keeps the background zone
    EXPECT_EQ(bucket.Bucket, (Images{p1, l1, l2, p1}));
    EXPECT_EQ(bucket.BackgroundDZ, background);
    EXPECT_THROW(bucket.LoadBucket({nullptr}), FException);
}

TEST_F(ImageBucketTest, TakingByOrientationFallsBackToTheLastImage) {
    const auto p = Portrait(), s = Square(), l1 = Landscape(), l2 = Landscape();
    struct Case {
        Images pool;
        bool horizontal;
        std::shared_ptr<Image> taken;
        Images left;
    };
    const Case cases[] = {
        {{p, s, l1, l2}, true, l1, {p, s, l2}},
        {{s, l1, p}, false, p, {s, l1}},
        {{p, s}, true, s, {p}},
        {{s, l1}, false, l1, {s}},
        {{s}, true, s, {}},
        {{}, true, nullptr, {}},
        {{}, false, nullptr, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        bucket.Bucket = c.pool;
        EXPECT_EQ(c.horizontal ? bucket.GetHorizontal() : bucket.GetVertical(), c.taken) << i;
        EXPECT_EQ(bucket.Bucket, c.left) << i;
    }
}

TEST_F(ImageBucketTest, TheMainZoneGetsAnImageOfItsFrameShape) {
    using R = GlobalDefs::EnumAspectRatio;
    struct Case {
        bool fill;
        R ratio;
        int width, height;
        bool expectPortrait;
    };
    const Case cases[] = {
        {false, R::Landscape, 100, 300, false}, {false, R::Square, 100, 300, false},
        {false, R::Portrait, 300, 100, true},   {false, R::ThreeTwo, 100, 300, true},
        {false, R::Original, 300, 100, false},  {true, R::Portrait, 300, 100, false},
        {true, R::Landscape, 100, 300, true},   {true, R::Original, 200, 200, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const auto portrait = Portrait(), landscape = Landscape();
        bucket.Bucket = {portrait, landscape};
        auto zone = Zone();
        zone->SetFill(c.fill, {});
        zone->SetAspectRatio(c.ratio, {});
        // The zone's shape on a page of width x height pixels.
        bucket.AddMainImage(zone, nullptr, c.width, c.height, {});
        const auto expected = c.expectPortrait ? portrait : landscape;
        EXPECT_EQ(ImagesOf(*zone), Images{expected}) << i;
        EXPECT_EQ(bucket.Bucket, Images{c.expectPortrait ? landscape : portrait}) << i;
    }
    // The zone's own shape on the page, not the page's: a narrow column of a landscape spread.
    const auto portrait = Portrait(), landscape = Landscape();
    bucket.Bucket = {portrait, landscape};
    const auto column = DropZone::Create(PersistenceManager::Instance(), 0, 0, 0.2, 1, Guid());
    column->SetFill(true, {});
    bucket.AddMainImage(column, nullptr, 3000, 2000, {});
    EXPECT_EQ(ImagesOf(*column), Images{portrait});
}

TEST_F(ImageBucketTest, AGivenMainImageLeavesThePoolOnceAndIsNeverDropped) {
    const auto main = Landscape(), other = Portrait();
    bucket.Bucket = {main, other, main};
    auto zone = Zone();
    bucket.AddMainImage(zone, main, 3000, 2000, {});
    EXPECT_EQ(ImagesOf(*zone), Images{main});
    EXPECT_EQ(bucket.Bucket, (Images{other, main}));

    // An empty pool still places the given image; without one it places nothing.
    bucket.Empty();
    auto second = Zone();
    bucket.AddMainImage(second, nullptr, 3000, 2000, {});
    EXPECT_TRUE(second->ImageFrames().empty());
    bucket.AddMainImage(second, other, 3000, 2000, {});
    EXPECT_EQ(ImagesOf(*second), Images{other});

    bucket.Bucket = {other};
    EXPECT_THROW(bucket.AddMainImage(nullptr, nullptr, 3000, 2000, {}), FException);
    EXPECT_THROW(bucket.AddMainImage(nullptr, other, 3000, 2000, {}), FException);
    EXPECT_EQ(bucket.Bucket, Images{other});
}

TEST_F(ImageBucketTest, FillingSharesThePoolByCapacity) {
    struct ZoneSetup {
        std::vector<std::int32_t> rowSizes;
        int framesBefore;
    };
    struct Case {
        const char* what;
        std::vector<ZoneSetup> zones;
        int imageCount;
        std::vector<std::vector<int>> received; // indices into the pool, per zone
    };
    const Case cases[] = {
        {"capacities 1 and 2", {{{1}, 0}, {{1, 1}, 0}}, 4, {{0, 3}, {1, 2}}},
        {"no line sizes count as one", {{{}, 0}, {{0}, 0}, {{2}, 0}}, 4, {{0}, {1}, {2, 3}}},
        {"frames already placed", {{{2}, 2}, {{2}, 0}}, 3, {{2}, {0, 1}}},
        {"more images than room", {{{1}, 0}, {{1}, 0}}, 5, {{0, 2, 4}, {1, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<DropZone>> zones;
        std::vector<std::size_t> before;
        for (const auto& setup : c.zones) {
            Images placed;
            for (int i = 0; i < setup.framesBefore; ++i)
                placed.push_back(Square());
            auto zone = Zone(placed);
            zone->SetRowSizes(setup.rowSizes, {});
            zone->SetRowSizeLocked(std::vector<bool>(setup.rowSizes.size(), false), {});
            zones.push_back(zone);
            before.push_back(placed.size());
        }
        Images pool;
        for (int i = 0; i < c.imageCount; ++i)
            pool.push_back(i % 2 ? Portrait() : Landscape());
        bucket.Bucket = pool;
        bucket.BackgroundDZ = zones.front();

        bucket.FillDropZones(zones, {});

        for (std::size_t z = 0; z < zones.size(); ++z) {
            const auto all = ImagesOf(*zones[z]);
            const Images added(all.begin() + static_cast<std::ptrdiff_t>(before[z]), all.end());
            Images expected;
            for (const int index : c.received[z])
                expected.push_back(pool[index]);
            EXPECT_EQ(added, expected) << "zone " << z;
        }
        EXPECT_TRUE(bucket.Bucket.empty());
        EXPECT_EQ(bucket.BackgroundDZ, zones.front());
    }
}

TEST_F(ImageBucketTest, FillingWithoutZonesKeepsThePool) {
    const Images pool{Landscape(), Portrait()};
    bucket.Bucket = pool;
    bucket.FillDropZones({}, {});
    EXPECT_EQ(bucket.Bucket, pool);
    EXPECT_THROW(bucket.FillDropZones({Zone(), nullptr}, {}), FException);
}

TEST_F(ImageBucketTest, EveryPageOwnsItsOwnBucket) {
    const auto made = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    const CanvasContent withId{PersistenceManager::Instance(), Guid()};
    const auto loaded = std::dynamic_pointer_cast<CanvasContent>(
        CanvasContent::ClassInfo().CreateInstance(PersistenceManager::Instance()));
    ASSERT_TRUE(made->Bucket());
    ASSERT_TRUE(withId.Bucket());
    ASSERT_TRUE(loaded && loaded->Bucket());
    EXPECT_NE(made->Bucket(), withId.Bucket());
    EXPECT_TRUE(made->Bucket()->Bucket.empty());
}

} // namespace
