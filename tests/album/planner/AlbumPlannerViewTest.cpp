// The album planner: one tile per album page plus the empty tile, their labels and alignment,
// synchronisation with the album by identity, reordering by drag, deletion, new spreads from the
// empty tile, the layout picker opened from a tile, and the album-size error.
#include "AlbumPlannerFixture.h"

#include "support/PaintLoop.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventId.h"
#include "model/page/ImageFrame.h"
#include "persistence/engine/PersistenceManager.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"

#include <set>

using namespace plannerfixtures;

namespace {

using Types = std::vector<std::string>;
constexpr auto kCover = AlbumPage::kTypeCover;

// Drags the tile by its handle by (dx, dy) and lets go.
void Drag(AlbumPlannerPage& tile, int dx, int dy) {
    MiniMenuDragHandle handle(32, 32);
    tile.HandleDragged(handle, dx, dy);
    tile.HandleReleased(handle);
}

} // namespace

TEST_F(AlbumPlannerTest, AnAlbumOfTenSpreadsShowsItsGridOfTilesWithTheEmptyTileLast) {
    ShowSpreads(10);
    ASSERT_EQ(planner->Pages().size(), 11u);
    EXPECT_EQ(Labels().front(), "Pages 1-2");
    EXPECT_EQ(Labels().at(9), "Pages 19-20");
    EXPECT_EQ(Labels().back(), "");
    EXPECT_TRUE(planner->Pages().back()->IsEmpty());
    // Three columns of 383 x 191 (the spread is twice as wide as high), 50 pixels apart.
    EXPECT_EQ(Tile(0)->Bounds(), (platform::Rect{50, 50, 383, 191}));
    EXPECT_EQ(Tile(4)->Bounds(), (platform::Rect{483, 291, 383, 191}));
    EXPECT_TRUE(planner->Scrollbar()->Visible());

    // Tall enough to show all four rows: every spread draws its rendered picture, the empty tile
    // its add-images icon.
    planner->SetHeight(1100);
    testsupport::RecordingGraphicsContext g;
    PaintTree(*planner, g);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& thumbnail = album->Pages[i]->Thumbnail();
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->Height(), Tile(i)->Canvas()->Height());
        EXPECT_EQ(TimesDrawn(g, thumbnail.get()), 1);
    }
    EXPECT_EQ(TimesDrawn(g, GenericPlannerPage::AddPictureIconTex().get()), 1);
    EXPECT_EQ(Tile(10)->ToolTip(), AlbumPlannerPage::kEmptyPageToolTip);

    // A second paint draws the cached pictures without rendering the pages again.
    const auto first = album->Pages[0]->Thumbnail();
    testsupport::RecordingGraphicsContext again;
    PaintTree(*planner, again);
    EXPECT_EQ(album->Pages[0]->Thumbnail(), first);
}

TEST_F(AlbumPlannerTest, CoverAndSinglePagesAreLabelledAndTheClosingSingleStaysLast) {
    ShowAlbum({kCover, kSingle, kSpread, kSpread, kSingle});
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Cover", "Page 1", "Pages 2-3", "Pages 4-5", "", "Page 6"}));
    EXPECT_TRUE(Tile(4)->IsEmpty());
    EXPECT_TRUE(Tile(0)->RightAlignSingles());
    EXPECT_TRUE(Tile(1)->RightAlignSingles());
    EXPECT_FALSE(Tile(2)->RightAlignSingles());
    EXPECT_FALSE(Tile(5)->RightAlignSingles());

    // Without pages only the empty tile; a cover alone, then the empty tile.
    ShowAlbum({});
    EXPECT_EQ(Labels(), (std::vector<std::string>{""}));
    ShowAlbum({kCover});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cover", ""}));
}

TEST_F(AlbumPlannerTest, TilesAreRebuiltOnlyWhenTheyNoLongerShowTheAlbumsPagesOrWhenForced) {
    ShowSpreads(3);
    const auto first = Tile(0);
    planner->SyncToProject(false);
    EXPECT_EQ(Tile(0), first);

    // A page replaced by an equal one is another page.
    album->Pages[1] = album->Pages[1]->CopyPage();
    planner->SyncToProject(false);
    EXPECT_NE(Tile(0), first);
    EXPECT_EQ(Tile(1)->Content(), album->Pages[1]);

    const auto second = Tile(0);
    planner->SyncToProject(true);
    EXPECT_NE(Tile(0), second);

    // An album that ends with a single page is rebuilt every time: its empty tile stands where
    // the last page's index is.
    ShowAlbum({kSpread, kSingle});
    const auto spreadTile = Tile(0);
    planner->SyncToProject(false);
    EXPECT_NE(Tile(0), spreadTile);
}

TEST_F(AlbumPlannerTest, DraggingASpreadOverAnotherMovesItsPageInTheAlbumAndRenumbers) {
    ShowAlbum({kCover, kSpread, kSpread, kSpread});
    const auto moved = album->Pages[1];
    const auto target = Tile(3);
    // Tile 1 at (483, 50), tile 3 at (50, 291): move the first spread's centre onto the third.
    Drag(*Tile(1), target->Left() - Tile(1)->Left(), target->Top() - Tile(1)->Top());
    ASSERT_EQ(album->Pages.size(), 4u);
    EXPECT_EQ(album->Pages[3], moved);
    EXPECT_EQ(TilePages(),
              (std::vector<CanvasContent*>{album->Pages[0].get(), album->Pages[1].get(),
                                           album->Pages[2].get(), album->Pages[3].get(), nullptr}));
    EXPECT_EQ(moved->PageIndex(), 3);
    EXPECT_EQ(album->Pages[1]->PageIndex(), 1);
    EXPECT_EQ(Labels().at(3), "Pages 5-6");
}

TEST_F(AlbumPlannerTest, ASpreadDraggedOverTheCoverASingleOrTheEmptyTileStaysWhereItIs) {
    ShowAlbum({kCover, kSingle, kSpread, kSpread, kSingle});
    const auto pages = album->Pages;
    for (const std::size_t over : {0u, 1u, 4u, 5u}) {
        SCOPED_TRACE(over);
        const auto spread = Tile(2);
        Drag(*spread, Tile(over)->Left() - spread->Left(), Tile(over)->Top() - spread->Top());
        EXPECT_EQ(album->Pages, pages);
        EXPECT_EQ(Tile(2), spread);
    }
}

TEST_F(AlbumPlannerTest, DeletingASpreadRemovesItsPageAndTileAndTellsTheProgramOnce) {
    ShowAlbum({kCover, kSpread, kSpread, kSpread});
    int imageEvents = 0;
    auto listener = std::make_shared<int>();
    bus.AddEventListener(EventListener(
                             EventIds::kImageRefsChanged,
                             [&](const std::shared_ptr<EventObject>&) { ++imageEvents; }, listener),
                         false);
    planner->SetSelectedPageIndex(2);
    const auto kept = album->Pages[3];
    const auto deleted = album->Pages[2]->Id();
    renumbered = 0;
    planner->DeletePage(*Tile(2));
    EXPECT_EQ(album->Pages.size(), 3u);
    EXPECT_EQ(album->Pages[2], kept);
    EXPECT_EQ(kept->PageIndex(), 2);
    EXPECT_EQ(planner->Pages().size(), 4u);
    EXPECT_EQ(planner->SelectedPageIndex(), -1);
    EXPECT_EQ(imageEvents, 1);
    EXPECT_EQ(renumbered, 2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cover", "Pages 1-2", "Pages 3-4", ""}));
    // One undo step, which gives the spread back in its place.
    EXPECT_EQ(History::SnapshotCount(), 1u);
    History::Undo();
    ASSERT_EQ(album->Pages.size(), 4u);
    EXPECT_EQ(album->Pages[2]->Id(), deleted);
}

TEST_F(AlbumPlannerTest, ImagesDroppedOnTheEmptyTileMakeANewSpreadInItsPlaceWithANewEmptyTileAfterIt) {
    ShowAlbum({kCover, kSpread, kSingle});
    const auto empty = Tile(2);
    ASSERT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(DropImagesOn(*empty, {Landscape(), Portrait()}));
    ASSERT_EQ(album->Pages.size(), 4u);
    const auto made = album->Pages[2];
    EXPECT_EQ(made, empty->Content());
    EXPECT_EQ(made->PageType(), kSpread);
    EXPECT_EQ(made->ProjectItemId(), album->Id());
    EXPECT_EQ(made->PageIndex(), 2);
    EXPECT_EQ(ImageIdsOn(*made).size(), 2u);
    EXPECT_TRUE(Tile(3)->IsEmpty());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cover", "Pages 1-2", "Pages 3-4", "", "Page 5"}));
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumPlannerTest, ADropOnTheEmptyTileWithoutImagesOrAFrameChangesNothing) {
    ShowSpreads(1);
    const auto empty = Tile(1);
    // A payload without images or frame, and a drag with no payload.
    EXPECT_FALSE(DropImagesOn(*empty, {}));
    DragPayload noFrame(DragPayload::Kind::ImageFrame, std::shared_ptr<ImageFrame>());
    EXPECT_FALSE(empty->DropObject(
        {Item(DragPayload::MarkerText(noFrame.What())), platform::DragAction::Copy, &noFrame}, {-1, -1}));
    EXPECT_FALSE(empty->DropObject({Item("Some text"), platform::DragAction::Copy}, {-1, -1}));
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(album->Pages.size(), 1u);
    EXPECT_EQ(planner->Pages().size(), 2u);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

TEST_F(AlbumPlannerTest, TheMenusOfSpreadsCoversAndSinglePages) {
    ShowAlbum({kCover, kSingle, kSpread});
    EXPECT_EQ(Tile(0)->Menu()->Children().size(), 3u);
    EXPECT_EQ(Tile(1)->Menu()->Children().size(), 3u);
    ASSERT_EQ(Tile(2)->Menu()->Children().size(), 5u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MiniMenuDragHandle>(Tile(2)->Menu()->Children().front()));
    EXPECT_EQ(Tile(2)->Menu()->Children().back()->ToolTip(), AlbumPlannerPage::kDeleteToolTip);
    EXPECT_FALSE(Tile(3)->Menu());
    // Every item of the menu shows a picture of its own, none of them blank.
    std::set<const platform::Picture*> pictures;
    for (const auto& child : Tile(2)->Menu()->Children()) {
        const auto button = std::dynamic_pointer_cast<MiniMenuButton>(child);
        ASSERT_TRUE(button) << child->ToolTip();
        const auto& picture = button->Image();
        ASSERT_TRUE(picture) << child->ToolTip();
        bool inked = false;
        for (int y = 0; y < picture->Height() && !inked; ++y)
            for (int x = 0; x < picture->Width() && !inked; ++x)
                inked = (picture->Pixel(x, y) >> 24) != 0xFF;
        EXPECT_TRUE(inked) << child->ToolTip();
        pictures.insert(picture.get());
    }
    EXPECT_EQ(pictures.size(), 5u);
}

TEST_F(AlbumPlannerTest, ATilesLayoutsButtonOpensThePickerOnItsCanvasAndResetViewHidesIt) {
    ShowSpreads(2);
    AddZone(*album->Pages[1], {Landscape(), Landscape(), Portrait()});
    MiniMenuButton button(32, 32);
    Tile(1)->LayoutsButtonPressed(button);
    EXPECT_EQ(layouts->Canvas(), Tile(1)->Canvas());
    EXPECT_TRUE(layouts->Visible());
    EXPECT_EQ(layouts->Thumbnails().size(), 12u);
    planner->ResetView();
    EXPECT_FALSE(layouts->Visible());
}

TEST_F(AlbumPlannerTest, TheAlbumSizeErrorShowsItsMessageAndTheWizardOnceAfterTheLayout) {
    std::vector<std::shared_ptr<FlatUIObject>> wizardRoots;
    sizeWizard = [&](const std::shared_ptr<Album>&, const std::shared_ptr<FlatUIObject>& root) {
        wizardRoots.push_back(root);
    };
    album = OpenAlbum(Size(12, 0, 30));
    album->InsertPage(album->Pages.size(),
                      std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id()));
    planner->SetAlbum(album);
    // Nothing opens in the middle of the layout.
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Pages 1-2", ""}));
    platform::RunPostedWork();
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_NE(dialogs->ShownDialogs()[0].message.find(
                  "something is wrong with the dimensions of the current album"),
              std::string::npos);
    ASSERT_EQ(wizardRoots.size(), 1u);
    EXPECT_EQ(wizardRoots[0], parent);

    planner->PositionPages();
    platform::RunPostedWork();
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
}

TEST_F(AlbumPlannerTest, WithAutomaticDesignOffEveryTileLaysNewImagesOutInOneZone) {
    ShowSpreads(2);
    planner->SetAutoDesignNewPages(false);
    for (const auto& tile : planner->Pages())
        EXPECT_FALSE(std::dynamic_pointer_cast<AlbumPlannerPage>(tile)->AutoDesignWhenPopulated());
    ASSERT_TRUE(DropImagesOn(*Tile(2), {Landscape(), Landscape(), Portrait()}));
    EXPECT_FALSE(Tile(3)->AutoDesignWhenPopulated());
    // Preset 0: one zone over the whole page holds the three images.
    const auto zones = ZonesOf(*album->Pages[2]);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->ImageFrames().size(), 3u);
}

// Resting on a designed album, the planner once settled paints nothing and no timer of its runs:
// a tile that fitted its canvas while painting asked for another frame at every frame.
TEST_F(AlbumPlannerTest, ADesignedAlbumAtRestPaintsNothingAndRunsNoTimerOnceSettled) {
    testsupport::PaintLoop loop(1400, 700);
    loop.Root().AddChild(parent);
    ShowSpreads(8);
    for (std::size_t i = 0; i < 8; ++i) {
        Images photos{Landscape(), Portrait()};
        for (const auto& photo : photos)
            photo->SetThumb(platform::Picture::Create(30, 20));
        AddZone(*album->Pages[i], photos);
    }
    planner->SetAlbum(album);
    loop.Advance(1000);
    ASSERT_GT(loop.Paints(), 0) << "the planner never showed";
    ASSERT_TRUE(album->Pages[0]->Thumbnail()) << "the first spread was never rendered";

    loop.ResetCounts();
    loop.Advance(3000);
    EXPECT_EQ(loop.Paints(), 0);
    EXPECT_EQ(loop.TimerRuns(), 0) << loop.TimerRunsByTimer();

    // A change still shows: scrolled, the planner paints, and rests again.
    planner->Scrollbar()->SetValue(200);
    loop.ResetCounts();
    loop.Advance(100);
    EXPECT_GT(loop.Paints(), 0);
    loop.ResetCounts();
    loop.Advance(2000);
    EXPECT_EQ(loop.Paints(), 0);
}
