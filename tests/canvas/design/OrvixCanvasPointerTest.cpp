#include "PointerFixture.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/design/DropTool.h"
#include "canvas/design/SelectTool.h"
#include "platform/GuiSession.h"
#include "platform/MenuItem.h"

#include <gtest/gtest.h>

using namespace pointerfixtures;
using testsupport::Placed;

namespace {

class OrvixCanvasPointerTest : public PointerTest {};

} // namespace

TEST_F(OrvixCanvasPointerTest, APressSelectsTheItemAndTheImageUnderItAndAGapOnlyTheItem) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5); // (100, 60, 500, 300)
    const auto frames = Fill(zone, {2});
    std::vector<platform::Point> clicks;
    canvas->CanvasClicked().Add([&](int x, int y) { clicks.push_back({x, y}); });

    Press(100 + 120 + 50, 60 + 50); // on the second frame
    EXPECT_EQ(canvas->SelectedChild(), zone);
    EXPECT_EQ(canvas->SelectedImage(), frames[1]);
    EXPECT_EQ(canvas->Selecting().PressedFrame(), frames[1]);
    EXPECT_EQ(canvas->Selecting().PressedZone(), zone);
    Release(100 + 120 + 50, 60 + 50);
    EXPECT_EQ(canvas->Selecting().PressedZone(), nullptr);

    Press(100 + 115, 60 + 50); // between the frames
    EXPECT_EQ(canvas->SelectedChild(), zone);
    EXPECT_EQ(canvas->SelectedImage(), nullptr);
    Release(100 + 115, 60 + 50);

    Press(900, 500); // off every item
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(OrvixCanvasPointerTest, AReleaseAfterAPanCommitsItInOneUndoStepAndAPlainReleaseRecordsNone) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
    const auto frame = Fill(zone, {1}).front();
    Press(150, 100);
    Release(150, 100);
    EXPECT_EQ(History::SnapshotCount(), 0u);

    // A 3:2 photograph in a frame of 100 x 80: room to pan sideways.
    const double centre = frame->CenterX();
    Press(150, 100);
    canvas->Dropping().DragStep({140, 95}, nullptr, nullptr); // over the pressed frame: the image pans
    EXPECT_EQ(Placed(canvas, frame)->ShiftCenterX(), 10) << "pending where the canvas places the frame";
    EXPECT_EQ(frame->CenterX(), centre) << "the page's frame takes the pan at the release";
    EXPECT_FALSE(canvas->Selecting().CarriesFrame());
    Release(140, 95);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(Placed(canvas, frame)->ShiftCenterX(), 0);
    EXPECT_GT(frame->CenterX(), centre) << "the pan reached the page: its photograph shows further right";
    EXPECT_EQ(canvas->Selecting().PressedFrame(), nullptr);
    History::Undo();
    const auto restored = std::dynamic_pointer_cast<DropZone>(page->Children().at(0));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->ImageFrames().at(0)->CenterX(), centre);
}

TEST_F(OrvixCanvasPointerTest, TheMenuRemovesAnImageTakingItsLineAlongInOneUndoStep) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
    const auto frame = Fill(zone, {1}).front();
    platform::MenuItem menu;
    ASSERT_TRUE(root->FlatUI()->ConstructContextualMenu(menu, {150, 100}));
    ASSERT_EQ(menu.Children().size(), 2u);
    EXPECT_EQ(menu.Children()[0]->Text(), "Remove Image");
    EXPECT_EQ(menu.Children()[1]->Text(), "Make Background Image");

    EXPECT_TRUE(root->FlatUI()->ContextualMenuAction(menu.Children()[0]));
    EXPECT_TRUE(zone->ImageFrames().empty());
    EXPECT_EQ(zone->LineCount(), 0);
    EXPECT_TRUE(zone->DynamicLineCount());
    EXPECT_EQ(History::SnapshotCount(), 1u);
    // Nothing is clicked any more: a second command has nothing to act on.
    EXPECT_FALSE(root->FlatUI()->ContextualMenuAction(menu.Children()[0]));
    // No menu item at all is logged and does nothing.
    EXPECT_FALSE(root->FlatUI()->ContextualMenuAction(nullptr));
    (void)frame;
}

TEST_F(OrvixCanvasPointerTest, AnEnlargementWarningShowsAtOnceAndLaterTipsWaitTheirUsualDelay) {
    platform::EnsureGuiApplication(); // tips are measured in the desktop's font
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
    const auto frame = Fill(zone, {1}).front();
    // The badge as the canvas drew it, at (180..200, 75..95) on the canvas.
    Placed(canvas, frame)->SetOversizeWarningRect(platform::Rect{70, 5, 20, 20});
    auto other = std::make_shared<FlatUIObject>();
    other->SetToolTip("Another tip");
    root->AddChild(other);
    other->SetLeft(800);
    other->SetTop(400);
    other->SetWidth(100);
    other->SetHeight(100);

    Move(190, 85); // enters the canvas
    Move(191, 85); // the canvas takes the warning as its tip
    Move(192, 85); // the root arms the tip, which the canvas shows at once
    pump.RunPending();
    ASSERT_TRUE(host->tip);
    EXPECT_EQ(host->tip->text, Placed(canvas, frame)->WarningToolTip());

    Move(850, 450);
    Move(851, 450);
    pump.Advance(500);
    EXPECT_FALSE(host->tip);
    pump.Advance(600);
    ASSERT_TRUE(host->tip);
    EXPECT_EQ(host->tip->text, "Another tip");
}
