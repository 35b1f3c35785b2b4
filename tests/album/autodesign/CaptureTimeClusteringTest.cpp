// Capture-time clustering: the Jenks breaks, the walk along the compressed time axis (also for
// undated and pre-1904 items) and the separation of image groups.
#include "album/autodesign/CaptureTimeClustering.h"
#include "AutoDesignFixture.h"

#include <cmath>

using namespace autodesignfixtures;

namespace {

class CaptureTimeClusteringTest : public AutoDesignTest {};

TEST_F(CaptureTimeClusteringTest, JenksBreaksSplitAscendingValuesAtTheirNaturalGaps) {
    const std::vector<double> spaced{0, 1, 2, 10, 11, 12, 30};
    struct Case {
        std::vector<double> values;
        int classes;
        std::vector<double> breaks;
    };
    const Case cases[] = {
        {spaced, 3, {0, 10, 30}},
        {spaced, 1, {0}},
        {spaced, 7, spaced},
        {{5, 5, 5, 5}, 3, {5, 5, 5}},
        {{100, 101, 400, 402}, 2, {100, 400}},
    };
    for (const auto& c : cases) {
        const auto breaks = CaptureTimeClustering::JenksNaturalBreaks(c.values, c.classes);
        ASSERT_TRUE(breaks.has_value());
        EXPECT_EQ(*breaks, c.breaks) << c.classes << " classes";
    }
}

TEST_F(CaptureTimeClusteringTest, JenksGivesNoBreaksForTooFewValuesOrNoClasses) {
    EXPECT_FALSE(CaptureTimeClustering::JenksNaturalBreaks({1, 2}, 3).has_value());
    EXPECT_EQ(LinesContaining(CaptureTimeClustering::kTooFewValues), 1);
    EXPECT_FALSE(CaptureTimeClustering::JenksNaturalBreaks({1, 2}, 0).has_value());
    EXPECT_FALSE(CaptureTimeClustering::JenksNaturalBreaks({}, 0).has_value());
    EXPECT_EQ(LinesContaining(CaptureTimeClustering::kTooFewValues), 1);
}

TEST_F(CaptureTimeClusteringTest, TheWalkSpacesItemsByTheRootOfTheSecondsBetweenThem) {
    const auto t0 = kNewYear2026;
    {
        std::vector<double> groups;
        const auto positions =
            CaptureTimeClustering::AnalyzeImageDates({Shot(t0), Shot(t0 + 3600), Shot(t0 + 3600)}, groups);
        EXPECT_EQ(positions, (std::vector<double>{0, 60, 60}));
    }
    {
        // A group 100 s after the first of two shots 400 s apart.
        std::vector<double> groups{Date::FromUnixSeconds(t0 + 100).TotalSeconds()};
        const auto positions = CaptureTimeClustering::AnalyzeImageDates({Shot(t0), Shot(t0 + 400)}, groups);
        ASSERT_EQ(positions.size(), 2u);
        EXPECT_EQ(positions[0], 0);
        EXPECT_NEAR(positions[1], 10 + std::sqrt(300.0), 1e-9);
        EXPECT_EQ(groups, (std::vector<double>{10}));
    }
    {
        // A group at the very time of a shot goes first.
        std::vector<double> groups{Date::FromUnixSeconds(t0 + 900).TotalSeconds()};
        const auto positions = CaptureTimeClustering::AnalyzeImageDates({Shot(t0), Shot(t0 + 900)}, groups);
        EXPECT_EQ(positions, (std::vector<double>{0, 30}));
        EXPECT_EQ(groups, (std::vector<double>{30}));
    }
    {
        std::vector<double> groups;
        EXPECT_TRUE(CaptureTimeClustering::AnalyzeImageDates({}, groups).empty());
    }
}

TEST_F(CaptureTimeClusteringTest, ItemsWithoutAUsableTimeArePlacedAndThePositionsKeepAscending) {
    const auto t0 = kNewYear2026;
    struct Case {
        const char* name;
        Images images;
        std::vector<double> groups;
        std::vector<double> positions;
        std::vector<double> groupPositions;
    };
    const double g = Date::FromUnixSeconds(t0 + 3600).TotalSeconds();
    const Case cases[] = {
        // Pre-1904 shots stand first at 0, and so does the first dated one.
        {"before 1904",
         {Shot(kBefore1904), Shot(kBefore1904), Shot(t0), Shot(t0 + 100)},
         {},
         {0, 0, 0, 10},
         {}},
        // Undated shots come last, one mean step after the last dated item.
        {"undated",
         {Shot(t0), Shot(t0 + 400), Shot(std::nullopt), Shot(std::nullopt)},
         {},
         {0, 20, 30, 30},
         {}},
        // Groups are placed before undated shots.
        {"undated after group", {Shot(t0), Shot(std::nullopt)}, {g}, {0, 90}, {60}},
        // A group with no dated image is placed and the walk ends, with or without images.
        {"undated group", {Shot(t0), Shot(t0 + 100)}, {-1}, {0, 10}, {0}},
        {"undated group alone", {}, {-1, -1}, {}, {0, 0}},
        {"only undated", {Shot(std::nullopt)}, {}, {0}, {}},
        // A step back in time counts as none rather than the root of a negative number.
        {"out of order", {Shot(t0 + 400), Shot(t0), Shot(t0 + 500)}, {}, {0, 0, std::sqrt(500.0)}, {}},
    };
    for (const auto& c : cases) {
        auto groups = c.groups;
        const auto positions = CaptureTimeClustering::AnalyzeImageDates(c.images, groups);
        EXPECT_EQ(positions, c.positions) << c.name;
        EXPECT_EQ(groups, c.groupPositions) << c.name;
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << c.name;
    }
}

TEST_F(CaptureTimeClusteringTest, GroupsOfTwoOrMoreAndPanoramasAreKeptInTimeOrder) {
    const auto t0 = kNewYear2026;
    const auto a = Shot(t0 + 50), b = Shot(t0 + 10), lone = Shot(t0 + 20), panorama = Shot(t0 + 5000);
    const auto late1 = Shot(t0 + 900), late2 = Shot(t0 + 1100), undated = Shot(std::nullopt);
    Tag(*panorama, Extensions::ManagedKeyword::Panorama);
    const auto lateGroup = Group({late1, late2});
    Group({lone});
    const auto panoramaGroup = Group({panorama});
    Group({});
    Images images{undated, a, late1, lone, panorama, b, late2};

    std::vector<std::int32_t> ids;
    std::vector<double> times;
    const auto groups =
        CaptureTimeClustering::AnalyzeGroups(ImageGroupManager::Instance(), images, ids, times);

    EXPECT_EQ(images, (Images{b, lone, a, undated}));
    EXPECT_FALSE(undated->CaptureDate().has_value());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{lateGroup, panoramaGroup}));
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0], Date::FromUnixSeconds(t0 + 1000).TotalSeconds());
    EXPECT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups.at(CaptureTimeClustering::kUngrouped), (Images{b, lone, a, undated}));
    EXPECT_EQ(groups.at(lateGroup), (Images{late1, late2}));
}

TEST_F(CaptureTimeClusteringTest, UnreadableGroupsLeaveEveryImageUngrouped) {
    ImageGroupManager::ResetInstance();
    const auto first = Shot(kNewYear2026 + 60), second = Shot(kNewYear2026);
    Images images{first, second};
    std::vector<std::int32_t> ids;
    std::vector<double> times;
    const auto groups =
        CaptureTimeClustering::AnalyzeGroups(ImageGroupManager::Instance(), images, ids, times);
    EXPECT_EQ(images, (Images{second, first}));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(groups.at(CaptureTimeClustering::kUngrouped).size(), 2u);
}

} // namespace
