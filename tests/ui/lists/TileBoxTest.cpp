// The tile box: its grid, its scroll range, and a click that selects one tile alone.
#include "ui/lists/TileBox.h"
#include "support/WidgetTestSupport.h"
#include "ui/lists/TileBoxTile.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include "platform/GuiSession.h"

#include <gtest/gtest.h>

namespace {

class TileBoxTest : public testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }

    // A box of the size inside a parent at (0, 0), with `count` tiles.
    void Make(int width, int height, int count) {
        parent->Reposition({0, 0, 2000, 2000});
        box->Reposition({0, 0, width, height});
        parent->AddChild(box);
        for (int i = 0; i < count; ++i)
            box->AddTile(std::make_shared<TileBoxTile>("Tile " + std::to_string(i)));
    }
    TileBoxTile& Tile(int i) const { return *box->Tiles()[static_cast<std::size_t>(i)]; }
    void Click(platform::Point press, platform::Point release) {
        parent->MouseDown({press});
        parent->MouseUp({release});
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<TileBox> box = std::make_shared<TileBox>();
};

TEST_F(TileBoxTest, PlacesTilesInCellsAcrossTheWholeWidth) {
    Make(540, 400, 6);
    const std::vector<platform::Point> expected = {{0, 0},   {175, 0},   {350, 0},
                                                   {0, 175}, {175, 175}, {350, 175}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ((platform::Point{Tile(i).Left(), Tile(i).Top()}), expected[static_cast<std::size_t>(i)])
            << i;
        EXPECT_EQ(Tile(i).Width(), 160);
    }
    const auto& bar = box->Scrollbar();
    EXPECT_EQ(bar->Bounds(), (platform::Rect{530, 0, 10, 400}));
}

TEST_F(TileBoxTest, HasAtLeastOneColumn) {
    struct Case {
        int width;
        int secondLeft, secondTop;
    };
    for (const auto& c :
         {Case{525, 175, 0}, Case{524, 175, 0}, Case{349, 0, 175}, Case{100, 0, 175}, Case{0, 0, 175}}) {
        parent = std::make_shared<FlatUIObject>();
        box = std::make_shared<TileBox>();
        Make(c.width, 400, 4);
        EXPECT_EQ(Tile(1).Left(), c.secondLeft) << c.width;
        EXPECT_EQ(Tile(1).Top(), c.secondTop) << c.width;
    }
    parent = std::make_shared<FlatUIObject>();
    box = std::make_shared<TileBox>();
    Make(525, 400, 4);
    EXPECT_EQ(Tile(3).Left(), 0); // 3 columns in 525, 2 in 524
    parent = std::make_shared<FlatUIObject>();
    box = std::make_shared<TileBox>();
    Make(524, 400, 4);
    EXPECT_EQ(Tile(2).Left(), 0);
}

TEST_F(TileBoxTest, ScrollsToTenPixelsBelowTheLastTile) {
    Make(540, 400, 7); // last tile at top 350, bottom 510
    EXPECT_EQ(box->Scrollbar()->Maximum(), 120);
    EXPECT_EQ(box->Scrollbar()->PageSize(), 400);
    EXPECT_FALSE(box->MouseWheel({{10, 10}, 0, 50}));
    EXPECT_EQ(box->Scrollbar()->Value(), 50);
    EXPECT_EQ(Tile(0).Top(), -50);
    EXPECT_EQ(box->Scrollbar()->Top(), 0);
    box->MouseWheel({{10, 10}, 0, 500});
    EXPECT_EQ(box->Scrollbar()->Value(), 120);
    box->MouseWheel({{10, 10}, 40, 0});
    EXPECT_EQ(box->Scrollbar()->Value(), 120);

    box->ClearTiles();
    EXPECT_TRUE(box->Tiles().empty());
    EXPECT_EQ(box->Scrollbar()->Maximum(), 0);
    EXPECT_EQ(box->Scrollbar()->Value(), 0);
    EXPECT_EQ(box->Scrollbar()->Top(), 0);
    EXPECT_EQ(box->GetSelectedTileIndex(), -1);
}

TEST_F(TileBoxTest, AShortBoxContentDoesNotScroll) {
    Make(540, 400, 2);
    EXPECT_EQ(box->Scrollbar()->Maximum(), 0);
}

TEST_F(TileBoxTest, AClickInsideATileSelectsItAlone) {
    Make(540, 400, 3);
    std::vector<int> raised;
    for (int i = 0; i < 3; ++i)
        Tile(i).SelectedHandlers().Add([&raised, i](TileBoxTile&) { raised.push_back(i); });
    Tile(0).SetSelected(true);
    Tile(2).SetSelected(true);
    EXPECT_EQ(box->GetSelectedTileIndex(), 0);
    Click({200, 10}, {210, 150});
    EXPECT_EQ(box->GetSelectedTileIndex(), 1);
    EXPECT_FALSE(Tile(0).Selected());
    EXPECT_FALSE(Tile(2).Selected());
    // Again on the selected tile: deselected and reselected, raising once more.
    Click({200, 10}, {200, 10});
    EXPECT_EQ(raised, (std::vector<int>{0, 2, 1, 1}));
}

TEST_F(TileBoxTest, AReleaseOffTheTileCancelsTheClick) {
    Make(540, 400, 2);
    Click({10, 10}, {170, 10}); // into the gap between the tiles
    Click({10, 10}, {200, 10}); // onto the next tile
    EXPECT_EQ(box->GetSelectedTileIndex(), -1);
}

TEST_F(TileBoxTest, ATilePreselectedBeforeItIsAddedRaisesThenAndShowsSelected) {
    Make(540, 400, 0);
    const auto tile = std::make_shared<TileBoxTile>("Chosen");
    int raised = 0;
    tile->SelectedHandlers().Add([&](TileBoxTile&) { ++raised; });
    tile->SetSelected(true);
    EXPECT_EQ(raised, 1);
    box->AddTile(tile);
    EXPECT_EQ(box->GetSelectedTileIndex(), 0);
    const auto g = PaintObject(*tile->SelectionOverlay());
    const auto fills = g->CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 160, 160}));
    EXPECT_EQ(fills[0].colour, UITheme::TranslucentBlue());
    tile->SetSelected(false);
    EXPECT_TRUE(PaintObject(*tile->SelectionOverlay())->CallsNamed("FillRect").empty());
    EXPECT_EQ(raised, 1);
}

TEST_F(TileBoxTest, ATileHasACaptionBarAlongItsBottomAndTheWashOverAll) {
    Make(540, 400, 1);
    auto& tile = Tile(0);
    EXPECT_EQ(tile.CaptionBar()->Bounds(), (platform::Rect{0, 135, 160, 25}));
    EXPECT_EQ(tile.CaptionBar()->BackColor(), 0x00262626u);
    EXPECT_EQ(tile.CaptionLabel()->Width(), 160);
    EXPECT_EQ(tile.CaptionLabel()->Height(), 25);
    EXPECT_EQ(tile.CaptionLabel()->TextColor(), 0x00FFFFFFu);
    EXPECT_EQ(tile.SelectionOverlay()->Bounds(), (platform::Rect{0, 0, 160, 160}));
    // The wash lies in front of the caption bar.
    EXPECT_EQ(tile.Children().back(), tile.SelectionOverlay());
}

TEST_F(TileBoxTest, ACaptionShrinksToFitOrStopsAtTen) {
    // Captions of growing length: the first size each fits in, else the smallest.
    const auto widthAt = [](const std::string& text, double size) {
        return FlatUILabel(text, size, "").GetTextWidth();
    };
    std::string text = "M";
    while (widthAt(text, 14) <= 140 && text.size() < 200)
        text += "M";
    for (const auto& caption : {std::string("M"), text, text + text + text}) {
        double expected = 10;
        for (const double size : {14.0, 12.0, 10.0})
            if (widthAt(caption, size) <= 140) {
                expected = size;
                break;
            }
        TileBoxTile tile(caption);
        const auto holder = std::shared_ptr<TileBoxTile>(&tile, [](TileBoxTile*) {});
        EXPECT_EQ(holder->CaptionLabel()->FontSize(), expected) << caption.size();
    }
    EXPECT_EQ(TileBoxTile("M").Width(), 150);
}

} // namespace
