#include "CanvasFixture.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/PlacedOnCanvas.h"

using namespace canvasfixtures;
using testsupport::Placed;

namespace {

class HitTest : public CanvasTest {
protected:
    std::shared_ptr<CanvasContent> page = MakePage(1000, 500);
    std::shared_ptr<TestCanvas> canvas = CanvasShowing(page);
};

TEST_F(HitTest, AnItemHoldsItsLeftAndTopEdgesButNotItsRightAndBottom) {
    // (100, 100, 500, 250) on the canvas.
    const auto zone = AddZone(canvas, 0.1, 0.2, 0.5, 0.5);
    struct Case {
        int x, y;
        bool hit;
    };
    for (const auto& c : {Case{100, 100, true}, Case{599, 349, true}, Case{600, 100, false},
                          Case{100, 350, false}, Case{99, 200, false}}) {
        EXPECT_EQ(canvas->Items().ItemAt({c.x, c.y}), c.hit ? zone : nullptr) << c.x << "," << c.y;
        EXPECT_EQ(canvas->ZoneAt({c.x, c.y}, false), c.hit ? zone : nullptr) << c.x << "," << c.y;
    }
}

TEST_F(HitTest, TheFrontMostItemAnswers) {
    const auto back = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto text = MakeItem({200, 100, 100, 50});
    page->AddChild(text, {});
    EXPECT_EQ(canvas->Items().ItemAt({210, 110}), text);
    // Items of other kinds are no drop zones.
    EXPECT_EQ(canvas->ZoneAt({210, 110}, false), back);
    EXPECT_EQ(canvas->Items().ItemAt({900, 400}), nullptr);
}

TEST_F(HitTest, ABackgroundZoneInFrontIsPassedOverOnlyWhenAsked) {
    const auto normal = AddZone(canvas, 0.1, 0.1, 0.5, 0.5);
    const auto background = AddZone(canvas, 0, 0, 1, 1);
    background->SetBackgroundDZ(true, {});
    EXPECT_EQ(canvas->ZoneAt({200, 100}, true), normal);
    EXPECT_EQ(canvas->ZoneAt({200, 100}, false), background);
    EXPECT_EQ(canvas->ZoneAt({900, 450}, true), nullptr);
}

TEST_F(HitTest, InSingleZoneModeEveryPointFindsTheOneZone) {
    canvas->SetSingleDZMode(true);
    const auto zone = AddZone(canvas, 0, 0, 0.1, 0.1);
    EXPECT_EQ(canvas->ZoneAt({900, 450}, false), zone);
    EXPECT_EQ(page->Children().size(), 1u);
}

TEST_F(HitTest, InSingleZoneModeAPageWithoutAUsableZoneFindsNoneUntilTheCanvasAddsOne) {
    canvas->SetSingleDZMode(true);
    const auto background = AddZone(canvas, 0, 0, 1, 1);
    background->SetBackgroundDZ(true, {});
    EXPECT_EQ(canvas->ZoneAt({5, 5}, true), nullptr) << "looking makes nothing";
    EXPECT_EQ(page->Children().size(), 1u);
    const auto made = canvas->NewSingleZone();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(page->Children().size(), 1u) << "the edit that fills it adds it";
    page->AddChild(made, {});
    EXPECT_EQ(made->PageId(), page->Id());
    const auto placed = Placed(canvas, made);
    EXPECT_EQ(placed->Placement().value_or(ZonePlacement{}).View(), canvas->View());
    EXPECT_EQ(placed->Width(), 1000);
    EXPECT_EQ(placed->Height(), 500);
    EXPECT_EQ(canvas->ZoneAt({700, 300}, true), made);

    // Without a page nothing is found or made.
    const auto empty = std::make_shared<TestCanvas>();
    empty->SetSingleDZMode(true);
    EXPECT_EQ(empty->ZoneAt({5, 5}, false), nullptr);
    EXPECT_EQ(empty->Items().ItemAt({5, 5}), nullptr);
    EXPECT_EQ(empty->FrameAt({5, 5}), nullptr);
    EXPECT_EQ(empty->Items().FrameCount(), 0);
    EXPECT_EQ(empty->NewSingleZone(), nullptr);
}

TEST_F(HitTest, AFrameIsFoundInTheFrontMostZoneUnderThePoint) {
    // (100, 100, 500, 250) with frames from its corner.
    const auto zone = AddZone(canvas, 0.1, 0.2, 0.5, 0.5);
    const auto first = AddFrame(canvas, zone, {10, 10, 100, 100});
    const auto second = AddFrame(canvas, zone, {120, 10, 100, 100});
    EXPECT_EQ(canvas->FrameAt({110, 110}), first);
    EXPECT_EQ(canvas->FrameAt({220, 209}), second);
    // Between the frames.
    EXPECT_EQ(canvas->FrameAt({215, 150}), nullptr);

    // A zone in front hides the frame behind it.
    AddZone(canvas, 0.2, 0.2, 0.1, 0.5);
    EXPECT_EQ(canvas->FrameAt({220, 150}), nullptr);
}

TEST_F(HitTest, EveryFrameOfEveryZoneCounts) {
    const auto a = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto b = AddZone(canvas, 0.5, 0.5, 0.5, 0.5);
    for (int i = 0; i < 3; ++i)
        AddFrame(canvas, a, {0, 0, 10, 10});
    AddFrame(canvas, b, {0, 0, 10, 10});
    // An empty frame counts too.
    b->AppendFrame(std::make_shared<ImageFrame>(PersistenceManager::Instance()), {});
    page->AddChild(MakeItem({0, 0, 10, 10}), {});
    EXPECT_EQ(canvas->Items().FrameCount(), 5);
}

} // namespace
