#include "DropZoneCommandsFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/controls/AdvancedLayoutMenuItem.h"
#include "ui/minimenu/LineCountMenuItems.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

using namespace dropzonecommands;

namespace {

using Command = void (DropZoneControl::*)(MiniMenuButton&);

class LayoutCommandsTest : public DropZoneCommandsTest {
protected:
    void Run(Command command) {
        const auto button = MenuButton();
        ((*control).*command)(*button);
    }
};

// --- Zone alignment -----------------------------------------------------------------------------

TEST_F(LayoutCommandsTest, ZoneAlignmentMovesTheZoneToTheEdgeOfTheFreeAreaAndClosesTheSubmenu) {
    struct Case {
        Command command;
        int left;
        int top;
    };
    // The zone is 400 x 320 on a 1000 x 800 page, first at (300, 240).
    for (const auto& c :
         {Case{&DropZoneControl::AlignDZLeft, 0, 240}, Case{&DropZoneControl::AlignDZRight, 600, 240},
          Case{&DropZoneControl::AlignDZTop, 300, 0}, Case{&DropZoneControl::AlignDZBottom, 300, 480}}) {
        zone->Resize(0.3, 0.3, 0.4, 0.4, {});
        control->AspectRatioButton(*MenuButton());
        ASSERT_NE(control->DropDown(), nullptr);
        Run(c.command);
        EXPECT_EQ(control->DropDown(), nullptr);
        EXPECT_EQ(static_cast<int>(testsupport::Placed(canvas, zone)->Left()), c.left);
        EXPECT_EQ(static_cast<int>(testsupport::Placed(canvas, zone)->Top()), c.top);
    }
    EXPECT_EQ(sizeEvents, 0);
}

TEST_F(LayoutCommandsTest, EqualAlignmentsOfOneZoneMakeOneUndoStepAndOthersOneEach) {
    Run(&DropZoneControl::AlignDZLeft);
    Later();
    Run(&DropZoneControl::AlignDZLeft);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    Later();
    Run(&DropZoneControl::AlignDZRight);
    EXPECT_EQ(History::SnapshotCount(), 2u);

    // The same alignment of another zone is a step of its own: the descriptions name the zones.
    const auto other = AddZone(canvas, 0.0, 0.0, 0.1, 0.1);
    const auto otherControl = Open(other, nullptr);
    Later();
    otherControl->AlignDZRight(*MenuButton());
    EXPECT_EQ(History::SnapshotCount(), 3u);
    otherControl->Close();
}

TEST_F(LayoutCommandsTest, ZoneAlignmentNeedsTheZoneAndItsCanvas) {
    canvas->RemoveChild(control);
    Run(&DropZoneControl::AlignDZCenter);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: ZoneCanvas"), 1);
    EXPECT_EQ(History::SnapshotCount(), 0u);

    control->SetHandledDZ(nullptr);
    Run(&DropZoneControl::AlignDZCenter);
    Run(&DropZoneControl::Shuffle);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: HandledDZ"), 2);
    EXPECT_EQ(History::SnapshotCount(), 0u);
}

// --- Image alignment and the alignment row ------------------------------------------------------

TEST_F(LayoutCommandsTest, ImageAlignmentSetsTheZonesAlignmentAndLeavesTheRowOpen) {
    struct Case {
        Command command;
        GlobalDefs::EnumImageAlignment alignment;
    };
    using GlobalDefs::EnumImageAlignment;
    const auto alignButton = MenuButton();
    control->Alignment(*alignButton);
    for (const auto& c : {Case{&DropZoneControl::AlignImagesLeft, EnumImageAlignment::Left},
                          Case{&DropZoneControl::AlignImagesRight, EnumImageAlignment::Right},
                          Case{&DropZoneControl::AlignImagesTop, EnumImageAlignment::Top},
                          Case{&DropZoneControl::AlignImagesBottom, EnumImageAlignment::Bottom},
                          Case{&DropZoneControl::AlignImagesCenter, EnumImageAlignment::Center}}) {
        Shown()->SetLayoutInvalid(false);
        Run(c.command);
        EXPECT_EQ(zone->ImageAlignment(), c.alignment);
        EXPECT_TRUE(Shown()->LayoutInvalid());
        Later();
    }
    EXPECT_NE(control->DropIconMenu(), nullptr);
    EXPECT_EQ(History::SnapshotCount(), 5u);
    EXPECT_EQ(control->refreshes, 0);
}

TEST_F(LayoutCommandsTest, TheAlignmentRowOpensLeftOfItsButtonAndClosesOnASecondClick) {
    const auto button = MenuButton(40, 100);
    control->Alignment(*button);
    const auto row = control->DropIconMenu();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->IdString(), "Alignment");
    EXPECT_EQ(row->Parent(), control->Menu());
    EXPECT_EQ(row->Children().size(), 12u);
    EXPECT_EQ(row->Top(), 100);
    EXPECT_EQ(row->Height(), button->Height());
    EXPECT_EQ(row->Left() + row->Width(), 40 - 10);
    EXPECT_TRUE(row->Horizontal());

    // Its buttons run the commands: the first centres the zone, the eighth centres the images.
    const auto first = std::dynamic_pointer_cast<MiniMenuButton>(row->Children()[7]);
    ASSERT_NE(first, nullptr);
    zone->SetImageAlignment(GlobalDefs::EnumImageAlignment::Left, {});
    first->Action().Raise(*first);
    EXPECT_EQ(zone->ImageAlignment(), GlobalDefs::EnumImageAlignment::Center);

    control->Alignment(*button);
    EXPECT_EQ(control->DropIconMenu(), nullptr);
    EXPECT_TRUE(row->Closed());
}

TEST_F(LayoutCommandsTest, TheAlignmentRowAndTheRatioPanelReplaceEachOther) {
    const auto alignButton = MenuButton(40, 100);
    const auto ratioButton = MenuButton(40, 10);
    control->Alignment(*alignButton);
    const auto row = control->DropIconMenu();
    control->AspectRatioButton(*ratioButton);
    EXPECT_TRUE(row->Closed());
    EXPECT_EQ(control->DropIconMenu(), nullptr);
    const auto panel = control->DropDown();
    ASSERT_NE(panel, nullptr);
    control->Alignment(*alignButton);
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_NE(control->DropIconMenu(), nullptr);
}

// --- Aspect ratio -------------------------------------------------------------------------------

TEST_F(LayoutCommandsTest, TheRatioPanelOffersTheFiveRatiosBesideItsButton) {
    const auto button = MenuButton(40, 60);
    control->AspectRatioButton(*button);
    const auto panel = control->DropDown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->IdString(), "AspectRatio");
    EXPECT_EQ(panel->Width(), 160);
    EXPECT_EQ(panel->Top(), 60);
    EXPECT_EQ(panel->Left(), 40 - 160 - 10);
    std::vector<std::string> captions;
    for (const auto& choice : panel->Buttons())
        captions.push_back(choice->Text());
    EXPECT_EQ(captions, (std::vector<std::string>{"3:2", "1:1", "Original", "Horizontal", "Vertical"}));

    control->AspectRatioButton(*button);
    EXPECT_EQ(control->DropDown(), nullptr);
}

TEST_F(LayoutCommandsTest, ARatioChoiceSetsTheZonesRatioClosesThePanelAndRefreshesTheButtons) {
    struct Case {
        std::string caption;
        GlobalDefs::EnumAspectRatio ratio;
    };
    using GlobalDefs::EnumAspectRatio;
    canvas->SetDynamicHeightMode(true);
    zone->SetAspectRatio(EnumAspectRatio::Original, {});
    int steps = 0;
    for (const auto& c :
         {Case{"3:2", EnumAspectRatio::ThreeTwo}, Case{"1:1", EnumAspectRatio::Square},
          Case{"Horizontal", EnumAspectRatio::Landscape}, Case{"Vertical", EnumAspectRatio::Portrait},
          Case{"Original", EnumAspectRatio::Original}}) {
        control->AspectRatioButton(*MenuButton());
        ASSERT_TRUE(Press(c.caption)) << c.caption;
        EXPECT_EQ(zone->AspectRatio(), c.ratio);
        EXPECT_EQ(control->DropDown(), nullptr);
        EXPECT_EQ(History::SnapshotCount(), static_cast<std::size_t>(++steps));
        EXPECT_EQ(sizeEvents, steps);
        EXPECT_EQ(control->refreshes, steps);
        Later();
    }
}

TEST_F(LayoutCommandsTest, ChoosingTheRatioTheZoneHasOnlyClosesThePanel) {
    canvas->SetDynamicHeightMode(true);
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
    Shown()->SetLayoutInvalid(false);
    control->AspectRatioButton(*MenuButton());
    ASSERT_TRUE(Press("1:1"));
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_FALSE(Shown()->LayoutInvalid());
    EXPECT_EQ(sizeEvents, 0);
    EXPECT_EQ(control->refreshes, 0);
}

// --- Fit or fill --------------------------------------------------------------------------------

TEST_F(LayoutCommandsTest, FitOrFillSwitchesTheZonesModeAndTheCaptionNamesIt) {
    canvas->SetDynamicHeightMode(true);
    const auto button = MenuButton();
    zone->SetFill(false, {});
    button->SetText(std::string(DropZoneControl::kFit));
    control->FitFillButton(*button);
    EXPECT_TRUE(zone->Fill());
    EXPECT_EQ(button->Text(), std::string(DropZoneControl::kFill));
    Later();
    control->FitFillButton(*button);
    EXPECT_FALSE(zone->Fill());
    EXPECT_EQ(button->Text(), std::string(DropZoneControl::kFit));
    EXPECT_EQ(History::SnapshotCount(), 2u);
    EXPECT_EQ(sizeEvents, 0);
}

TEST_F(LayoutCommandsTest, FitOrFillFollowsTheZoneWhateverTheCaptionReads) {
    // A translated caption, or one not filled in yet, used to switch every zone to fit.
    const auto button = MenuButton();
    for (const std::string caption : {"", "Ajuster"}) {
        zone->SetFill(false, {});
        button->SetText(caption);
        control->FitFillButton(*button);
        EXPECT_TRUE(zone->Fill()) << caption;
        EXPECT_EQ(button->Text(), std::string(DropZoneControl::kFill));
    }
}

// --- Rows or columns, lock, shuffle -------------------------------------------------------------

TEST_F(LayoutCommandsTest, TogglingRowsAndColumnsKeepsTheLineCountAndLocks) {
    canvas->SetDynamicHeightMode(true);
    const auto lineCount = OpenedItem<LineCountMenuItem>();
    control->SetLCMenuItem(lineCount);
    zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetLineCount(2, {});
    LinesChosen();
    zone->Lock({});
    ASSERT_EQ(zone->RowSizeLocked(), (std::vector<bool>{true, true}));
    const auto lineCountBefore = zone->LineCount();
    const auto locksBefore = zone->RowSizeLocked();

    control->LineTypeToggled(*MenuButton());
    EXPECT_EQ(zone->LineStyle(), GlobalDefs::EnumLineStyles::Columns);
    EXPECT_EQ(zone->LineCount(), lineCountBefore);
    EXPECT_EQ(zone->RowSizeLocked(), locksBefore);
    EXPECT_FALSE(zone->DynamicLineCount());
    EXPECT_EQ(lineCount->Label()->Text(), "Columns");
    EXPECT_EQ(sizeEvents, 1);
    EXPECT_EQ(control->refreshes, 1);
    EXPECT_EQ(History::SnapshotCount(), 1u);

    Later();
    control->LineTypeToggled(*MenuButton());
    EXPECT_EQ(zone->LineStyle(), GlobalDefs::EnumLineStyles::Rows);
    EXPECT_EQ(lineCount->Label()->Text(), "Rows");
    EXPECT_EQ(sizeEvents, 2);
    EXPECT_EQ(History::SnapshotCount(), 2u);
}

TEST_F(LayoutCommandsTest, LockTogglingHoldsOrFreesEveryLineWithoutAnUndoStep) {
    canvas->SetDynamicHeightMode(true);
    const auto advanced = OpenedItem<AdvancedLayoutMenuItem>();
    control->SetAdvancedLayout(advanced);
    zone->Unlock({});
    LinesChosen();
    ASSERT_FALSE(zone->RowSizeLocked().empty());

    control->LockToggled(*MenuButton());
    EXPECT_FALSE(zone->DynamicLineCount());
    EXPECT_TRUE(
        std::all_of(zone->RowSizeLocked().begin(), zone->RowSizeLocked().end(), [](bool l) { return l; }));
    control->LockToggled(*MenuButton());
    EXPECT_TRUE(zone->DynamicLineCount());
    EXPECT_TRUE(
        std::none_of(zone->RowSizeLocked().begin(), zone->RowSizeLocked().end(), [](bool l) { return l; }));
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(sizeEvents, 2);
    EXPECT_EQ(control->refreshes, 2);
}

TEST_F(LayoutCommandsTest, ShuffleReordersTheFramesAndEveryShuffleIsAnUndoStep) {
    canvas->SetDynamicHeightMode(true);
    for (int i = 0; i < 5; ++i)
        AddFrame(canvas, zone, {0, 0, 10, 10});
    auto before = zone->ImageFrames();
    bool moved = false;
    for (int i = 0; i < 20 && !moved; ++i) {
        control->Shuffle(*MenuButton());
        moved = zone->ImageFrames() != before;
        Later();
    }
    EXPECT_TRUE(moved);
    auto after = zone->ImageFrames();
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(History::SnapshotCount(), static_cast<std::size_t>(sizeEvents));
}

TEST_F(LayoutCommandsTest, ShufflingAZoneWithoutFramesStillRecordsAndLaysOut) {
    zone->SetImageFrames({}, {});
    Shown()->SetLayoutInvalid(false);
    control->Shuffle(*MenuButton());
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_TRUE(Shown()->LayoutInvalid());
}

// --- Line-count item ----------------------------------------------------------------------------

TEST_F(LayoutCommandsTest, ALineCountFixesTheCountAtLeastOneAndFreesTheLines) {
    canvas->SetDynamicHeightMode(true);
    const auto advanced = OpenedItem<AdvancedLayoutMenuItem>();
    control->SetAdvancedLayout(advanced);
    const auto item = OpenedItem<LineCountMenuItem>();
    zone->SetImageFrames({}, {});
    zone->SetRowSizes({2, 1}, {});
    zone->SetRowSizeLocked({true, true}, {});
    struct Case {
        std::int32_t count;
        std::int32_t stored;
    };
    // Counts below one would leave the zone with no line to put its images in.
    for (const auto& c : {Case{2, 2}, Case{0, 1}, Case{-3, 1}, Case{7, 7}}) {
        zone->SetDynamicLineCount(true, {});
        control->LineCountChanged(*item, c.count);
        EXPECT_EQ(zone->LineCount(), c.stored) << c.count;
        EXPECT_FALSE(zone->DynamicLineCount());
        EXPECT_EQ(zone->RowSizeLocked(), (std::vector<bool>{false, false}));
    }
    EXPECT_EQ(sizeEvents, 4);
}

TEST_F(LayoutCommandsTest, LockingByTheLineCountItemKeepsTheLinesAndShowsTheCount) {
    canvas->SetDynamicHeightMode(true);
    const auto item = OpenedItem<LineCountMenuItem>();
    zone->Unlock({});
    LinesChosen();
    const auto count = zone->LineCount();
    zone->SetRowSizeLocked(std::vector<bool>(zone->RowSizeLocked().size(), false), {});

    control->LineCountLockChanged(*item, true);
    EXPECT_FALSE(zone->DynamicLineCount());
    EXPECT_TRUE(
        std::none_of(zone->RowSizeLocked().begin(), zone->RowSizeLocked().end(), [](bool l) { return l; }));
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(sizeEvents, 1);
    EXPECT_EQ(item->TextField()->Text(), std::to_string(count));

    item->TextField()->SetText("");
    control->LineCountLockChanged(*item, false);
    EXPECT_TRUE(zone->DynamicLineCount());
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(sizeEvents, 2);
    EXPECT_EQ(zone->LineCount(), count);
    EXPECT_EQ(item->TextField()->Text(), std::to_string(count));
}

TEST_F(LayoutCommandsTest, OnlyADynamicHeightCanvasHearsOfNewProportions) {
    control->Shuffle(*MenuButton());
    control->LineTypeToggled(*MenuButton());
    control->LockToggled(*MenuButton());
    EXPECT_EQ(sizeEvents, 0);
}

} // namespace
