#include "PointerFixture.h"

#include "canvas/design/DropTool.h"
#include "core/drawing/Texture.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/types/InterfaceColors.h"
#include "model/page/PageWrite.h"
#include "model/project/PatternImage.h"
#include "platform/DragItem.h"
#include "platform/Timer.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/core/DragPayload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace pointerfixtures;
using GlobalDefs::EnumInsertionType;

namespace {

class OrvixCanvasDropTest : public PointerTest {
protected:
    OrvixCanvasDropTest() {
        canvas->ItemDropped().Add([this] { ++dropped; });
    }

    // The page's zones and the photographs of their frames, in order.
    std::string Described() const {
        std::string text;
        for (const auto& item : page->Children())
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
                text += "| " + zone->Id().GuidString();
                for (const auto& frame : zone->ImageFrames())
                    text += " " + frame->ImageId().GuidString();
            }
        return text;
    }
    std::shared_ptr<DropZone> ZoneAt(std::size_t index) const {
        return std::dynamic_pointer_cast<DropZone>(page->Children().at(index));
    }

    int dropped = 0;
};

} // namespace

TEST_F(OrvixCanvasDropTest, DeclinedDropsChangeNothingAndLeaveNoUndoStep) {
    EXPECT_FALSE(
        root->FlatUI()->DropObject({Item("Some text", 500, 300), platform::DragAction::Copy}, {500, 300}));
    EXPECT_FALSE(DropImages({}, 500, 300));
    // Free page area with no zone to take it while AllowUI is off.
    canvas->SetAllowUI(false);
    EXPECT_FALSE(DropImages({MakeImage()}, 500, 300));
    canvas->SetAllowUI(true);
    canvas->SetDragEnabled(false);
    EXPECT_FALSE(DropImages({MakeImage()}, 500, 300));
    EXPECT_TRUE(page->Children().empty());
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(dropped, 0);
    // Without a page the drop is logged and declined.
    canvas->SetDragEnabled(true);
    canvas->SetPage(nullptr);
    EXPECT_FALSE(DropImages({MakeImage()}, 500, 300));
}

TEST_F(OrvixCanvasDropTest, AnImageOnFreeAreaGetsANewZoneAroundThePointInFractionsOfTheWorkArea) {
    // The page lies in (100, 50, 800, 500) of the canvas: 10 % across and down is (180, 100).
    canvas->SetWorkArea({100, 50, 800, 500});
    const auto image = MakeImage();
    ASSERT_TRUE(DropImages({image}, 180, 100));
    ASSERT_TRUE(DropImages({MakeImage()}, 820, 300)); // 90 %, 50 %
    ASSERT_EQ(page->Children().size(), 2u);
    const auto first = ZoneAt(0);
    EXPECT_DOUBLE_EQ(first->LeftPercent(), 0);
    EXPECT_DOUBLE_EQ(first->TopPercent(), 0);
    EXPECT_DOUBLE_EQ(first->WidthPercent(), 0.4);
    EXPECT_DOUBLE_EQ(first->HeightPercent(), 0.4);
    ASSERT_EQ(first->ImageFrames().size(), 1u);
    EXPECT_EQ(first->ImageFrames()[0]->GetImage(), image);
    const auto second = ZoneAt(1);
    EXPECT_NEAR(second->LeftPercent(), 0.7, 1e-9);
    EXPECT_NEAR(second->WidthPercent(), 0.3, 1e-9);
    EXPECT_NEAR(second->TopPercent(), 0.3, 1e-9);
    EXPECT_NEAR(second->HeightPercent(), 0.4, 1e-9);
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(History::SnapshotCount(), 1u); // the second drop came within the merge time
}

TEST_F(OrvixCanvasDropTest, WithoutAllowUIFreeAreaFeedsTheFullestZoneTheFirstOfEquals) {
    canvas->SetAllowUI(false);
    const auto a = AddZone(0, 0, 0.2, 0.2);
    const auto b = AddZone(0.3, 0, 0.2, 0.2);
    Fill(a, {3});
    Fill(b, {3});
    ASSERT_TRUE(DropImages({MakeImage()}, 900, 500));
    EXPECT_EQ(a->ImageFrames().size(), 4u);
    EXPECT_EQ(b->ImageFrames().size(), 3u);
}

TEST_F(OrvixCanvasDropTest, APatternBecomesTheBackgroundAndTheOtherImagesAreIgnored) {
    auto pattern = std::make_shared<PatternImage>(nullptr, nullptr, Guid());
    int placementsChanged = 0;
    const auto listener = std::make_shared<int>();
    bus.AddEventListener(EventListener(
                             EventIds::kImageRefsChanged,
                             [&](const std::shared_ptr<EventObject>&) { ++placementsChanged; }, listener),
                         false);
    ASSERT_TRUE(DropImages({pattern, MakeImage()}, 500, 300));
    ASSERT_EQ(page->Children().size(), 1u);
    EXPECT_TRUE(ZoneAt(0)->BackgroundDZ());
    EXPECT_EQ(ZoneAt(0)->ImageFrames().size(), 1u);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(placementsChanged, 1);
}

TEST_F(OrvixCanvasDropTest, SeveralImagesOutlineTheZoneAndAreAddedFromACopyOfTheDraggedList) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
    const std::vector<std::shared_ptr<Image>> images{MakeImage(), nullptr, MakeImage()};
    auto payload = Images(images);
    DragOver(payload, 200, 200);
    DragOver(payload, 210, 200);
    EXPECT_EQ(canvas->Dropping().HighlightedZone(), zone);
    ASSERT_TRUE(Drop(payload, 210, 200));
    EXPECT_EQ(zone->ImageFrames().size(), 2u);
    // The zone's placing dropped the nil entry from its own copy, not from the drag's list.
    EXPECT_EQ(*payload.Records<Image>(DragPayload::Kind::Images), images);
    EXPECT_EQ(canvas->Dropping().HighlightedZone(), nullptr);
}

TEST_F(OrvixCanvasDropTest, OneImageResolvesToAnInsertionPointAndItsDropInsertsThere) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5); // 500 x 300: half bar 12
    const auto frames = Fill(zone, {2});
    const auto image = MakeImage();
    auto payload = Images({image});
    // 5 right of the first frame's right edge (at 110 in the zone), half way down.
    canvas->Dropping().DragStep({100 + 115, 60 + 50}, payload.Records<Image>(DragPayload::Kind::Images),
                                nullptr);
    const auto insert = canvas->Dropping().Insert();
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->TargetDZ, zone);
    EXPECT_EQ(insert->InsertionType, EnumInsertionType::InsertInLine);
    EXPECT_EQ(insert->ImageIndex, 1);

    ASSERT_TRUE(Drop(payload, 215, 110));
    ASSERT_EQ(zone->ImageFrames().size(), 3u);
    EXPECT_EQ(zone->ImageFrames()[0], frames[0]);
    EXPECT_EQ(zone->ImageFrames()[1]->GetImage(), image);
    EXPECT_EQ(zone->RowSizes(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(zone->ImageFrames()[1]->ParentDZ(), zone);
    EXPECT_FALSE(canvas->Dropping().Insert());
}

TEST_F(OrvixCanvasDropTest, ARestingDragTurnsIntoASwapOnceTheHoverTimeHasRunOut) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
    Fill(zone, {2});
    const auto frame = Fill(AddZone(0.7, 0.1, 0.2, 0.2), {1}).front();
    auto& dropping = canvas->Dropping();
    dropping.DragStep({160, 110}, nullptr, frame);
    const auto& timer = dropping.HoverTimer();
    EXPECT_EQ(timer.GetMode(), platform::Timer::Mode::Single);
    pump.Advance(DropTool::kDragHoverDelay - 100);
    dropping.DragStep({161, 110}, nullptr, frame); // moved on: the wait starts again
    pump.Advance(DropTool::kDragHoverDelay - 100);
    EXPECT_FALSE(dropping.SwapsFrames());
    dropping.DragStep({161, 110}, nullptr, frame); // resting
    pump.Advance(200);
    EXPECT_TRUE(dropping.SwapsFrames());
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(OrvixCanvasDropTest, APhotoDraggedOverThePageChangesItOnlyWhenDropped) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5); // (100, 60, 500, 300)
    const auto frames = Fill(zone, {2});
    const auto thumbnail = std::make_shared<Texture>(4, 4);
    page->SetThumbnail(thumbnail);
    auto payload = Images({MakeImage()});
    for (int x = 580; x >= 120; x -= 40)
        DragOver(payload, x, 110);
    DragOver(payload, 215, 110); // between the two frames
    ASSERT_TRUE(canvas->Dropping().Insert()) << "the drag shows where it would land";
    EXPECT_EQ(zone->ImageFrames(), frames);
    EXPECT_EQ(page->Thumbnail(), thumbnail);
    EXPECT_EQ(page->Children().size(), 1u);
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(dropped, 0);

    ASSERT_TRUE(Drop(payload, 215, 110));
    EXPECT_EQ(zone->ImageFrames().size(), 3u);
    EXPECT_EQ(page->Thumbnail(), nullptr);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(payload.DropResult(), DragPayload::Result::Copied) << "photographs stay where they came from";
}

TEST_F(OrvixCanvasDropTest, InSingleZoneModeTheOneZoneIsMadeByTheDropNotByTheDragOver) {
    canvas->SetSingleDZMode(true);
    auto payload = Images({MakeImage()});
    DragOver(payload, 300, 200);
    DragOver(payload, 320, 200);
    EXPECT_TRUE(page->Children().empty());
    ASSERT_TRUE(Drop(payload, 320, 200));
    ASSERT_EQ(page->Children().size(), 1u);
    EXPECT_EQ(ZoneAt(0)->ImageFrames().size(), 1u);
}

TEST_F(OrvixCanvasDropTest, TheFeedbackIsDrawnOverTheItemsOnScreenOnlyAndRepaintsOnlyWhereItChanges) {
    constexpr platform::Colour kHighlight = GlobalDefs::HighlightColor().value;
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5); // (100, 60, 500, 300)
    const auto front = AddZone(0.2, 0.2, 0.1, 0.1);
    front->SetBackgroundColor(Color(0x00445566), {});
    auto& dropping = canvas->Dropping();
    host->invalidated.clear();
    dropping.SetHighlightedZone(zone);
    EXPECT_EQ(host->invalidated, (std::vector<platform::Rect>{{100, 60, 500, 300}}));
    dropping.SetHighlightedZone(zone);
    EXPECT_EQ(host->invalidated.size(), 1u) << "the same zone again repaints nothing";

    testsupport::RecordingGraphicsContext g;
    g.width = 1000;
    g.height = 600;
    canvas->Draw(g, nullptr);
    ASSERT_FALSE(g.calls.empty());
    const auto& last = g.calls.back();
    EXPECT_EQ(last.name, "DrawRect") << "the outline, drawn after every item";
    EXPECT_EQ(last.colour, kHighlight);
    EXPECT_EQ(last.pen, 4);
    EXPECT_EQ(last.args, (std::vector<int>{100, 60, 500, 300}));

    // An insertion point in place of the outline: the bar alone repaints, at the zone's corner.
    host->invalidated.clear();
    dropping.SetInsert(DropZoneInsertionData{zone, {20, 30, 6, 200}, 0, 1, EnumInsertionType::InsertInLine});
    dropping.SetHighlightedZone(nullptr);
    EXPECT_EQ(host->invalidated, (std::vector<platform::Rect>{{120, 90, 6, 200}, {100, 60, 500, 300}}));
    // The same zone and bar keep the insertion there.
    dropping.SetInsert(DropZoneInsertionData{zone, {20, 30, 6, 200}, 0, 3, EnumInsertionType::InsertInLine});
    EXPECT_EQ(dropping.Insert()->ImageIndex, 1);

    canvas->SetExportMode(true);
    testsupport::RecordingGraphicsContext exported;
    exported.width = 1000;
    exported.height = 600;
    canvas->Draw(exported, nullptr);
    for (const auto& call : exported.calls)
        EXPECT_NE(call.colour, kHighlight) << "no feedback in an export: " << call.name;
}

TEST_F(OrvixCanvasDropTest, ADropIsOneEditOfThePageThatOneUndoTakesBackWhole) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5); // (100, 60, 500, 300)
    Fill(zone, {2});
    struct Case {
        const char* name;
        std::function<bool()> drop;
    };
    const std::vector<Case> cases{
        {"a photo between two frames",
         [&] {
             auto payload = Images({MakeImage()});
             DragOver(payload, 215, 110);
             return Drop(payload, 215, 110);
         }},
        {"a photo on free area, in a zone of its own", [&] { return DropImages({MakeImage()}, 800, 500); }},
        {"photos spread over a zone",
         [&] {
             return DropImages({MakeImage(), MakeImage()}, 300, 300);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        History::Reset();
        History::SetTarget(page, false);
        // The page as the last undo left it, placed on the canvas as the next paint places it.
        root->FlatUI()->PrepareToPaint();
        const auto before = Described();
        ASSERT_TRUE(c.drop());
        const auto after = Described();
        EXPECT_NE(after, before);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        History::Undo();
        EXPECT_EQ(Described(), before);
        History::Redo();
        EXPECT_EQ(Described(), after);
        History::Undo();
    }
}

TEST_F(OrvixCanvasDropTest, AFrameTheZoneRefusesChangesNothingAndLeavesNoUndoStep) {
    const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
    const auto frames = Fill(zone, {2});
    canvas->refusesInserts = true;
    ASSERT_TRUE(DropImages({MakeImage()}, 215, 110));
    EXPECT_EQ(zone->ImageFrames(), frames);
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(dropped, 0);
}

TEST_F(OrvixCanvasDropTest, AFrameLandsWhereItFallsAsOneStepAndTellsItsSourceWhetherItWasTaken) {
    using Result = DragPayload::Result;
    struct Case {
        const char* name;
        const char* carried;                 // "f0", "f1", "f2" of the zone, "o0" of the other zone
        std::optional<platform::Point> over; // where the drag last showed where it would land
        platform::Point at;
        std::vector<std::string> expected; // the zone's frames after the drop
        Result result;
        bool panned = false; // the frame's photograph panned on the canvas before the drop
    };
    // The zone at (100, 60, 500, 300) with frames at 110, 220 and 330 across, 100 wide; the other
    // zone's one frame at (710, 70).
    const std::vector<Case> cases{
        {"between two frames of another zone",
         "o0",
         platform::Point{215, 110},
         {215, 110},
         {"f0", "o0", "f1", "f2"},
         Result::Moved},
        {"further along its own line",
         "f0",
         platform::Point{325, 110},
         {325, 110},
         {"f1", "f0", "f2"},
         Result::Copied},
        {"on the frame the insertion point swaps with",
         "o0",
         platform::Point{160, 110},
         {160, 110},
         {"o0", "f1", "f2"},
         Result::Copied},
        {"on another frame of its own zone",
         "f0",
         std::nullopt,
         {380, 110},
         {"f2", "f1", "f0"},
         Result::Copied},
        {"into another zone away from its lines",
         "o0",
         std::nullopt,
         {160, 110},
         {"f0", "f1", "f2", "o0"},
         Result::Moved},
        {"on itself, keeping the crop its drag panned to",
         "f0",
         std::nullopt,
         {160, 110},
         {"f0", "f1", "f2"},
         Result::Copied,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->SetChildren({}, {});
        const auto zone = AddZone(0.1, 0.1, 0.5, 0.5);
        const auto inZone = Fill(zone, {3});
        const auto inOther = Fill(AddZone(0.7, 0.1, 0.2, 0.2), {1});
        const std::map<std::string, std::shared_ptr<ImageFrame>> frames{
            {"f0", inZone[0]}, {"f1", inZone[1]}, {"f2", inZone[2]}, {"o0", inOther[0]}};
        root->FlatUI()->PrepareToPaint();
        History::Reset();
        History::SetTarget(page, false);
        const auto carried = frames.at(c.carried);
        const double centre = carried->CenterX();
        if (c.panned)
            canvas->Items().Pan(carried, 12, 0);
        DragPayload payload(DragPayload::Kind::ImageFrame, carried);
        if (c.over)
            canvas->Dropping().DragStep(*c.over, nullptr, carried);

        ASSERT_TRUE(Drop(payload, c.at.X, c.at.Y));
        std::vector<std::string> names;
        for (const auto& frame : zone->ImageFrames())
            for (const auto& [name, known] : frames)
                if (known == frame)
                    names.push_back(name);
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(payload.DropResult(), c.result);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        EXPECT_EQ(carried->ParentDZ(), zone);
        EXPECT_EQ(carried->CenterX() != centre, c.panned);
    }
}
