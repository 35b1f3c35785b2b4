#include "model/page/CanvasText.h"
#include "PageFixtures.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedText.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace pagefixtures;
using testsupport::RecordingGraphicsContext;

namespace {

constexpr double kQuarterTurn = -1.570796326795;
constexpr double kHalfTurn = -3.14159265359;

class CanvasTextTest : public ModelTest {
protected:
    CanvasTextTest() {
        page->SetWidth(3000);
        page->SetHeight(2400);
        canvas->page = page;
        box->SetTextFont(testsupport::TestFontFamily(), {});
    }

    PageView View() const { return canvas->View(); }

    // A box of half the page's width centred on the page, fitted automatically.
    void PlaceBox(const std::string& text) {
        box->SetText(text, {});
        box->SetWidthPercent(0.5, {});
        box->SetCentre(0.5, 0.5, {});
    }

    // Waits for the render thread to end, then delivers what it posted.
    bool WaitForBackgroundRender() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (placed->BackgroundRenderRunning() && std::chrono::steady_clock::now() < deadline)
            platform::SleepMilliseconds(2);
        platform::RunPostedWork();
        return !placed->BackgroundRenderRunning();
    }

    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>(1000, 500);
    std::shared_ptr<CanvasText> box =
        std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    // The canvas's placement of the text.
    std::shared_ptr<PlacedText> placed = std::make_shared<PlacedText>(box);
};

TEST_F(CanvasTextTest, NewBoxValues) {
    const CanvasText fresh(PersistenceManager::Instance());
    EXPECT_EQ(fresh.Text(), "\"Test String\"");
    EXPECT_EQ(fresh.Text().size(), 13u);
    EXPECT_EQ(PlacedText(std::make_shared<CanvasText>(PersistenceManager::Instance())).Width(), 0.3);
    EXPECT_EQ(fresh.WidthPercent(), 0);
    EXPECT_EQ(fresh.HeightPercent(), 0);
    EXPECT_EQ(fresh.TextSizeRatio(), 0);
    EXPECT_EQ(fresh.CanvasItemType(), GlobalDefs::EnumCanvasItemType::Text);
    EXPECT_EQ(box->PageId(), page->Id());
}

TEST_F(CanvasTextTest, PlacementIsClampedToTheCanvasAndStoredAsFractions) {
    struct Case {
        int x, y;
        double left, top;
    };
    placed->SetSize(View(), 100, 50, {});
    for (const auto& c : std::vector<Case>{{-20, 5, 0, 5}, {5000, 5, 999, 5}, {100, 600, 100, 499}}) {
        placed->SetPosition(View(), c.x, c.y, {});
        EXPECT_EQ(placed->Left(), c.left);
        EXPECT_EQ(placed->Top(), c.top);
        EXPECT_DOUBLE_EQ(box->X(), (c.left + 50) / 1000);
        EXPECT_DOUBLE_EQ(box->Y(), (c.top + 25) / 500);
    }
    EXPECT_TRUE(placed->Contains(100, 499));
    EXPECT_FALSE(placed->Contains(200, 499)) << "the right edge is outside";

    placed->SetSize(View(), 0, 0, {});
    EXPECT_EQ(placed->Width(), 1);
    EXPECT_EQ(placed->Height(), 1);
    placed->SetSize(View(), 5000, 5000, {});
    EXPECT_EQ(placed->Width(), 1000);
    EXPECT_EQ(placed->Height(), 500);

    struct Turn {
        double rotation, widthPercent, heightPercent;
    };
    for (const auto& t : std::vector<Turn>{{kQuarterTurn, 0.1, 0.4}, {0, 0.2, 0.2}, {kHalfTurn, 0.2, 0.2}}) {
        box->SetRotation(t.rotation, {});
        placed->SetSize(View(), 200, 100, {});
        EXPECT_DOUBLE_EQ(box->WidthPercent(), t.widthPercent) << t.rotation;
        EXPECT_DOUBLE_EQ(box->HeightPercent(), t.heightPercent) << t.rotation;
    }
}

TEST_F(CanvasTextTest, OnlyRealChangesDropTheRenderedText) {
    struct Case {
        const char* name;
        std::function<void(CanvasText&, PlacedText&)> change;
        bool drops;
    };
    const std::vector<Case> cases{
        {"same text", [](CanvasText& b, PlacedText&) { b.SetText(b.Text(), {}); }, false},
        {"other case", [](CanvasText& b, PlacedText&) { b.SetText("\"test string\"", {}); }, true},
        {"bold", [](CanvasText& b, PlacedText&) { b.SetBold(true, {}); }, true},
        {"same colour", [](CanvasText& b, PlacedText&) { b.SetTextColor(b.TextColor(), {}); }, false},
        {"points", [this](CanvasText& b, PlacedText&) { b.SetTextSizeInPoints(*page, 30, {}); }, false},
        {"same size",
         [this](CanvasText&, PlacedText& p) {
             p.SetSize(View(), static_cast<int>(p.Width()), static_cast<int>(p.Height()), {});
         },
         false},
        {"new size", [this](CanvasText&, PlacedText& p) { p.SetSize(View(), 120, 40, {}); }, true},
    };
    for (const auto& c : cases) {
        placed->SetSize(View(), 100, 50, {});
        placed->RenderCache(*canvas);
        ASSERT_NE(placed->Cache(), nullptr) << c.name;
        c.change(*box, *placed);
        // What the text's change made stale goes when the view follows it.
        placed->Follow(*canvas);
        EXPECT_EQ(placed->Cache() == nullptr, c.drops) << c.name;
    }
}

TEST_F(CanvasTextTest, PointsRoundTripThroughTheDiagonalRatio) {
    struct Case {
        int points;
        double ratio;
    };
    for (const auto& c :
         std::vector<Case>{{24, 0.0260290}, {10, 0.0108454}, {9, 0.0097609}, {72, 0.0780869}}) {
        box->SetTextSizeInPoints(*page, c.points, {});
        EXPECT_NEAR(box->TextSizeRatio(), c.ratio, 5e-7) << c.points;
        EXPECT_EQ(box->TextSizeInPoints(*page), c.points) << "reads back what was set";
    }
}

TEST_F(CanvasTextTest, DrawingWithoutTextDrawsNothing) {
    RecordingGraphicsContext g;
    PlaceBox("Words");
    placed->RenderCache(*canvas);
    ASSERT_NE(placed->Cache(), nullptr);
    box->SetText("", {});
    placed->Draw(g, *canvas, false, nullptr);
    EXPECT_TRUE(g.calls.empty());
}

TEST_F(CanvasTextTest, FirstPreparationFitsTheLongestLineAndMeasuresTheBox) {
    PlaceBox("A short line\nThe longest line of the three\nEnd");
    RecordingGraphicsContext g;
    placed->Draw(g, *canvas, false, nullptr);
    EXPECT_TRUE(g.calls.empty()) << "nothing rendered yet, and drawing renders nothing";
    placed->PrepareToDraw(*canvas);
    placed->Draw(g, *canvas, false, nullptr);
    ASSERT_NE(placed->Cache(), nullptr);
    EXPECT_GT(placed->TextSizeRatio(), 0);
    EXPECT_GT(placed->HeightPercent(), 0);
    EXPECT_DOUBLE_EQ(placed->Width(), 500);
    EXPECT_DOUBLE_EQ(placed->Height(), placed->Cache()->Height());
    EXPECT_LE(placed->Cache()->Width(), 500);
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].args[0], static_cast<int>(500 - placed->Width() / 2));

    // A fixed ratio keeps the line breaks at another zoom: twice the canvas, twice the texture.
    const int narrow = placed->Cache()->Width();
    const auto firstCache = placed->Cache();
    canvas->height = 900; // a change of height alone renders nothing
    placed->PrepareToDraw(*canvas);
    EXPECT_EQ(placed->Cache(), firstCache);
    canvas->width = 2000;
    canvas->workArea = {0, 0, 2000, 1000};
    placed->PrepareToDraw(*canvas);
    EXPECT_NE(placed->Cache(), firstCache);
    EXPECT_NEAR(placed->Cache()->Width(), 2 * narrow, 2);
}

TEST_F(CanvasTextTest, QuarterTurnTakesItsExtentsAcross) {
    PlaceBox("Turned");
    box->SetHeightPercent(0.1, {});
    box->SetRotation(kQuarterTurn, {});
    placed->RenderCache(*canvas);
    ASSERT_NE(placed->Cache(), nullptr);
    EXPECT_DOUBLE_EQ(placed->Width(), 0.1 * 500);
    EXPECT_DOUBLE_EQ(placed->Height(), 0.5 * 1000);
    EXPECT_GT(placed->Cache()->Height(), placed->Cache()->Width());
    box->SetRotation(kHalfTurn, {});
    placed->RenderCache(*canvas);
    EXPECT_DOUBLE_EQ(placed->Width(), 500);
}

TEST_F(CanvasTextTest, BackgroundRenderArrivesOnTheMainThread) {
    PlaceBox("Rendered in the background");
    placed->MakeNewCache(*canvas);
    EXPECT_EQ(placed->Cache(), nullptr) << "nothing is written from the render thread";
    ASSERT_TRUE(
        platform::RunEventsUntil([&] { return placed->Cache() != nullptr; }, std::chrono::seconds(10)));
    EXPECT_GT(placed->TextSizeRatio(), 0);
    EXPECT_DOUBLE_EQ(placed->Width(), 500);
}

TEST_F(CanvasTextTest, NewestRenderRequestWins) {
    PlaceBox("An older request");
    placed->MakeNewCache(*canvas);
    box->SetText("Newer", {});
    placed->RenderCache(*canvas); // a paint renders on the main thread meanwhile
    const auto newest = placed->Cache();
    ASSERT_NE(newest, nullptr);
    ASSERT_TRUE(WaitForBackgroundRender());
    EXPECT_EQ(placed->Cache(), newest);

    box->SetText("First of two", {});
    placed->MakeNewCache(*canvas);
    box->SetText("X", {});
    placed->MakeNewCache(*canvas);
    ASSERT_TRUE(WaitForBackgroundRender());
    ASSERT_NE(placed->Cache(), nullptr);
    const int shortWidth = placed->Cache()->Width();
    box->SetText("First of two", {});
    placed->RenderCache(*canvas);
    EXPECT_LT(shortWidth, placed->Cache()->Width()) << "the texture is the later text's";
}

// A canvas holds the page it shows and the page holds its items, so an item keeps no strong hold
// on a canvas: pages, zones and text items left the last owner's hands are freed (a strong one
// made a cycle that LeakSanitizer reported, and pages accumulated over a session).
TEST_F(CanvasTextTest, APageShownOnACanvasIsFreedWithItsItems) {
    auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    page->SetChildren({zone, box}, {});
    {
        PlacedZone placedZone(zone);
        placedZone.PrepareToDraw(*canvas);
        placed->PrepareToDraw(*canvas);
    }
    placed.reset();
    const std::weak_ptr<CanvasContent> shownPage = page;
    const std::weak_ptr<FakeCanvas> shownOn = canvas;
    const std::weak_ptr<DropZone> pageZone = zone;
    const std::weak_ptr<CanvasText> pageText = box;
    zone.reset();
    box.reset();
    page.reset();
    canvas.reset();

    EXPECT_TRUE(shownPage.expired());
    EXPECT_TRUE(shownOn.expired());
    EXPECT_TRUE(pageZone.expired());
    EXPECT_TRUE(pageText.expired());
}

TEST_F(CanvasTextTest, BoxOnARemovedCanvasStillEndsItsRender) {
    PlaceBox("Going away");
    placed->MakeNewCache(*canvas);
    const std::weak_ptr<CanvasText> removedBox = box;
    const std::weak_ptr<PlacedText> removedPlacement = placed;
    const std::weak_ptr<FakeCanvas> removedCanvas = canvas;
    const std::weak_ptr<CanvasContent> removedPage = page;
    canvas.reset();
    page.reset();
    box.reset();
    placed.reset(); // waits for the render to end

    // The render works on copies: it kept neither the box nor its canvas or page alive.
    EXPECT_TRUE(removedBox.expired());
    EXPECT_TRUE(removedPlacement.expired());
    EXPECT_TRUE(removedCanvas.expired());
    EXPECT_TRUE(removedPage.expired());
    // A result posted before the render ended finds no box and is dropped; nothing comes later.
    platform::RunPostedWork();
    std::size_t later = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < deadline) {
        platform::SleepMilliseconds(10);
        later += platform::RunPostedWork();
    }
    EXPECT_EQ(later, 0u) << "the render went on after its box was removed";
}

} // namespace
