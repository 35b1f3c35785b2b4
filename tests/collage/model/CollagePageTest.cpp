// A collage page and its random row layout: the row counts drawn for each number of photographs,
// one layout in six with square frames, the row sizes handed out and the tests they must pass,
// upright photographs never alone in a row, and the copies the layout chooser works on.
#include "../CollageFixture.h"

#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"

#include <numeric>

using namespace collagefixtures;

namespace {

class CollagePageTest : public CollageTest {};

TEST_F(CollagePageTest, ANewPageIsATallBlackPageOfItsCollageWithALookOfItsOwnAndNoZone) {
    const Guid collage;
    CollagePage page(PersistenceManager::Instance(), collage);
    EXPECT_EQ(page.ProjectItemId(), collage);
    EXPECT_NE(page.Id(), collage);
    EXPECT_EQ(page.GetWidth(), 5000);
    EXPECT_EQ(page.GetHeight(), 10000);
    EXPECT_EQ(page.GetBackgroundColor().value, 0x000000u);
    ASSERT_TRUE(page.Look());
    EXPECT_EQ(page.LookId(), page.Look()->Id());
    EXPECT_FALSE(page.Look()->PersonalLogo);
    EXPECT_EQ(page.DZ(), nullptr);
    // A page that stored another size still declares its own.
    page.SetWidth(300);
    page.SetHeight(200);
    EXPECT_EQ(page.GetWidth(), 5000);
}

TEST_F(CollagePageTest, RowCountsFollowTheNumberOfPhotographs) {
    struct Case {
        int frames;
        int lower;
        int upper;
    };
    for (const auto& c :
         {Case{1, 1, 1}, Case{2, 1, 2}, Case{3, 1, 2}, Case{4, 2, 3}, Case{6, 2, 3}, Case{7, 3, 4},
          Case{9, 3, 4}, Case{10, 4, 5}, Case{12, 4, 5}, Case{13, 5, 5}, Case{15, 5, 5}}) {
        EXPECT_EQ(CollageRows::RowCountRange(c.frames), std::make_pair(c.lower, c.upper)) << c.frames;
        // Both ends of the range are drawn, and nothing outside it.
        std::set<int> drawn;
        for (int run = 0; run < 60; ++run) {
            CollagePage page(PersistenceManager::Instance(), Guid{});
            const auto zone = FillPage(page, Photos(c.frames));
            page.GenerateLayout();
            drawn.insert(zone->LineCount());
            EXPECT_EQ(static_cast<int>(zone->RowSizes().size()), zone->LineCount()) << c.frames;
            EXPECT_EQ(std::accumulate(zone->RowSizes().begin(), zone->RowSizes().end(), 0), c.frames)
                << c.frames;
            EXPECT_EQ(zone->RowSizeLocked(), std::vector<bool>(zone->RowSizes().size(), true)) << c.frames;
            EXPECT_FALSE(zone->DynamicLineCount());
        }
        EXPECT_EQ(*drawn.begin(), c.lower) << c.frames;
        EXPECT_EQ(*drawn.rbegin(), c.upper) << c.frames;
    }
}

TEST_F(CollagePageTest, OneLayoutInSixHasSquareFramesTheOthersThreeByTwo) {
    CollagePage page(PersistenceManager::Instance(), Guid{});
    const auto zone = FillPage(page, Photos(8));
    constexpr int kRuns = 1200;
    int square = 0;
    for (int run = 0; run < kRuns; ++run) {
        page.GenerateLayout();
        const auto ratio = zone->AspectRatio();
        ASSERT_TRUE(ratio == GlobalDefs::EnumAspectRatio::Square ||
                    ratio == GlobalDefs::EnumAspectRatio::ThreeTwo);
        square += ratio == GlobalDefs::EnumAspectRatio::Square;
    }
    EXPECT_NEAR(square / double(kRuns), 1 / 6.0, 0.035);
}

TEST_F(CollagePageTest, TheSameSeedGivesTheSameLayout) {
    const auto layout = [](std::uint64_t seed) {
        Random random(seed);
        CollagePage page(PersistenceManager::Instance(), Guid{});
        const auto photos = Photos(11);
        const auto zone = FillPage(page, photos);
        page.GenerateLayout(random);
        std::vector<std::size_t> order;
        for (const auto& image : ImagesOf(*zone))
            order.push_back(
                static_cast<std::size_t>(std::find(photos.begin(), photos.end(), image) - photos.begin()));
        return std::make_tuple(zone->RowSizeString(), int(zone->AspectRatio()), order);
    };
    EXPECT_EQ(layout(7), layout(7));
    EXPECT_NE(layout(7), layout(8));
}

TEST_F(CollagePageTest, RowSizesGrowNoRowBeyondItsNeighbours) {
    struct Case {
        int rows;
        int frames;
        std::vector<std::int32_t> always;
    };
    for (const auto& c : {Case{1, 1, {1}}, Case{2, 2, {1, 1}}, Case{2, 3, {2, 1}}, Case{2, 4, {2, 2}},
                          Case{3, 4, {2, 1, 1}}, Case{3, 9, {3, 3, 3}}}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Random random(seed);
            EXPECT_EQ(CollageRows::AssignRowSizes(c.rows, c.frames, random), c.always)
                << c.rows << "/" << c.frames;
        }
    }
    // Five frames in three rows: either of the two valid arrangements.
    std::set<std::vector<std::int32_t>> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random random(seed);
        seen.insert(CollageRows::AssignRowSizes(3, 5, random));
    }
    EXPECT_EQ(seen, (std::set<std::vector<std::int32_t>>{{2, 2, 1}, {2, 1, 2}}));
    // Fewer rows than a third of the frames: rows may hold more than three.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        const auto sizes = CollageRows::AssignRowSizes(5, 16, random);
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), 16);
        EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()), 3);
    }
}

TEST_F(CollagePageTest, RowSizesPassOnlyWithoutNeighbouringSinglesStepsOrCrowdedRows) {
    struct Case {
        std::vector<std::int32_t> sizes;
        int frames;
        bool valid;
    };
    for (const auto& c :
         {Case{{}, 0, false}, Case{{1}, 1, true}, Case{{4}, 4, true}, Case{{1, 1}, 2, false},
          Case{{2, 1, 1}, 4, false}, Case{{2, 2, 1}, 5, true}, Case{{2, 1, 2}, 5, true},
          Case{{1, 3}, 4, false}, Case{{3, 2, 3, 4}, 12, true}, Case{{5, 4, 3, 2, 2}, 16, true},
          Case{{4, 5}, 9, true}, Case{{2, 2, 3, 4}, 11, true},
          // The last row holds more than (15 - 1) / (5 - 1) + 1 frames.
          Case{{1, 2, 3, 4, 5}, 15, false}}) {
        std::string text;
        for (const auto size : c.sizes)
            text += std::to_string(size) + " ";
        EXPECT_EQ(CollageRows::ValidRowSizes(c.sizes, c.frames), c.valid) << text << "of " << c.frames;
    }
}

// Whether an upright photograph stands alone in a row of the zone as its locked row sizes lay it
// out.
bool AnUprightStandsAlone(const DropZone& zone) {
    std::size_t frame = 0;
    for (const auto size : zone.RowSizes()) {
        if (size == 1 && frame < zone.ImageFrames().size()) {
            const auto image = zone.ImageFrames()[frame]->GetImage();
            if (image && image->Width() < image->Height())
                return true;
        }
        frame += static_cast<std::size_t>(std::max(size, 0));
    }
    return false;
}

TEST_F(CollagePageTest, AnUprightPhotographNeverStandsAloneInARow) {
    EXPECT_FALSE(CollageRows::ValidOrder({2, 1}, {false, false, true}));
    EXPECT_TRUE(CollageRows::ValidOrder({2, 1}, {true, false, false}));
    // A frame as wide as high counts as landscape.
    EXPECT_TRUE(CollageRows::ValidOrder({1, 2}, {false, true, true}));
    EXPECT_EQ(CollageRows::OrderWithoutLoneUprights({2, 1}, {false, false, true}),
              (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(CollageRows::OrderWithoutLoneUprights({1, 2}, {false, true, true}), std::nullopt);
    EXPECT_EQ(CollageRows::OrderWithoutLoneUprights({2, 1}, {true, true, true}), std::nullopt);

    // Every layout the generator offers, square frames and three-by-two ones, for collages of
    // uprights and wide photographs in every mix up to ten.
    int squareWithUprights = 0;
    for (int uprights = 1; uprights <= 10; ++uprights)
        for (int wides = 0; uprights + wides <= 10; ++wides) {
            if (uprights + wides < 2)
                continue;
            Images photos = Photos(wides);
            for (int i = 0; i < uprights; ++i)
                photos.push_back(Photo(2000, 3000));
            for (std::uint64_t seed = 1; seed <= 150; ++seed) {
                Random random(seed);
                CollagePage page(PersistenceManager::Instance(), Guid{});
                const auto zone = FillPage(page, photos);
                page.GenerateLayout(random);
                squareWithUprights += zone->AspectRatio() == GlobalDefs::EnumAspectRatio::Square;
                EXPECT_FALSE(AnUprightStandsAlone(*zone))
                    << uprights << " uprights and " << wides << " wide photographs, seed " << seed
                    << ", rows " << zone->RowSizeString()
                    << (zone->AspectRatio() == GlobalDefs::EnumAspectRatio::Square ? ", square frames" : "");
                EXPECT_EQ(std::accumulate(zone->RowSizes().begin(), zone->RowSizes().end(), 0),
                          uprights + wides);
            }
        }
    EXPECT_GT(squareWithUprights, 500) << "square frames were hardly drawn";
}

TEST_F(CollagePageTest, ALoneFrameOrNoZoneAtAllIsLaidOutWithoutTrouble) {
    CollagePage single(PersistenceManager::Instance(), Guid{});
    const auto zone = FillPage(single, {Photo(2000, 3000)});
    single.GenerateLayout();
    EXPECT_EQ(zone->LineCount(), 1);
    EXPECT_EQ(zone->RowSizes(), (std::vector<std::int32_t>{1}));

    CollagePage empty(PersistenceManager::Instance(), Guid{});
    empty.GenerateLayout();
    EXPECT_EQ(empty.DZ(), nullptr);
    EXPECT_EQ(empty.CopyPage(), nullptr);
    const auto noFrames = FillPage(empty, {});
    empty.GenerateLayout();
    EXPECT_TRUE(noFrames->RowSizes().empty());
}

TEST_F(CollagePageTest, ACopyStandsForTheSamePageWithNewFramesOfTheSamePhotographs) {
    CollagePage page(PersistenceManager::Instance(), Guid{});
    const auto photos = Photos(4, 1200, 800);
    const auto zone = FillPage(page, photos);
    zone->SetLineCount(2, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetRowSizeString("3-T,1-T", {});
    zone->ImageFrames()[0]->SetCenterX(0.2, {});
    zone->ImageFrames()[0]->SetScale(1.5, {});
    const auto look = page.Look();

    const auto copy = page.CopyPage();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Id(), page.Id());
    EXPECT_EQ(copy->Look(), look);
    ASSERT_TRUE(copy->DZ());
    EXPECT_NE(copy->DZ(), zone);
    EXPECT_EQ(copy->DZ()->Id(), zone->Id());
    EXPECT_EQ(copy->DZ()->RowSizeString(), "3-T,1-T");
    EXPECT_EQ(copy->DZ()->LineCount(), 2);
    EXPECT_EQ(ImagesOf(*copy->DZ()), photos);
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const auto& frame = copy->DZ()->ImageFrames()[i];
        EXPECT_NE(frame->Id(), zone->ImageFrames()[i]->Id());
        EXPECT_EQ(frame->ParentDZ(), copy->DZ());
    }
    EXPECT_EQ(copy->DZ()->ImageFrames()[0]->Scale(), 1.0) << "only the photograph is copied";

    copy->GenerateLayout();
    EXPECT_EQ(zone->RowSizeString(), "3-T,1-T") << "the page copied is not changed";
    EXPECT_EQ(ImagesOf(*zone), photos);

    // A frame whose photograph is gone stands in the copy empty, in the shape it had.
    zone->ImageFrames()[3]->SetImage(nullptr, {});
    zone->ImageFrames()[3]->SetLastAspectRatio(0.75, {});
    const auto standIn = page.CopyPage()->DZ()->ImageFrames()[3];
    EXPECT_FALSE(standIn->GetImage());
    EXPECT_DOUBLE_EQ(standIn->LastAspectRatio(), 0.75);
}

// The page's frames as a project loads them hold no size; an upright photograph still never stands
// alone in a row of three-by-two frames.
TEST_F(CollagePageTest, AnUprightPhotographOfAFrameWithoutASizeNeverStandsAloneInARow) {
    CollagePage page(PersistenceManager::Instance(), Guid{});
    const auto zone = FillPage(page, {});
    for (const auto& image : {Photo(2000, 3000), Photo(2000, 3000), Photo(2000, 3000), Photo(), Photo()}) {
        auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->SetImage(image, {});
        frame->SetParentDZ(zone, {});
        zone->AppendFrame(std::move(frame), {});
    }
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        page.GenerateLayout(random);
        if (zone->AspectRatio() == GlobalDefs::EnumAspectRatio::Square)
            continue;
        ++checked;
        std::size_t at = 0;
        for (const auto size : zone->RowSizes()) {
            const auto image = zone->ImageFrames().at(at)->GetImage();
            EXPECT_FALSE(size == 1 && image->Width() < image->Height())
                << "seed " << seed << " rows " << zone->RowSizeString();
            at += static_cast<std::size_t>(size);
        }
    }
    EXPECT_GT(checked, 100);
}
} // namespace
