// The album planner's tiles: how a spread, a single page and a cover are drawn and placed, and
// what the shuffle and automatic-design buttons do.
#include "AlbumPlannerFixture.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/designer/AlbumSpreadOperations.h"
#include "canvas/design/AlignTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "ui/minimenu/MiniMenuButton.h"

#include <array>
#include <functional>
#include <vector>

using namespace plannerfixtures;

namespace {

// The tile's own drawing (without its children), prepared first as the root does.
testsupport::RecordingGraphicsContext PaintOf(AlbumPlannerPage& tile) {
    testsupport::RecordingGraphicsContext g;
    const Math::AABB all(0, 0, tile.Width(), tile.Height());
    tile.PrepareToPaint();
    tile.Paint(PaintEvent{g, std::span<const Math::AABB>(&all, 1), 0, {0, 0}, {0, 0}});
    return g;
}

// The designer showing the page at three times its own size (a spread of 360 x 180 pixels),
// painted once.
std::shared_ptr<AlbumCanvas> DesignerShowing(const std::shared_ptr<AlbumPage>& page) {
    auto designer = std::make_shared<AlbumCanvas>();
    designer->SetPage(page);
    designer->ScaleToExact(1080, 540);
    designer->PrepareToPaint();
    return designer;
}

bool FillsGrey(const testsupport::RecordingGraphicsContext& g) {
    for (const auto& clip : g.clips)
        for (const auto& call : clip->CallsNamed("FillRect"))
            if (call.colour == AlbumPlannerPage::kSingleBackdrop)
                return true;
    return false;
}

} // namespace

TEST_F(AlbumPlannerTest, ASinglePageLiesOnGreyAgainstTheEdgeItsTileIsToldAndASpreadIsCentred) {
    ShowAlbum({kSingle, kSpread, kSingle});
    const auto first = Tile(0);
    const auto spread = Tile(1);
    const auto last = Tile(3);
    EXPECT_TRUE(FillsGrey(PaintOf(*first)));
    EXPECT_FALSE(FillsGrey(PaintOf(*spread)));
    // A single page is half a spread: the right half of the first tile, the left half of the last.
    EXPECT_EQ(first->Canvas()->Left(), first->Width() - first->Canvas()->Width());
    EXPECT_NEAR(first->Canvas()->Width(), first->Width() / 2, 1);
    PaintOf(*last);
    EXPECT_EQ(last->Canvas()->Left(), 0);
    EXPECT_EQ(spread->Canvas()->Left(), (spread->Width() - spread->Canvas()->Width()) / 2);

    // A change of side repaints and renders the page again; the same side again keeps its picture.
    ASSERT_TRUE(album->Pages[0]->Thumbnail());
    first->SetRightAlignSingles(true);
    EXPECT_TRUE(album->Pages[0]->Thumbnail());
    first->SetRightAlignSingles(false);
    EXPECT_FALSE(album->Pages[0]->Thumbnail());
}

TEST_F(AlbumPlannerTest, ATileRendersItsPageAgainOnlyWhenItsPictureWasDroppedOrItsHeightChanged) {
    ShowSpreads(1);
    const auto tile = Tile(0);
    PaintOf(*tile);
    const auto picture = album->Pages[0]->Thumbnail();
    ASSERT_TRUE(picture);
    PaintOf(*tile);
    EXPECT_EQ(album->Pages[0]->Thumbnail(), picture);
    planner->SetWidth(1000); // two columns: taller tiles
    PaintOf(*tile);
    ASSERT_TRUE(album->Pages[0]->Thumbnail());
    EXPECT_NE(album->Pages[0]->Thumbnail(), picture);
    EXPECT_EQ(album->Pages[0]->Thumbnail()->Height(), tile->Canvas()->Height());
}

TEST_F(AlbumPlannerTest, ShuffleSelectsTheTileAndAutomaticDesignDoesNot) {
    ShowSpreads(2);
    AddZone(*album->Pages[1], {Landscape(), Portrait(), Landscape()});
    MiniMenuButton button(32, 32);
    int selections = 0;
    planner->PageSelectedHandlers().Add([&](GenericPlannerView&, int) { ++selections; });

    Tile(1)->AutoDesign(button);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(ImageIdsOn(*album->Pages[1]).size(), 3u);
    clock->AdvanceMilliseconds(200);
    Tile(1)->ShufflePage(button);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(planner->SelectedPageIndex(), 1);
    EXPECT_EQ(ImageIdsOn(*album->Pages[1]).size(), 3u);
    EXPECT_EQ(History::SnapshotCount(), 2u);
}

TEST_F(AlbumPlannerTest, AnOrderingServiceCoverLiesOnItsMaterialInTheRightHalfOfItsTile) {
    const auto paintCover = [this](bool direct) {
        ShowAlbum({AlbumPage::kTypeCover, kSpread});
        album->PrintSize()->Direct = direct;
        album->SetCoverSize(Size(12, 6, 30));
        return PaintOf(*Tile(0));
    };
    const auto outlines = [](const testsupport::RecordingGraphicsContext& g) {
        std::vector<std::vector<int>> rects;
        for (const auto& clip : g.clips)
            for (const auto& call : clip->CallsNamed("DrawRect"))
                if (call.colour == AlbumPlannerPage::kMaterialOutline)
                    rects.push_back(call.args);
        return rects;
    };
    const auto g = paintCover(true);
    const int w = Tile(0)->Width();
    const int h = Tile(0)->Height();
    EXPECT_EQ(outlines(g), (std::vector<std::vector<int>>{{w - w / 2, 0, w / 2, h}}));
    EXPECT_TRUE(FillsGrey(g));
    EXPECT_EQ(Tile(0)->Canvas()->Right(), w);

    // Any other size: no material, the cover flush right over the whole tile.
    EXPECT_TRUE(outlines(paintCover(false)).empty());
    EXPECT_EQ(Tile(0)->Canvas()->Right(), Tile(0)->Width());
}

// A tile whose page carries oversize badges says what they mean, each photograph named with how
// many times it is enlarged, in the words of the export's question: the badges the tile drew on its
// own placement of the page, whatever the page's items hold.
TEST_F(AlbumPlannerTest, ATileExplainsTheOversizeBadgesItDrewOnItsPage) {
    ShowSpreads(1);
    const auto page = album->Pages[0];
    const auto tile = Tile(0);
    const auto zone = AddZone(*page, {}, 0, 0, 0.5, 1);
    PaintOf(*tile);
    EXPECT_EQ(tile->ToolTip(), "");
    // Phone snapshots far smaller than the half of the 12 x 6 inch spread they fill at 30 pixels
    // an inch.
    const auto snapshot = [&](const std::string& name, int width) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, "/photos/" + name,
                                             std::nullopt);
        image->SetOriginalSize(width, width * 3 / 4);
        image->SetProxyPicture(platform::Picture::Create(width, width * 3 / 4, 32));
        ProjectManager::Instance().ImageRecords().AddImage(image);
        zone->AddImage(image, {});
        tile->Invalidate();
        PaintOf(*tile);
    };
    snapshot("PXL_1.jpg", 24);
    EXPECT_EQ(
        tile->ToolTip(),
        "A photograph on this page will be enlarged beyond what prints sharp: PXL_1.jpg enlarged 7.5 "
        "times. Open the spread and rest the pointer on its badge to see at what size it prints sharp.");
    snapshot("IMG_0001.JPG", 60);
    const std::string twoBadged =
        "2 photographs on this page will be enlarged beyond what prints sharp: PXL_1.jpg enlarged 4.6 "
        "times, IMG_0001.JPG enlarged 1.8 times. Open the spread and rest the pointer on a "
        "photograph's badge to see at what size it prints sharp.";
    EXPECT_EQ(tile->ToolTip(), twoBadged);
    // A camera's photograph on the other half, large enough to print sharp, has no badge and is not
    // named.
    const auto sharp = std::make_shared<Image>(PersistenceManager::Instance(), nullptr, "_MG_4521.CR2",
                                               "/photos/_MG_4521.CR2", std::nullopt);
    sharp->SetOriginalSize(6000, 4000);
    sharp->SetProxyPicture(platform::Picture::Create(300, 200, 32));
    ProjectManager::Instance().ImageRecords().AddImage(sharp);
    AddZone(*page, {sharp}, 0.5, 0, 0.5, 1);
    tile->Invalidate();
    PaintOf(*tile);
    EXPECT_EQ(tile->ToolTip(), twoBadged);
}

TEST_F(AlbumPlannerTest, ATilePaintingItsPageLeavesTheDesignersPlacementOfThePageAsItWas) {
    ShowSpreads(1);
    const auto page = album->Pages[0];
    const auto zone = AddZone(*page, {Landscape(), Portrait(), Landscape()}, 0.1, 0.1, 0.6, 0.8);
    const auto designer = DesignerShowing(page);
    // The designer's placement of the zone.
    const auto rects = [&] {
        const auto shown = designer->Items().Placing(zone);
        std::vector<std::array<double, 4>> rects{
            {shown->Left(), shown->Top(), shown->Width(), shown->Height()}};
        for (const auto& frame : shown->ImageFrames())
            rects.push_back({frame->Left(), frame->Top(), frame->Width(), frame->Height()});
        return rects;
    };
    const auto designed = rects();
    ASSERT_FALSE(designer->Items().Placing(zone)->LayoutInvalid());
    ASSERT_EQ(designed.front()[2], 0.6 * 1080);

    page->SetThumbnail(nullptr);
    PaintOf(*Tile(0));
    ASSERT_TRUE(page->Thumbnail());
    ASSERT_LT(Tile(0)->Canvas()->Width(), 1080);
    EXPECT_EQ(rects(), designed);
    const auto shown = designer->Items().Placing(zone);
    EXPECT_FALSE(shown->LayoutInvalid());
    EXPECT_EQ(shown->Placement().value_or(ZonePlacement{}).View(), designer->View());
}

// Each edit made in the designer shows on the page's tile at its next paint, as a tile made anew
// would show the page then: a zone resized, a text added, the text nudged.
TEST_F(AlbumPlannerTest, ATileShowsEachEditOfTheDesignerAtItsNextPaint) {
    ShowSpreads(1);
    const auto page = album->Pages[0];
    const auto zone = AddZone(*page, {Landscape(), Portrait(), Landscape()}, 0.1, 0.1, 0.6, 0.8);
    const auto designer = DesignerShowing(page);
    const auto tile = Tile(0);
    PaintOf(*tile);
    const auto& shown = tile->Canvas();
    // Each item of the page where a placement draws it on the tile, its frames with it.
    const auto drawnBy =
        [&](const std::function<std::shared_ptr<PlacedItem>(const std::shared_ptr<ICanvasItem>&)>& placing) {
            std::vector<platform::Rect> drawn;
            for (const auto& item : page->Children()) {
                const auto placed = placing(item);
                drawn.push_back(placed->DrawnArea(shown->View()));
                if (const auto zoneShown = std::dynamic_pointer_cast<PlacedZone>(placed))
                    for (const auto& frame : zoneShown->ImageFrames())
                        drawn.push_back({static_cast<int>(frame->Left()), static_cast<int>(frame->Top()),
                                         static_cast<int>(frame->Width()),
                                         static_cast<int>(frame->Height())});
            }
            return drawn;
        };
    const auto expectTheTileShowsThePageAsItIs = [&](const char* edit) {
        SCOPED_TRACE(edit);
        const auto before = page->Thumbnail();
        PaintOf(*tile);
        EXPECT_NE(page->Thumbnail(), before) << "the tile drew the page again";
        PagePlacement anew;
        const auto fresh = drawnBy([&](const std::shared_ptr<ICanvasItem>& item) {
            const auto placed = anew.Of(item);
            placed->PrepareToDraw(*shown);
            return placed;
        });
        EXPECT_EQ(
            drawnBy([&](const std::shared_ptr<ICanvasItem>& item) { return shown->Items().Placing(item); }),
            fresh);
    };

    designer->Aligning().DragChildTo(zone, 108, 54, 400, 300);
    ASSERT_NEAR(zone->WidthPercent(), 400.0 / 1080, 1e-9);
    expectTheTileShowsThePageAsItIs("the zone resized");
    const auto text = AlbumSpreadOperations::AddTextArea(*designer, "Anna & Ben");
    ASSERT_TRUE(text);
    expectTheTileShowsThePageAsItIs("a text added");
    const double left = text->X();
    FrameKeyCommands::NudgeItem(*designer, *text, true, 40);
    ASSERT_NE(text->X(), left);
    expectTheTileShowsThePageAsItIs("the text nudged");
}

// The designer shows the spread at twice the tile's size and has placed it. A photograph the tile
// hands its canvas goes into the zone under the pointer on the tile, and the designer's placement
// of the page stays as it was.
TEST_F(AlbumPlannerTest, ADropOnATileFindsTheZoneUnderThePointerOnTheTileAndMovesNothingOfTheDesigners) {
    ShowSpreads(1);
    const auto page = album->Pages[0];
    const auto left = AddZone(*page, {}, 0.05, 0.1, 0.4, 0.8);
    const auto right = AddZone(*page, {}, 0.55, 0.1, 0.4, 0.8);
    const auto& canvas = Tile(0)->Canvas();
    const int width = canvas->Width();
    const int height = canvas->Height();
    ASSERT_GT(width, 40);
    const auto designer = std::make_shared<AlbumCanvas>();
    designer->SetPage(page);
    designer->ScaleToExact(2 * width, 2 * height);
    designer->PrepareToPaint();
    // The designer's placement of a zone.
    const auto placed = [&](const std::shared_ptr<DropZone>& own) {
        const auto zone = designer->Items().Placing(own);
        return std::tuple(zone->Left(), zone->Top(), zone->Width(), zone->Height(),
                          zone->Placement().value_or(ZonePlacement{}).View());
    };
    const auto designed = std::pair(placed(left), placed(right));
    ASSERT_NEAR(std::get<2>(designed.first), 0.4 * 2 * width, 1);

    // Three quarters across the tile and half down: in the right zone there, in the left one on
    // the designer's view.
    const platform::Point at{width * 3 / 4, height / 2};
    const auto photo = Landscape();
    DragPayload payload(DragPayload::Kind::Images, Images{photo});
    auto item = Item(DragPayload::MarkerText(payload.What()));
    item.SetDropPosition({canvas->AbsoluteLeft() + at.X, canvas->AbsoluteTop() + at.Y});
    canvas->DragOver({at, item, platform::DragAction::Copy, &payload});
    ASSERT_TRUE(canvas->DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1}));

    ASSERT_EQ(right->ImageFrames().size(), 1u);
    EXPECT_EQ(right->ImageFrames().front()->GetImage(), photo);
    EXPECT_TRUE(left->ImageFrames().empty());
    EXPECT_EQ(std::pair(placed(left), placed(right)), designed);
}
