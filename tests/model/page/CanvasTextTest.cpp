#include "model/page/CanvasText.h"
#include "PageFixtures.h"
#include "model/dropzones/PagePlacement.h"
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
        box->SetTextFont(testsupport::TestFontFamily());
    }

    PageView View() const { return canvas->View(); }

    // A box of half the page's width centred on the page, fitted automatically.
    void PlaceBox(const std::string& text) {
        box->SetText(text);
        box->SetWidthPercent(0.5);
        box->SetCentre(0.5, 0.5);
    }

    // Waits for the render thread to end, then delivers what it posted.
    bool WaitForBackgroundRender() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (box->BackgroundRenderRunning() && std::chrono::steady_clock::now() < deadline)
            platform::SleepMilliseconds(2);
        platform::RunPostedWork();
        return !box->BackgroundRenderRunning();
    }

    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>();
    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>(1000, 500);
    std::shared_ptr<CanvasText> box = std::make_shared<CanvasText>(page->Id());
};

TEST_F(CanvasTextTest, NewBoxValues) {
    const CanvasText fresh;
    EXPECT_EQ(fresh.Text(), "\"Test String\"");
    EXPECT_EQ(fresh.Text().size(), 13u);
    EXPECT_EQ(fresh.Width(), 0.3);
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
    box->SetSize(View(), 100, 50);
    for (const auto& c : std::vector<Case>{{-20, 5, 0, 5}, {5000, 5, 999, 5}, {100, 600, 100, 499}}) {
        box->SetPosition(View(), c.x, c.y);
        EXPECT_EQ(box->Left(), c.left);
        EXPECT_EQ(box->Top(), c.top);
        EXPECT_DOUBLE_EQ(box->X(), (c.left + 50) / 1000);
        EXPECT_DOUBLE_EQ(box->Y(), (c.top + 25) / 500);
    }
    EXPECT_TRUE(box->Contains(100, 499));
    EXPECT_FALSE(box->Contains(200, 499)) << "the right edge is outside";

    box->SetSize(View(), 0, 0);
    EXPECT_EQ(box->Width(), 1);
    EXPECT_EQ(box->Height(), 1);
    box->SetSize(View(), 5000, 5000);
    EXPECT_EQ(box->Width(), 1000);
    EXPECT_EQ(box->Height(), 500);

    struct Turn {
        double rotation, widthPercent, heightPercent;
    };
    for (const auto& t : std::vector<Turn>{{kQuarterTurn, 0.1, 0.4}, {0, 0.2, 0.2}, {kHalfTurn, 0.2, 0.2}}) {
        box->SetRotation(t.rotation);
        box->SetSize(View(), 200, 100);
        EXPECT_DOUBLE_EQ(box->WidthPercent(), t.widthPercent) << t.rotation;
        EXPECT_DOUBLE_EQ(box->HeightPercent(), t.heightPercent) << t.rotation;
    }
}

TEST_F(CanvasTextTest, OnlyRealChangesDropTheRenderedText) {
    struct Case {
        const char* name;
        std::function<void(CanvasText&)> change;
        bool drops;
    };
    const std::vector<Case> cases{
        {"same text", [](CanvasText& b) { b.SetText(b.Text()); }, false},
        {"other case", [](CanvasText& b) { b.SetText("\"test string\""); }, true},
        {"bold", [](CanvasText& b) { b.SetBold(true); }, true},
        {"same colour", [](CanvasText& b) { b.SetTextColor(b.TextColor()); }, false},
        {"points", [this](CanvasText& b) { b.SetTextSizeInPoints(*page, 30); }, false},
        {"same size",
         [this](CanvasText& b) {
             b.SetSize(View(), static_cast<int>(b.Width()), static_cast<int>(b.Height()));
         },
         false},
        {"new size", [this](CanvasText& b) { b.SetSize(View(), 120, 40); }, true},
    };
    for (const auto& c : cases) {
        box->SetSize(View(), 100, 50);
        box->RenderCache(*canvas);
        ASSERT_NE(box->Cache(), nullptr) << c.name;
        c.change(*box);
        EXPECT_EQ(box->Cache() == nullptr, c.drops) << c.name;
    }
}

TEST_F(CanvasTextTest, PointsRoundTripThroughTheDiagonalRatio) {
    struct Case {
        int points;
        double ratio;
    };
    for (const auto& c :
         std::vector<Case>{{24, 0.0260290}, {10, 0.0108454}, {9, 0.0097609}, {72, 0.0780869}}) {
        box->SetTextSizeInPoints(*page, c.points);
        EXPECT_NEAR(box->TextSizeRatio(), c.ratio, 5e-7) << c.points;
        EXPECT_EQ(box->TextSizeInPoints(*page), c.points) << "reads back what was set";
    }
}

TEST_F(CanvasTextTest, DrawingWithoutTextDrawsNothing) {
    RecordingGraphicsContext g;
    PlaceBox("Words");
    box->RenderCache(*canvas);
    ASSERT_NE(box->Cache(), nullptr);
    box->SetText("");
    box->Draw(g, *canvas, false, nullptr);
    EXPECT_TRUE(g.calls.empty());
}

TEST_F(CanvasTextTest, FirstPreparationFitsTheLongestLineAndMeasuresTheBox) {
    PlaceBox("A short line\nThe longest line of the three\nEnd");
    RecordingGraphicsContext g;
    box->Draw(g, *canvas, false, nullptr);
    EXPECT_TRUE(g.calls.empty()) << "nothing rendered yet, and drawing renders nothing";
    box->PrepareToDraw(canvas);
    box->Draw(g, *canvas, false, nullptr);
    ASSERT_NE(box->Cache(), nullptr);
    EXPECT_GT(box->TextSizeRatio(), 0);
    EXPECT_GT(box->HeightPercent(), 0);
    EXPECT_DOUBLE_EQ(box->Width(), 500);
    EXPECT_DOUBLE_EQ(box->Height(), box->Cache()->Height());
    EXPECT_LE(box->Cache()->Width(), 500);
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].args[0], static_cast<int>(500 - box->Width() / 2));

    // A fixed ratio keeps the line breaks at another zoom: twice the canvas, twice the texture.
    const int narrow = box->Cache()->Width();
    const auto firstCache = box->Cache();
    canvas->height = 900; // a change of height alone renders nothing
    box->PrepareToDraw(canvas);
    EXPECT_EQ(box->Cache(), firstCache);
    canvas->width = 2000;
    canvas->workArea = {0, 0, 2000, 1000};
    box->PrepareToDraw(canvas);
    EXPECT_NE(box->Cache(), firstCache);
    EXPECT_NEAR(box->Cache()->Width(), 2 * narrow, 2);
}

TEST_F(CanvasTextTest, QuarterTurnTakesItsExtentsAcross) {
    PlaceBox("Turned");
    box->SetHeightPercent(0.1);
    box->SetRotation(kQuarterTurn);
    box->RenderCache(*canvas);
    ASSERT_NE(box->Cache(), nullptr);
    EXPECT_DOUBLE_EQ(box->Width(), 0.1 * 500);
    EXPECT_DOUBLE_EQ(box->Height(), 0.5 * 1000);
    EXPECT_GT(box->Cache()->Height(), box->Cache()->Width());
    box->SetRotation(kHalfTurn);
    box->RenderCache(*canvas);
    EXPECT_DOUBLE_EQ(box->Width(), 500);
}

TEST_F(CanvasTextTest, BackgroundRenderArrivesOnTheMainThread) {
    PlaceBox("Rendered in the background");
    box->MakeNewCache(*canvas);
    EXPECT_EQ(box->Cache(), nullptr) << "nothing is written from the render thread";
    ASSERT_TRUE(platform::RunEventsUntil([&] { return box->Cache() != nullptr; }, std::chrono::seconds(10)));
    EXPECT_GT(box->TextSizeRatio(), 0);
    EXPECT_DOUBLE_EQ(box->Width(), 500);
}

TEST_F(CanvasTextTest, NewestRenderRequestWins) {
    PlaceBox("An older request");
    box->MakeNewCache(*canvas);
    box->SetText("Newer");
    box->RenderCache(*canvas); // a paint renders on the main thread meanwhile
    const auto newest = box->Cache();
    ASSERT_NE(newest, nullptr);
    ASSERT_TRUE(WaitForBackgroundRender());
    EXPECT_EQ(box->Cache(), newest);

    box->SetText("First of two");
    box->MakeNewCache(*canvas);
    box->SetText("X");
    box->MakeNewCache(*canvas);
    ASSERT_TRUE(WaitForBackgroundRender());
    ASSERT_NE(box->Cache(), nullptr);
    const int shortWidth = box->Cache()->Width();
    box->SetText("First of two");
    box->RenderCache(*canvas);
    EXPECT_LT(shortWidth, box->Cache()->Width()) << "the texture is the later text's";
}

// A canvas holds the page it shows and the page holds its items, so an item keeps no strong hold
// on a canvas: pages, zones and text items left the last owner's hands are freed (a strong one
// made a cycle that LeakSanitizer reported, and pages accumulated over a session).
TEST_F(CanvasTextTest, APageShownOnACanvasIsFreedWithItsItems) {
    auto zone = DropZone::Create(0, 0, 1, 1, page->Id());
    PagePlacement::Place(*zone, *canvas);
    page->SetChildren({zone, box});
    box->PrepareToDraw(canvas);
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
    box->MakeNewCache(*canvas);
    const std::weak_ptr<CanvasText> removedBox = box;
    const std::weak_ptr<FakeCanvas> removedCanvas = canvas;
    const std::weak_ptr<CanvasContent> removedPage = page;
    canvas.reset();
    page.reset();
    box.reset(); // waits for the render to end

    // The render works on copies: it kept neither the box nor its canvas or page alive.
    EXPECT_TRUE(removedBox.expired());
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
