#include "PointerFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/design/TextTool.h"
#include "core/drawing/HostGraphicsContext.h"
#include "model/page/CanvasText.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RectText.h"
#include "support/TestFont.h"

#include <algorithm>
#include <functional>

using namespace pointerfixtures;
using testsupport::Placed;

namespace text_tool_test {

// The canvas's text tool over a page with a zone and a text item of 300 x 60 at (100, 100).
class TextToolTest : public PointerTest {
protected:
    TextToolTest() {
        zone = AddZone(0.5, 0.5, 0.2, 0.2);
        text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
        page->AddChild(text, {});
        Placed(canvas, text)->SetPositionAndSize(canvas->View(), 100, 100, 300, 60, {});
        text->SetText("Wedding", {});
    }
    TextTool& Tool() { return canvas->Texting(); }
    // Far enough apart that the history's merging of quick records plays no part.
    void Later() { pump.Clock().AdvanceMilliseconds(200); }

    std::shared_ptr<DropZone> zone;
    std::shared_ptr<CanvasText> text;
};

TEST_F(TextToolTest, TheToolEditsTheItemItWasHandedUntilTheCanvasMovesOn) {
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"another selection", [this] { canvas->SetSelectedChild(zone); }},
        {"no selection", [this] { canvas->DeselectAll(); }},
        {"another page",
         [this] { canvas->SetPage(std::make_shared<CanvasContent>(PersistenceManager::Instance())); }},
        {"the page letting the item go",
         [this] {
             page->SetChildren({}, {});
             text.reset();
         }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        if (!text) {
            text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
            page->AddChild(text, {});
        }
        canvas->SetPage(page);
        Tool().Edit(text);
        EXPECT_EQ(Tool().EditedText(), text);
        end();
        EXPECT_EQ(Tool().EditedText(), nullptr);
    }
}

TEST_F(TextToolTest, WithoutAnItemBeingEditedNoCommandChangesOrRecordsAnything) {
    const std::vector<std::function<void()>> commands = {
        [this] { EXPECT_FALSE(Tool().SetText("Party")); },
        [this] { Tool().SetFont("Serif"); },
        [this] { Tool().SetTextSize(40); },
        [this] { Tool().ToggleBold(); },
        [this] { Tool().ToggleItalic(); },
        [this] { Tool().SetTextColour(0xFF0000); },
        [this] { Tool().Rotate(); },
        [this] { Tool().Delete(); },
        [this] { Tool().AlignBox("Center", History::RunKind::Centered); },
        [this] { Tool().Reorder(TextTool::Layering::ToBack); },
        [this] { Tool().BeginMove(); },
        [this] {
            Tool().MoveBy({50, 50});
        },
        [this] { Tool().BeginResize(); },
        [this] {
            Tool().ResizeTo({0, 0, 500, 100});
        },
    };
    for (const auto& command : commands)
        command();
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(text->Text(), "Wedding");
    EXPECT_EQ(Placed(canvas, text)->GetPosition(), (platform::Point{100, 100}));
    EXPECT_EQ(Placed(canvas, text)->GetSize(), (platform::Point{300, 60}));
    EXPECT_EQ(page->Children().size(), 2u);
}

TEST_F(TextToolTest, ARunOfTypingIsOneUndoStepAndTheSameWordsAreNone) {
    Tool().Edit(text);
    EXPECT_FALSE(Tool().SetText("Wedding"));
    EXPECT_EQ(History::SnapshotCount(), 0u);
    for (const char* words : {"W", "We", "Wed"})
        EXPECT_TRUE(Tool().SetText(words));
    EXPECT_EQ(text->Text(), "Wed");
    EXPECT_EQ(History::SnapshotCount(), 1u);
    Later();
    Tool().ToggleBold();
    EXPECT_TRUE(text->Bold());
    EXPECT_EQ(History::SnapshotCount(), 2u) << "another kind of change is a step of its own";

    History::Undo();
    History::Undo();
    const auto restored = std::dynamic_pointer_cast<CanvasText>(page->Children().at(1));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Text(), "Wedding");
    EXPECT_FALSE(restored->Bold());
}

TEST_F(TextToolTest, ADragOfTheBoxIsOneUndoStepFromThePressAndStopsAtTheCanvasEdge) {
    Tool().Edit(text);
    const double placedX = text->X();
    const double placedY = text->Y();
    Tool().BeginMove();
    EXPECT_EQ(History::SnapshotCount(), 1u);
    for (const double dx : {20.0, 30.0, 2000.0}) {
        pump.Clock().AdvanceMilliseconds(150);
        Tool().MoveBy({dx, 10});
    }
    EXPECT_EQ(testsupport::Placed(canvas, text)->GetPosition().X, 700) << "held at the canvas's right edge";
    EXPECT_EQ(History::SnapshotCount(), 1u);

    History::Undo();
    const auto restored = std::dynamic_pointer_cast<CanvasText>(page->Children().at(1));
    ASSERT_TRUE(restored);
    EXPECT_DOUBLE_EQ(restored->X(), placedX);
    EXPECT_DOUBLE_EQ(restored->Y(), placedY);
}

TEST_F(TextToolTest, DeletingTakesTheItemOffThePageAndEndsTheEditing) {
    Tool().Edit(text);
    Tool().Delete();
    EXPECT_EQ(Tool().EditedText(), nullptr);
    ASSERT_EQ(page->Children().size(), 1u);
    EXPECT_EQ(page->Children().front(), zone);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

// Each edit of the text repaints where the text was drawn and where it is drawn now, never the
// whole canvas: every pixel the edit changes lies in what was repainted.
TEST_F(TextToolTest, EachEditRepaintsWhereTheTextWasAndIsDrawnNotTheWholeCanvas) {
    text->SetTextFont(testsupport::TestFontFamily(), {});
    const auto painted = [this] {
        root->FlatUI()->PrepareToPaint();
        auto picture = platform::Picture::Create(1000, 600);
        HostGraphicsContext g(picture->Graphics());
        canvas->Paint({g, {}, 0, {}, {}});
        return picture;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"words", [this] { EXPECT_TRUE(Tool().SetText("Party")); }},
        {"size", [this] { Tool().SetTextSize(40); }},
        {"font", [this] { Tool().SetFont("Serif"); }},
        {"turn", [this] { Tool().Rotate(); }},
        {"turn back",
         [this] {
             Tool().Rotate();
             Tool().Rotate();
             Tool().Rotate();
         }},
        {"box",
         [this] {
             Tool().ResizeTo({150, 200, 500, 90});
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        Later();
        const auto before = painted();
        host->invalidated.clear();
        host->wholeInvalidations = 0;
        host->refreshes = 0;
        // The first preparation at the canvas's place drops the selection, and the editing with it.
        Tool().Edit(text);
        edit();
        const auto after = painted();
        EXPECT_EQ(host->wholeInvalidations, 0);
        EXPECT_EQ(host->refreshes, 0);
        for (const auto& area : host->invalidated)
            EXPECT_LT(area.Width * area.Height, 1000 * 600 / 2) << testsupport::RectText(area);
        int changed = 0;
        int outside = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 1000; ++x) {
                if (before->Pixel(x, y) == after->Pixel(x, y))
                    continue;
                ++changed;
                const bool repainted = std::any_of(host->invalidated.begin(), host->invalidated.end(),
                                                   [&](const platform::Rect& r) {
                                                       return r.Contains({x, y});
                                                   });
                if (!repainted && outside++ == 0)
                    ADD_FAILURE() << "(" << x << ", " << y << ") changed and was not repainted";
            }
        EXPECT_GT(changed, 0) << "the edit shows";
        EXPECT_EQ(outside, 0);
    }
}

} // namespace text_tool_test
