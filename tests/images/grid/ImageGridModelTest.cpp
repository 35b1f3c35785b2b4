#include "ThumbnailGridFixture.h"

#include "core/events/EventId.h"
#include "core/events/EventObject.h"
#include "model/catalogue/ImageFilters.h"
#include "support/MemoryPreferences.h"

using namespace gridfixture;

namespace {

class ImageGridModel : public GridTest {};

// The images a, b, c, ... sorted by each field; equal keys keep their order.
TEST_F(ImageGridModel, SortsByEachFieldKeepingTheOrderOfEqualImages) {
    struct Case {
        SortField field;
        std::vector<std::int64_t> dates; // per image a, b, c, d; 0: no capture date
        std::vector<std::int32_t> ratings;
        std::vector<GlobalDefs::EnumReviewStatus> statuses;
        const char* expected;
    };
    using Status = GlobalDefs::EnumReviewStatus;
    const auto none = Status::NotReviewed;
    const std::vector<Case> cases = {
        {SortField::Date, {30, 20, 20, 10}, {0, 0, 0, 0}, {none, none, none, none}, "dbca"},
        {SortField::Date, {30, 0, 10, 0}, {0, 0, 0, 0}, {none, none, none, none}, "bdca"},
        {SortField::Rating, {10, 20, 30, 40}, {3, 5, 5, 3}, {none, none, none, none}, "bcad"},
        {SortField::Rating, {10, 30, 20, 40}, {3, 5, 5, 3}, {none, none, none, none}, "cbad"},
        {SortField::FavoriteStatus,
         {40, 30, 20, 10},
         {0, 0, 0, 0},
         {Status::NotFavorite, Status::Favorite, none, Status::Favorite},
         "dbca"},
        {SortField::Name, {40, 30, 20, 10}, {0, 0, 0, 0}, {none, none, none, none}, "abcd"},
    };
    for (const auto& c : cases) {
        ImageList images;
        for (std::size_t i = 0; i < 4; ++i) {
            auto image = MakeImage(std::string(1, static_cast<char>('a' + i)), c.dates[i], c.ratings[i]);
            if (c.dates[i] == 0)
                image->SetCaptureDate(std::nullopt);
            image->SetReviewStatus(c.statuses[i]);
            images.push_back(image);
        }
        const auto grid = MakeGrid(images, 1000, 600, c.field);
        EXPECT_EQ(Names(grid->FilteredImages()), c.expected) << static_cast<int>(c.field);
        EXPECT_EQ(Shown(*grid), c.expected);
        EXPECT_EQ(Names(grid->Images()), "abcd") << "the caller's array is never reordered";
    }
}

TEST_F(ImageGridModel, TheSortChosenLastInAnyGridIsStoredAndTakenByTheNextGrid) {
    // Nothing stored: the first grid sorts by date and stores it.
    auto grid = ImageGridControl::Create(settings, catalogue, MakeImages(3));
    EXPECT_EQ(grid->SortMode(), SortField::Date);
    EXPECT_EQ(StoredPreference().ToInt32(), 1);

    grid->Sort(SortField::Rating);
    EXPECT_EQ(StoredPreference().ToInt32(), 3);
    EXPECT_EQ(grid->StorySubsort(), SortField::Rating);
    grid->Sort(SortField::Story);
    EXPECT_EQ(StoredPreference().ToInt32(), 4);
    EXPECT_EQ(grid->StorySubsort(), SortField::Rating) << "story mode sorts within groups by the last field";

    // A grid made now starts in story order, by date within the groups.
    const auto next = ImageGridControl::Create(settings, catalogue, MakeImages(3));
    EXPECT_EQ(next->SortMode(), SortField::Story);
    EXPECT_EQ(next->StorySubsort(), SortField::Date);

    // Sorting by the field in effect stores nothing but still lays the cells out again.
    StorePreference(0);
    const auto before = next->ScrollPanel()->Children();
    next->Sort(SortField::Story);
    EXPECT_EQ(StoredPreference().ToInt32(), 0);
    EXPECT_EQ(next->ScrollPanel()->Children(), before);
}

// The sort and the groups come from what the grid's maker hands it, not from the installation's
// settings or the program's catalogue.
TEST_F(ImageGridModel, AGridSortsByTheSettingsAndGroupsByTheCatalogueItIsGiven) {
    testsupport::MemoryPreferences own;
    own.values[ImageGridControl::kSortModeSettingsKey] = Variant(std::int32_t(4));
    const auto images = MakeImages(3);
    AddGroup({images[0], images[2]});
    const auto grid = ImageGridControl::Create(own, catalogue, images);
    EXPECT_EQ(grid->SortMode(), SortField::Story);
    EXPECT_EQ(Names(grid->GroupMap().ByIndex.at(0)), "ac");
    EXPECT_EQ(Names(grid->GroupMap().ByIndex.at(-1)), "b");

    EXPECT_TRUE(own.writes.empty()) << "the mode the settings hold is not written back";

    grid->Sort(SortField::Rating);
    EXPECT_EQ(own.values.at(ImageGridControl::kSortModeSettingsKey).ToInt32(), 3);
    EXPECT_EQ(own.writes, (std::vector<std::string>{ImageGridControl::kSortModeSettingsKey}));
    EXPECT_TRUE(StoredPreference().IsNil()) << "the application database is left alone";
}

TEST_F(ImageGridModel, AFilterHidesCellsWithoutLosingThemAndWideningShowsTheSameCells) {
    auto images = MakeImages(4);
    const auto grid = MakeGrid(images);
    const auto cellOfB = CellOf(*grid, images[1]);

    auto hideAll = std::make_shared<ImageFilterSet>();
    auto filter =
        std::make_shared<ImageFilter>([](const Image&, const Variant&) { return false; }, Variant());
    hideAll->SetFilters({filter});
    grid->SetImageFilter(hideAll);
    EXPECT_TRUE(grid->FilteredImages().empty());
    EXPECT_TRUE(grid->ScrollPanel()->Children().empty());
    EXPECT_EQ(grid->ImageContainers().size(), 4u);

    grid->SetImageFilter(nullptr); // every image passes again
    EXPECT_EQ(Shown(*grid), "abcd");
    EXPECT_EQ(CellOf(*grid, images[1]), cellOfB);
}

// Clearing the filter of a grid that has none (every well as a project opens) leaves the grid as
// it is: nothing is filtered, sorted or laid out again. A filter set and cleared shows every
// image again, sorted anew.
TEST_F(ImageGridModel, ClearingAFilterWhereNoneIsSetLaysNothingOutAgain) {
    auto images = MakeImages(3);
    const auto grid = MakeGrid(images, 1000, 600, SortField::Name);
    ASSERT_EQ(Shown(*grid), "abc");
    images[0]->SetFileName("z"); // a name the grid has not sorted by yet
    grid->SetImageFilter(nullptr);
    EXPECT_EQ(Shown(*grid), "zbc") << "the grid was sorted and laid out again";

    auto onlyZ = std::make_shared<ImageFilterSet>();
    onlyZ->SetFilters({std::make_shared<ImageFilter>(
        [](const Image& image, const Variant&) { return image.FileName() == "z"; }, Variant())});
    grid->SetImageFilter(onlyZ);
    EXPECT_EQ(Shown(*grid), "z");
    grid->SetImageFilter(nullptr);
    EXPECT_EQ(Shown(*grid), "bcz");
}

TEST_F(ImageGridModel, SetImagesMakesNewCellsAndCarriesTheSelectionOverToThem) {
    auto images = MakeImages(4);
    const auto grid = MakeGrid(images);
    SelectionLog log;
    log.Attach(*grid);
    Click(Cell(*grid, 'b'));
    Click(Cell(*grid, 'd'), Command());
    const auto oldB = Cell(*grid, 'b');
    ASSERT_EQ(log.reports.back(), "bd");

    // The same images again: new cells, the same selection, current item and anchor.
    grid->SetImages(images);
    EXPECT_NE(Cell(*grid, 'b'), oldB);
    EXPECT_FALSE(oldB->Selected());
    EXPECT_EQ(Names(grid->SelectedItems()), "bd");
    EXPECT_TRUE(Cell(*grid, 'b')->Selected());
    EXPECT_EQ(grid->CurrentItem(), Cell(*grid, 'd'));
    EXPECT_TRUE(Cell(*grid, 'd')->IsCurrentItem());
    EXPECT_EQ(log.reports.back(), "bd");
    EXPECT_EQ(log.reports.size(), 3u);

    // A list without them: nothing is left selected or current, and the owner hears it.
    grid->SetImages({images[0], images[2]});
    EXPECT_TRUE(grid->SelectedItems().empty());
    EXPECT_EQ(grid->CurrentItem(), nullptr);
    EXPECT_EQ(grid->LastSelected(), nullptr);
    EXPECT_EQ(log.reports.back(), "");
}

TEST_F(ImageGridModel, GroupIdsTheManagerDoesNotKnowAreIgnoredAndNeverWrittenAway) {
    auto images = MakeImages(3);
    AddGroup({images[0], images[2]});
    const Guid unknown;
    images[1]->SetGroups({unknown});
    const auto grid = MakeGrid(images);
    // b is shown as ungrouped, in its own place, and keeps its id.
    EXPECT_EQ(Shown(*grid), "acb");
    EXPECT_EQ(images[1]->Groups(), std::vector<Guid>{unknown});
    grid->Sort(SortField::Story);
    EXPECT_EQ(Shown(*grid), "acb");
    EXPECT_EQ(images[1]->Groups(), std::vector<Guid>{unknown});
}

TEST_F(ImageGridModel, ImageGroupChangesResortAndFlagChangesOnlyRepaint) {
    auto images = MakeImages(4);
    const auto grid = MakeGrid(images);
    const auto before = grid->ScrollPanel()->Children();
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kImageFlagsChanged));
    EXPECT_EQ(grid->ScrollPanel()->Children(), before);

    AddGroup({images[0], images[3]});
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kImageGroupsChanged));
    EXPECT_EQ(Shown(*grid), "adbc");
}

TEST_F(ImageGridModel, RemovingImagesFromTheirGroupsReportsEachImage) {
    auto images = MakeImages(3);
    const auto grid = MakeGrid(images);
    std::vector<std::shared_ptr<Image>> reported;
    grid->ImagePropertyChanged().Add(
        [&](ThumbnailGridControl&, const std::shared_ptr<Image>& image) { reported.push_back(image); });
    for (const auto& image : images)
        AsThumb(CellOf(*grid, image))->GroupStatusChanged().Raise(*AsThumb(CellOf(*grid, image)));
    EXPECT_EQ(reported, images);
    AsThumb(CellOf(*grid, images[1]))->PropertyChanged().Raise(*AsThumb(CellOf(*grid, images[1])));
    EXPECT_EQ(reported.back(), images[1]);
}

TEST_F(ImageGridModel, ThumbnailSizeStaysWithinItsLimits) {
    const auto grid = MakeGrid({});
    const std::vector<std::pair<double, double>> cases = {{50, 120}, {1000, 600}, {300, 300}};
    for (const auto& [set, expected] : cases) {
        grid->SetThumbnailSize(set);
        EXPECT_EQ(grid->ThumbnailSize(), expected);
    }
    grid->MinThumbnailSize = 700;
    grid->SetThumbnailSize(50);
    EXPECT_EQ(grid->ThumbnailSize(), 600) << "the upper limit wins";
}

TEST_F(ImageGridModel, AnEmptyGridShowsNothing) {
    const auto grid = MakeGrid({});
    EXPECT_TRUE(grid->FilteredImages().empty());
    EXPECT_TRUE(grid->ImageContainers().empty());
    EXPECT_TRUE(grid->ScrollPanel()->Children().empty());
    EXPECT_TRUE(grid->GetImageContainers().empty());
}

} // namespace
