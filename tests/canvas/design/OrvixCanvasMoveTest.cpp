#include "PointerFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"
#include "support/StoredState.h"

#include "canvas/design/AlignTool.h"
#include "canvas/design/DropTool.h"
#include "canvas/design/FrameKeyCommands.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "canvas/design/SelectTool.h"
#include "model/page/CanvasGuideLine.h"
#include "platform/Desktop.h"
#include "platform/DragItem.h"
#include "support/ZoneKeys.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

using namespace pointerfixtures;
using testsupport::Placed;

namespace {

class OrvixCanvasMoveTest : public PointerTest {
protected:
    OrvixCanvasMoveTest() { canvas->SetShowGuides(true); }
    ~OrvixCanvasMoveTest() override { platform::SetHeldModifierKeysForTesting(std::nullopt); }
};

} // namespace

TEST_F(OrvixCanvasMoveTest, AMovedZoneSnapsToAGuideShowsItAndStaysAttachedOptionPlacesItFreely) {
    const int safe = canvas->PositionOf(0);
    const auto zone = AddZone(0.3, 0.1, 0.2, 0.2); // (300, 60, 200, 120)
    canvas->Aligning().DragChildTo(zone, safe + 5, 60, 200, 120);
    EXPECT_EQ(Placed(canvas, zone)->GetPosition(), (platform::Point{safe, 60}));
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::SafeLeft);
    ASSERT_TRUE(canvas->Aligning().TempGuideV());
    EXPECT_EQ(canvas->Aligning().TempGuideV()->PosPixels(), safe);

    platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{.Option = true});
    canvas->Aligning().DragChildTo(zone, safe + 5, 60, 200, 120);
    EXPECT_EQ(Placed(canvas, zone)->GetPosition(), (platform::Point{safe + 5, 60}));
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::None);
    EXPECT_FALSE(canvas->Aligning().TempGuideV());
}

TEST_F(OrvixCanvasMoveTest, AZoneBesideAnotherTakesItsSpacingAndAlignedItLosesItsAttachments) {
    const auto other = AddZone(0.1, 0.1, 0.2, 0.2); // right edge at 300
    other->SetImageBuffer(0.02, {});                // 12 pixels on the 600-pixel short side
    const auto zone = AddZone(0.6, 0.5, 0.2, 0.2);
    canvas->Aligning().DragChildTo(zone, 316, 300, 200, 120);
    EXPECT_EQ(Placed(canvas, zone)->GetPosition().X, 312);
    EXPECT_DOUBLE_EQ(zone->TempImageBuffer(), 0.02);

    zone->SetLeftSnap(GlobalDefs::EnumGuideType::SafeLeft, {});
    canvas->Aligning().AlignChild(zone, "Top");
    EXPECT_EQ(Placed(canvas, zone)->GetPosition().Y, 180); // against the bottom of the zone above and left
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::None);
    canvas->Aligning().AlignChild(zone, "Center");
    // The attachment put its left edge on the safe line on this canvas, left of the other zone:
    // between the page's trim margins of 12 (12 and 988), and between 180 and the page's bottom.
    EXPECT_EQ(Placed(canvas, zone)->GetPosition(), (platform::Point{400, 330}));
}

// A frame dragged out of its zone into another is one move, made by the drop: it belongs to the
// other zone and has left its own while the drag still runs, the tool writing nothing after it,
// and one undo takes the whole move back.
TEST_F(OrvixCanvasMoveTest, AFrameDraggedIntoAnotherZoneLeavesItsOwnInTheDropsOneStep) {
    const auto source = AddZone(0.1, 0.1, 0.3, 0.3); // (100, 60, 300, 180)
    const auto target = AddZone(0.6, 0.1, 0.3, 0.3); // (600, 60, 300, 180)
    const auto moved = Fill(source, {2}).front();
    const auto kept = Fill(target, {1}).front();
    std::size_t stepsAtTheDrop = 0;
    std::string stateAtTheDrop;
    host->onDrag = [&](const platform::DragItem& item) {
        auto dropped = item;
        dropped.SetDropPosition({700, 110});
        const auto& payload = FlatUIRoot::FlatUIRoot::DragInFlight();
        EXPECT_EQ(payload->Item<ImageFrame>(DragPayload::Kind::ImageFrame), moved);
        root->FlatUI()->DropObject({dropped, platform::DragAction::Copy, payload.get()}, {700, 110});
        // Taken into the other zone, and out of its own, while the drag still runs.
        EXPECT_EQ(moved->ParentDZ(), target);
        EXPECT_EQ(source->ImageFrames().size(), 1u);
        stepsAtTheDrop = History::SnapshotCount();
        stateAtTheDrop = testsupport::StoredState(*page);
        return platform::DragAction::Copy;
    };
    const auto before = testsupport::StoredState(*page);

    Press(160, 110);
    canvas->Dropping().DragStep({700, 110}, nullptr, nullptr); // what the drag assistant's timer runs
    EXPECT_TRUE(canvas->Selecting().CarriesFrame());
    root->Event_MouseDrag({700, 110});
    ASSERT_EQ(host->dragsRun.size(), 1u);
    EXPECT_EQ(host->dragsRun[0].Text(), DragPayload::MarkerText(DragPayload::Kind::ImageFrame));

    EXPECT_EQ(target->ImageFrames(), (std::vector<std::shared_ptr<ImageFrame>>{kept, moved}));
    EXPECT_EQ(target->RowSizes(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(source->ImageFrames().size(), 1u);
    EXPECT_EQ(source->RowSizes(), (std::vector<std::int32_t>{1}));
    // The drag is over: nothing is left dragged, and the tool changed nothing after the drop.
    EXPECT_EQ(FlatUIRoot::FlatUIRoot::DragInFlight(), nullptr);
    Release(700, 110);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(stepsAtTheDrop, 1u);
    EXPECT_EQ(testsupport::StoredState(*page), stateAtTheDrop);
    History::Undo();
    EXPECT_EQ(testsupport::StoredState(*page), before);
}

// The keys act on the pixels of the canvas they are pressed on, whatever another view of the page
// did meanwhile: an export's plan at print size, or a render of the page at another size. Neither
// leaves the zone or its frames placed anywhere else than this canvas left them.
TEST_F(OrvixCanvasMoveTest, KeysMoveAZoneAsOnThisCanvasWhateverAnotherViewOfThePageDidMeanwhile) {
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile{
        {"nothing", [] {}},
        {"the print-size plan",
         [&] { FramesAtPrintSize::ForEach(page, [](const PlacedZone&, const PlacedFrame&) {}); }},
        {"a render at another size",
         [&] {
             const auto other = std::make_shared<OrvixCanvas>();
             other->SetPage(page);
             EXPECT_TRUE(other->RenderToImage(450, -1));
         }},
    };
    const auto keys = testsupport::KeysMovingAZone(*canvas);
    const auto rects = testsupport::ZoneAndFrameRects;
    for (const auto& [key, press] : keys) {
        std::optional<std::array<double, 2>> unplanned;
        for (const auto& [what, run] : meanwhile) {
            SCOPED_TRACE(std::string(key) + " after " + what);
            const auto zone = AddZone(0.3, 0.4, 0.2, 0.2); // (300, 240, 200, 120)
            Fill(zone, {2});
            const auto placed = rects(*Placed(canvas, zone));
            run();
            EXPECT_EQ(rects(*Placed(canvas, zone)), placed);
            EXPECT_FALSE(Placed(canvas, zone)->LayoutInvalid());
            press(zone);
            const std::array moved{zone->LeftPercent(), zone->TopPercent()};
            if (!unplanned)
                unplanned = moved;
            EXPECT_EQ(moved, *unplanned);
            page->RemoveChild(zone, {});
        }
    }
}
