// What a grid holds of the pictures it drew: the fitted thumbnails of a few screenfuls about its
// view however far it was scrolled, and none once it is closed.
#include "ThumbnailGridFixture.h"

#include "core/events/EventId.h"
#include "core/events/EventObject.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ThumbnailFits.h"
#include "model/project/DecodedThumbnails.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <chrono>
#include <string>

using namespace gridfixture;

namespace {

class ThumbnailGridMemory : public GridTest, public ::testing::WithParamInterface<GridKind> {
protected:
    // Photographs (or assets) with thumbnails held in memory, as many as a long shoot's rows.
    static ImageList ManyImages(GridKind kind, int count) {
        ImageList images;
        for (int i = 0; i < count; ++i) {
            const auto name = "IMG_" + std::to_string(1000 + i);
            auto image = kind == GridKind::Images ? MakeImage(name, 1000 + i) : MakeAsset(name);
            image->SetThumb(platform::Picture::Create(30, 20));
            images.push_back(std::move(image));
        }
        return images;
    }
    // A frame as the window draws it, once the fits the frame left to the workers have come back.
    static void Frame(ThumbnailGridControl& grid) {
        const auto paint = [&] {
            testsupport::RecordingGraphicsContext g;
            g.width = grid.Width();
            g.height = grid.Height();
            grid.PrepareToPaint();
            grid.Paint({g, {}, 0, {}, {}});
        };
        paint();
        ASSERT_TRUE(platform::RunEventsUntil(
            [] { return ThumbnailFits::Shared().Pending() == 0 && platform::RunPostedWork() == 0; },
            std::chrono::seconds(20)));
        paint();
    }
    static std::size_t CellsWithThumbs(const ThumbnailGridControl& grid) {
        const auto cells = grid.GetImageContainers();
        return static_cast<std::size_t>(std::count_if(
            cells.begin(), cells.end(), [](const auto& cell) { return cell->Thumb() != nullptr; }));
    }
};

TEST_P(ThumbnailGridMemory, AGridScrolledFarHoldsTheThumbnailsOfAFewScreenfulsAndNoneOnceClosed) {
    const auto grid = MakeGridOf(GetParam(), ManyImages(GetParam(), 400));
    Frame(*grid);
    std::size_t shown = grid->ShownCells().size();
    ASSERT_GT(shown, 4u);
    auto& bar = *grid->Scrollbar();
    ASSERT_GT(bar.Maximum(), 20 * grid->Height()) << "not a long grid";
    std::size_t most = 0;
    for (int value = 0; value <= bar.Maximum(); value += grid->Height() / 2) {
        bar.SetValue(value);
        Frame(*grid);
        if (HasFatalFailure())
            return;
        most = std::max(most, CellsWithThumbs(*grid));
        shown = std::max(shown, grid->ShownCells().size()); // rows cut by the edges count too
    }
    const auto inView = grid->ShownCells();
    EXPECT_TRUE(std::all_of(inView.begin(), inView.end(), [](const auto& cell) { return cell->Thumb(); }))
        << "a cell in view shows no thumbnail";
    EXPECT_LE(most, HeldThumbs::kScreenfulsKept * shown)
        << "of " << grid->Images().size() << " cells scrolled past, " << most << " keep their thumbnails";

    // Scrolled back over a row it let go of, the cells in view fit theirs again.
    bar.SetValue(0);
    Frame(*grid);
    const auto top = grid->ShownCells();
    EXPECT_TRUE(std::all_of(top.begin(), top.end(), [](const auto& cell) { return cell->Thumb(); }));

    grid->Close();
    EXPECT_EQ(CellsWithThumbs(*grid), 0u) << "a closed grid keeps its thumbnails";
    EXPECT_EQ(grid->ThumbsHeld(), 0u);
}

// Of a shoot's stored thumbnails, decoded as cells come into view, the shared cache keeps no more
// than the cells that keep their fitted thumbnails: a cell let go of lets go of its decoded
// picture and of its controls, and a scroll through thousands leaves no decoded picture for every
// cell it passed.
TEST_F(ThumbnailGridMemory, ACellLetGoOfLetsGoOfItsDecodedThumbnailAndItsControls) {
    ImageList images;
    const auto stored = std::make_shared<const platform::SqlBlob>(
        platform::Picture::Create(60, 40, 32)->Encode(platform::Picture::FileFormat::JPEG, 90));
    for (int i = 0; i < 400; ++i) {
        images.push_back(MakeImage("IMG_" + std::to_string(1000 + i), 1000 + i));
        images.back()->SetStoredThumb(stored);
    }
    const auto grid = MakeGridOf(GridKind::Images, images);
    Frame(*grid);
    std::size_t shown = grid->ShownCells().size();
    auto& bar = *grid->Scrollbar();
    std::size_t mostDecoded = 0;
    for (int value = 0; value <= bar.Maximum(); value += grid->Height() / 2) {
        bar.SetValue(value);
        Frame(*grid);
        if (HasFatalFailure())
            return;
        mostDecoded = std::max(mostDecoded, DecodedThumbnails::Shared().Count());
        shown = std::max(shown, grid->ShownCells().size());
    }
    EXPECT_LE(mostDecoded, HeldThumbs::kScreenfulsKept * shown + shown)
        << "decoded thumbnails of the cells scrolled past stay";
    const auto cells = grid->GetImageContainers();
    const auto withControls =
        std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return !cell->Children().empty(); });
    EXPECT_LE(static_cast<std::size_t>(withControls), HeldThumbs::kScreenfulsKept * shown)
        << "the cells scrolled past keep their controls";
    ASSERT_TRUE(platform::RunEventsUntil(
        [] { return DecodedThumbnails::Shared().Pending() == 0 && platform::RunPostedWork() == 0; },
        std::chrono::seconds(20)));
    Frame(*grid);
    const auto inView = grid->ShownCells();
    EXPECT_TRUE(std::all_of(inView.begin(), inView.end(), [](const auto& cell) { return cell->Thumb(); }));
}

// A registration on the program's bus for every cell a scroll brings into view would stay after
// the cell, scattered among what the program keeps: a browser closed after a scroll through
// thousands of photographs could not give their memory back. The grid listens for its cells, and
// they still follow the view menu's file names.
TEST_P(ThumbnailGridMemory, AGridScrolledThroughListensOnTheBusAsOftenAsAGridJustMade) {
    const auto justMade = [&] {
        const auto grid = MakeGridOf(GetParam(), ManyImages(GetParam(), 8));
        Frame(*grid);
        return bus.ListenerCount(EventIds::kFileNamesToggled).value_or(0);
    }();
    const auto grid = MakeGridOf(GetParam(), ManyImages(GetParam(), 400));
    auto& bar = *grid->Scrollbar();
    for (int value = 0; value <= bar.Maximum(); value += grid->Height() / 2) {
        bar.SetValue(value);
        Frame(*grid);
        if (HasFatalFailure())
            return;
    }
    EXPECT_LE(bus.ListenerCount(EventIds::kFileNamesToggled).value_or(0), justMade + 1)
        << "the cells scrolled past registered on the bus";

    if (GetParam() != GridKind::Images)
        return;
    settings.SetPreference("ViewFileNames", true);
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kFileNamesToggled));
    const auto cells = grid->GetImageContainers();
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](const auto& cell) {
        const auto thumbnail = std::dynamic_pointer_cast<GridThumbnailDataTemplate>(cell);
        return thumbnail && thumbnail->ShowFileNames();
    })) << "a cell shown earlier missed the setting";
}

INSTANTIATE_TEST_SUITE_P(BothGrids, ThumbnailGridMemory,
                         ::testing::Values(GridKind::Images, GridKind::Assets), GridKindName);

} // namespace
