#include "ThumbnailGridFixture.h"

#include "images/grid/ThumbnailFits.h"
#include "model/project/DecodedThumbnails.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "support/PaintLoop.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <functional>

using namespace gridfixture;

namespace {

class ImageGridScrolling : public GridTest {
protected:
    // 20 images in 5 rows of 4 cells 188 high, 208 apart, from 40: the content ends at 1060.
    std::shared_ptr<ImageGridControl> TallGrid(int height = 600) {
        images = MakeImages(20);
        return MakeGrid(images, 1000, height);
    }
    // The cells of the images that have their thumbnail fitted.
    std::ptrdiff_t Fitted(const ImageGridControl& grid) const {
        return std::count_if(images.begin(), images.end(), [&](const auto& image) {
            return grid.ImageContainers().at(image.get())->Thumb() != nullptr;
        });
    }
    // The whole grid painted once, as a frame of the window paints it: prepared, then painted.
    static void PaintWhole(ImageGridControl& grid) {
        testsupport::RecordingGraphicsContext g;
        g.width = grid.Width();
        g.height = grid.Height();
        grid.PrepareToPaint();
        grid.Paint({g, {}, 0, {}, {}});
    }
    ImageList images;
};

TEST_F(ImageGridScrolling, BringingACellIntoViewScrollsTheLeastThatShowsItsEdge) {
    const auto grid = TallGrid();
    ASSERT_EQ(grid->Scrollbar()->Maximum(), 1060 + 40 - 600);
    const auto& bar = *grid->Scrollbar();

    grid->ScrollToItem(Cell(*grid, 'a')); // fully shown
    EXPECT_EQ(bar.Value(), 0);
    grid->ScrollToItem(Cell(*grid, 'i')); // row 2 ends at 40 + 416 + 188 = 644
    EXPECT_EQ(bar.Value(), 44);
    EXPECT_EQ(Cell(*grid, 'i')->Bottom(), 600);
    grid->ScrollToItem(Cell(*grid, 'e')); // row 1 starts at 248 - 44: shown
    EXPECT_EQ(bar.Value(), 44);
    grid->ScrollToItem(Cell(*grid, 't'));
    EXPECT_EQ(bar.Value(), 460);
    grid->ScrollToItem(images[1]); // row 0 starts 420 above the page
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(Cell(*grid, 'b')->Top(), 0);
}

TEST_F(ImageGridScrolling, ACellTallerThanThePageShowsItsBottomEdge) {
    const auto grid = TallGrid(150);
    grid->ScrollToItem(Cell(*grid, 'a'));
    EXPECT_EQ(Cell(*grid, 'a')->Bottom(), 150);
    EXPECT_LT(Cell(*grid, 'a')->Top(), 0);
}

TEST_F(ImageGridScrolling, ScrollingToTheCurrentItemNeedsOne) {
    const auto grid = TallGrid();
    grid->ScrollToCurrentItem();
    EXPECT_EQ(grid->Scrollbar()->Value(), 0);
    grid->SetCurrentItem(Cell(*grid, 'q'), false);
    grid->Scrollbar()->SetValue(0);
    grid->ScrollToCurrentItem();
    EXPECT_EQ(Cell(*grid, 'q')->Bottom(), 600);
}

// A notch of the desktop's usual three lines scrolls about one row (rows 208 apart); a touchpad's
// fractions of a line scroll smoothly.
TEST_F(ImageGridScrolling, AWheelNotchScrollsAboutARowAndATouchpadSmoothly) {
    const auto grid = TallGrid();
    const WheelEvent notch{{500, 300}, 0, 1, 0, 3};
    EXPECT_TRUE(grid->MouseWheel(notch));
    EXPECT_EQ(grid->Scrollbar()->Value(), 207);
    EXPECT_EQ(Cell(*grid, 'a')->Top(), 40 - 207);
    EXPECT_TRUE(grid->MouseWheel({{500, 300}, 0, -9, 0, -27}));
    EXPECT_EQ(grid->Scrollbar()->Value(), 0);
    for (int stroke = 0; stroke < 10; ++stroke)
        grid->MouseWheel({{500, 300}, 0, 0, 0, 0.05});
    EXPECT_EQ(grid->Scrollbar()->Value(), 34) << "ten strokes of 3.45 pixels";

    // A strip scrolls sideways, a column a notch, under a vertical wheel; over its bar it leaves
    // the wheel alone.
    grid->Scrollbar()->SetValue(0);
    grid->LayoutMode = 2;
    grid->SetHeight(200);
    grid->Sort();
    EXPECT_TRUE(grid->MouseWheel({{500, 100}, 0, 1, 0, 3}));
    EXPECT_EQ(grid->Scrollbar()->Value(), 3 * grid->Scrollbar()->LineStep());
    EXPECT_NEAR(grid->Scrollbar()->Value(), Cell(*grid, 'b')->Left() - Cell(*grid, 'a')->Left(), 3);
    EXPECT_FALSE(grid->MouseWheel({{500, 5}, 0, 1, 0, 3}));
    EXPECT_EQ(grid->Scrollbar()->Value(), 3 * grid->Scrollbar()->LineStep());
}

TEST_F(ImageGridScrolling, LinkIconsAreDrawnAtTheirPointsMovedByTheScroll) {
    auto images = MakeImages(20);
    for (const auto& image : images)
        image->SetThumb(platform::Picture::Create(4, 4));
    AddGroup({images[0], images[1]});
    const auto grid = MakeGrid(images);
    grid->Scrollbar()->SetValue(120);
    const auto links = [&grid] {
        testsupport::RecordingGraphicsContext g;
        g.width = grid->Width();
        g.height = grid->Height();
        grid->Paint({g, {}, 0, {}, {}});
        std::vector<std::pair<int, int>> drawn;
        for (const auto& clip : g.clips)
            for (const auto& draw : clip->draws)
                if (draw.texture && draw.destWidth == 20 && draw.destHeight == 10)
                    drawn.emplace_back(draw.destX, draw.destY);
        return drawn;
    };
    EXPECT_EQ(links(), (std::vector<std::pair<int, int>>{{228, 129 - 120}}));

    grid->LayoutMode = 2;
    grid->SetHeight(200);
    grid->Sort();
    grid->Scrollbar()->SetValue(30);
    EXPECT_EQ(links(), (std::vector<std::pair<int, int>>{{180 - 30, 95}}));
}

// A scroll that brings rows of decoded thumbnails into view, or a screenful decoded together, has
// a few of them fitted to their cells in the paint and the rest fitted on workers, each cell
// painting again with its own when it comes: no frame fits them all, and none waits for the
// next paint's budget. A fit that comes back for a picture the cell no longer shows is not taken.
TEST_F(ImageGridScrolling, APaintFitsAFewThumbnailsAndWorkersFitTheRestOfThoseShown) {
    images = MakeImages(40);
    for (const auto& image : images)
        image->SetThumb(platform::Picture::Create(30, 20));
    const auto grid = MakeGrid(images); // 12 cells in view: three rows of four meet the page
    const auto thumbOf = [&](const auto& image) { return grid->ImageContainers().at(image.get())->Thumb(); };
    // Those of the cells scrolled into view.
    const auto fitted = [&] { return Fitted(*grid) - 12; };
    const auto paint = [&] { PaintWhole(*grid); };
    paint(); // the list's first frame, which fits every thumbnail in view
    ASSERT_EQ(fitted(), 0);
    grid->Scrollbar()->SetValue(40 + 6 * 208); // rows 6 to 8 in view
    paint();
    ASSERT_EQ(fitted(), ImageGridControl::kFitsPerPaint);
    const auto shown = grid->ShownImages();
    const auto waiting = std::find_if(images.begin(), images.end(), [&](const auto& image) {
        return !thumbOf(image) && std::find(shown.begin(), shown.end(), image) != shown.end();
    });
    ASSERT_NE(waiting, images.end());
    // Given another thumbnail while its fit is on a worker.
    const auto red = platform::Picture::Create(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            red->SetPixel(x, y, 0xFF0000);
    (*waiting)->SetThumb(red);

    ASSERT_TRUE(platform::RunEventsUntil(
        [&] {
            return fitted() == 11 && ThumbnailFits::Shared().Pending() == 0 && platform::RunPostedWork() == 0;
        },
        std::chrono::seconds(20)))
        << fitted() << " fitted";
    const auto first = thumbOf(images.front());
    ASSERT_TRUE(first);
    for (const auto& image : grid->ShownImages()) {
        if (image == *waiting)
            continue;
        const auto thumb = thumbOf(image);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->Width(), first->Width());
        EXPECT_EQ(thumb->Height(), first->Height());
    }
    EXPECT_FALSE(thumbOf(*waiting)) << "the fit of the thumbnail it no longer shows was taken";
    paint();
    ASSERT_EQ(fitted(), 12);
    const auto taken = thumbOf(*waiting)->Picture();
    EXPECT_EQ(taken->Pixel(taken->Width() / 2, taken->Height() / 2) & 0xFFFFFF, 0xFF0000u);
    paint();
    EXPECT_EQ(fitted(), 12) << "cells out of view are left alone";
}

// A project's stored thumbnails, as the open leaves them: read, not decoded.
void GiveStoredThumbs(const ImageList& images, int width, int height) {
    const auto stored = std::make_shared<const platform::SqlBlob>(
        platform::Picture::Create(width, height, 32)->Encode(platform::Picture::FileFormat::JPEG, 90));
    for (const auto& image : images)
        image->SetStoredThumb(stored);
}

// A new list's first frame shows the thumbnails in view: they are decoded and fitted together as
// it is drawn, not left to arrive a frame or two later, and those out of view are left alone.
// Bytes that are no picture are let go of, their cell drawn without one.
TEST_F(ImageGridScrolling, ANewListsFirstPaintShowsTheStoredThumbnailsInView) {
    images = MakeImages(20);
    images[1]->SetStoredThumb(std::make_shared<const platform::SqlBlob>(platform::SqlBlob{'n', 'o'}));
    GiveStoredThumbs(images, 600, 400);
    const auto grid = MakeGrid(images); // 12 cells in view
    PaintWhole(*grid);
    const auto shown = grid->ShownImages();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(Fitted(*grid), 11) << "the first frame drew empty cells";
    for (const auto& image : shown)
        if (image != images[1])
            EXPECT_TRUE(grid->ImageContainers().at(image.get())->Thumb());
    EXPECT_FALSE(images[1]->StoredThumb()) << "bytes that are no picture were kept";
    EXPECT_EQ(DecodedThumbnails::Shared().Pending(), 0u) << "a cell in view asked for a decode of its own";
    EXPECT_EQ(ThumbnailFits::Shared().Pending(), 0u) << "a cell in view asked for a fit of its own";
    EXPECT_FALSE(images.back()->DecodedThumb()) << "a thumbnail out of view was decoded";

    // The list given again is a new list of cells: its first frame shows the decoded thumbnails
    // fitted, not a paint's budget of them.
    grid->SetImages(images);
    PaintWhole(*grid);
    EXPECT_EQ(Fitted(*grid), 11);
}

// Once a list has drawn its first screenful, no paint waits for a decode: a screenful of stored
// thumbnails scrolled into view is decoded on the workers, each fitted to its cell as its decode
// arrives, not left to a later paint's budget, so the paint after the decodes and the fits have
// come back shows every one of them.
TEST_F(ImageGridScrolling, StoredThumbnailsScrolledIntoViewShowFittedInThePaintAfterTheirDecodesArrive) {
    images = MakeImages(40);
    GiveStoredThumbs(images, 60, 40);
    const auto grid = MakeGrid(images);
    PaintWhole(*grid);
    ASSERT_EQ(Fitted(*grid), 12);
    grid->Scrollbar()->SetValue(40 + 6 * 208); // rows 6 to 8 in view
    PaintWhole(*grid);
    ASSERT_EQ(Fitted(*grid), 12) << "the paint after a scroll waits for no decode";
    const auto shown = grid->ShownImages();
    ASSERT_EQ(shown.size(), 12u);
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] {
            return std::all_of(shown.begin(), shown.end(),
                               [](const auto& image) { return image->DecodedThumb(); }) &&
                   ThumbnailFits::Shared().Pending() == 0 && platform::RunPostedWork() == 0;
        },
        std::chrono::seconds(20)));
    PaintWhole(*grid);
    EXPECT_EQ(Fitted(*grid), 24) << "more than a paint's budget of " << ImageGridControl::kFitsPerPaint;
}

// A stored thumbnail scrolled into view is fitted to its cell on the worker that decodes it: the
// cell shows it from the moment its decode arrives, with no fit of its own to wait for.
TEST_F(ImageGridScrolling, AStoredThumbnailArrivesFittedToItsCell) {
    images = MakeImages(40);
    GiveStoredThumbs(images, 600, 400);
    const auto grid = MakeGrid(images);
    PaintWhole(*grid);
    grid->Scrollbar()->SetValue(40 + 6 * 208);
    PaintWhole(*grid);
    const auto shown = grid->ShownImages();
    ASSERT_EQ(shown.size(), 12u);
    // Heard after the cells, which hear the change by its name first.
    const auto listener = std::make_shared<int>(0);
    std::vector<bool> fittedOnArrival;
    for (const auto& image : shown) {
        const auto* cell = grid->ImageContainers().at(image.get()).get();
        image->AddPropertySubscriber(
            PropertyChangeNotify::kEveryProperty,
            [&fittedOnArrival, cell](const std::string& name) {
                if (name == "Thumb")
                    fittedOnArrival.push_back(cell->Thumb() != nullptr);
            },
            listener);
    }
    ASSERT_TRUE(platform::RunEventsUntil([&] { return fittedOnArrival.size() == shown.size(); },
                                         std::chrono::seconds(20)));
    EXPECT_EQ(std::count(fittedOnArrival.begin(), fittedOnArrival.end(), true), 12);
    EXPECT_EQ(ThumbnailFits::Shared().Pending(), 0u) << "no cell asked for a fit of its own";
    PaintWhole(*grid);
    EXPECT_EQ(Fitted(*grid), 24);
}

} // namespace

// A grid of photographs at rest paints nothing and runs no timer once it has settled, also after
// it was scrolled.
TEST_F(ImageGridScrolling, AGridAtRestPaintsNothingAndRunsNoTimerOnceSettled) {
    testsupport::PaintLoop loop(1000, 600);
    images = MakeImages(20);
    for (const auto& image : images)
        image->SetThumb(platform::Picture::Create(30, 20));
    const auto grid = MakeGrid(images);
    loop.Root().AddChild(grid);
    loop.Advance(1000);
    ASSERT_GT(loop.Paints(), 0) << "the grid never showed";

    for (const int scroll : {0, 300}) {
        SCOPED_TRACE(scroll);
        grid->Scrollbar()->SetValue(scroll);
        loop.Advance(500);
        // Settled once the fits its paints left to the workers have come back and been drawn.
        ASSERT_TRUE(platform::RunEventsUntil([] { return ThumbnailFits::Shared().Pending() == 0; },
                                             std::chrono::seconds(20)));
        loop.Advance(500);
        loop.ResetCounts();
        loop.Advance(3000);
        EXPECT_EQ(loop.Paints(), 0);
        EXPECT_EQ(loop.TimerRuns(), 0) << loop.TimerRunsByTimer();
    }
}

namespace {

// 400 photographs, each with its thumbnail, in the grid of 1000 x 600: 100 rows of four, 208
// apart from 40, of which three meet the page.
class ImageGridLongList : public ImageGridScrolling {
protected:
    std::shared_ptr<ImageGridControl> LongGrid(SortField field = SortField::Date) {
        images.clear();
        for (int i = 0; i < kPhotos; ++i) {
            auto image = MakeImage("IMG_" + std::to_string(1000 + i) + ".jpg", 1000 + i);
            image->SetThumb(platform::Picture::Create(30, 20));
            images.push_back(std::move(image));
        }
        return MakeGrid(images, 1000, 600, field);
    }
    // Painted frame after frame, the fits coming back in between, until every cell in view shows
    // its thumbnail.
    static bool PaintUntilTheViewIsDrawn(ImageGridControl& grid) {
        return platform::RunEventsUntil(
            [&] {
                PaintWhole(grid);
                const auto shown = grid.ShownCells();
                return !shown.empty() && std::all_of(shown.begin(), shown.end(),
                                                     [](const auto& cell) { return cell->Thumb(); });
            },
            std::chrono::seconds(20));
    }
    static constexpr int kPhotos = 400;
    // The bar's reach over every row: the last ends at 40 + 99 * 208 + 188, with 40 below it.
    static constexpr int kWholeReach = 40 + 99 * 208 + 188 + 40 - 600;
};

} // namespace

// A project of thousands of photographs shows its first screenful without waiting for a cell of
// every one: the layout makes the cells down to a page past the view, and the bar reaches as far
// as every cell would; the rest are made, each where the whole layout puts it, after the paint
// that has drawn every thumbnail in view.
TEST_F(ImageGridLongList, TheViewsCellsComeFirstAndTheRestAfterTheViewHasDrawn) {
    const auto grid = LongGrid();
    // The rows starting above 1200, twice the page: 40 to 1080, six of them.
    EXPECT_EQ(grid->CellsMade(), 24u);
    EXPECT_EQ(grid->Scrollbar()->Maximum(), kWholeReach);
    ASSERT_TRUE(PaintUntilTheViewIsDrawn(*grid));
    EXPECT_LT(grid->CellsMade(), static_cast<std::size_t>(kPhotos)) << "made inside the paint";
    platform::RunPostedWork();
    ASSERT_EQ(grid->CellsMade(), static_cast<std::size_t>(kPhotos));
    EXPECT_EQ(grid->ScrollPanel()->Children().size(), static_cast<std::size_t>(kPhotos));
    EXPECT_EQ(grid->Scrollbar()->Maximum(), kWholeReach);
    const auto& last = grid->ImageContainers().at(images.back().get());
    EXPECT_EQ(last->Top(), 40 + 99 * 208);
    EXPECT_EQ(last->Left(), 40 + 3 * 208);
    EXPECT_EQ(last->Y(), 99);
}

// A photograph in view whose stored thumbnail is no picture shows none, and holds back none of
// the other cells: they are made after the first paint all the same.
TEST_F(ImageGridLongList, APhotographInViewWithNoThumbnailToShowHoldsBackNoCell) {
    images.clear();
    for (int i = 0; i < kPhotos; ++i)
        images.push_back(MakeImage("IMG_" + std::to_string(1000 + i) + ".jpg", 1000 + i));
    images[1]->SetStoredThumb(std::make_shared<const platform::SqlBlob>(platform::SqlBlob{'n', 'o'}));
    GiveStoredThumbs(images, 60, 40);
    const auto grid = MakeGrid(images, 1000, 600);
    PaintWhole(*grid);
    // Neither looks at the cells past the view, which would make them.
    const auto shown = grid->ShownCells();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const auto& cell) { return cell->Thumb(); }), 11);
    platform::RunPostedWork();
    EXPECT_EQ(grid->CellsMade(), static_cast<std::size_t>(kPhotos));
}

// A film strip leaves the cells past its view for later too, and its bar reaches along every
// photograph from the start.
TEST_F(ImageGridLongList, AStripsBarReachesAlongEveryPhotographBeforeTheirCellsAreMade) {
    const auto grid = LongGrid();
    grid->LayoutMode = 2;
    grid->SetHeight(200);
    ASSERT_LT(grid->CellsMade(), 40u);
    const int reach = grid->Scrollbar()->Maximum();
    ASSERT_EQ(grid->ScrollPanel()->Children().size(), static_cast<std::size_t>(kPhotos));
    EXPECT_EQ(grid->Scrollbar()->Maximum(), reach);
}

// Whatever needs a cell past the view finds every cell made, in both orders: the selection, the
// keys, a scroll, the grid's lists of cells.
TEST_F(ImageGridLongList, WhatNeedsTheCellsPastTheViewFindsThemAllMade) {
    struct Case {
        const char* what;
        std::function<bool(ImageGridControl&, const ImageList&)> act;
    };
    const std::vector<Case> cases = {
        {"select all",
         [](ImageGridControl& grid, const ImageList&) {
             grid.SelectAll();
             return grid.SelectedItems().size() == static_cast<std::size_t>(kPhotos);
         }},
        {"the last photograph made current",
         [](ImageGridControl& grid, const ImageList& all) {
             grid.SetCurrentItem(all.back(), false);
             return grid.CurrentItem() && grid.CurrentItem()->Image() == all.back() &&
                    grid.CurrentItem()->Bottom() == 600;
         }},
        {"a scroll to the middle",
         [](ImageGridControl& grid, const ImageList&) {
             grid.Scrollbar()->SetValue(50 * 208);
             const auto shown = grid.ShownCells();
             return !shown.empty() && shown.front()->Y() == 49;
         }},
        {"down the rows with the keys",
         [](ImageGridControl& grid, const ImageList&) {
             for (int i = 0; i < 20; ++i)
                 grid.MoveDown();
             return grid.CurrentItem() && grid.CurrentItem()->Y() == 19;
         }},
        {"the panel's cells",
         [](ImageGridControl& grid, const ImageList&) {
             return grid.ScrollPanel()->Children().size() == static_cast<std::size_t>(kPhotos);
         }},
        {"the row map",
         [](ImageGridControl& grid, const ImageList&) { return grid.ItemPositionMap().size() == 100u; }},
    };
    for (const auto field : {SortField::Date, SortField::Story})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (field == SortField::Story ? ", as a story" : ""));
            const auto grid = LongGrid(field);
            ASSERT_LT(grid->CellsMade(), static_cast<std::size_t>(kPhotos));
            EXPECT_TRUE(c.act(*grid, images));
            EXPECT_EQ(grid->CellsMade(), static_cast<std::size_t>(kPhotos));
        }
}
