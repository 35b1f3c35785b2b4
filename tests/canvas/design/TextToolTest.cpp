#include "PointerFixture.h"

#include "canvas/design/TextTool.h"
#include "model/page/CanvasText.h"

#include <functional>

using namespace pointerfixtures;

namespace text_tool_test {

// The canvas's text tool over a page with a zone and a text item of 300 x 60 at (100, 100).
class TextToolTest : public PointerTest {
protected:
    TextToolTest() {
        zone = AddZone(0.5, 0.5, 0.2, 0.2);
        text = std::make_shared<CanvasText>(page->Id());
        page->AddChild(text);
        text->SetParentCanvas(canvas);
        text->SetPositionAndSize(100, 100, 300, 60);
        text->SetText("Wedding");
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
        {"another page", [this] { canvas->SetPage(std::make_shared<CanvasContent>()); }},
        {"the page letting the item go",
         [this] {
             page->SetChildren({});
             text.reset();
         }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        if (!text) {
            text = std::make_shared<CanvasText>(page->Id());
            page->AddChild(text);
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
        [this] { Tool().AlignBox("Center", " Centered"); },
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
    EXPECT_EQ(text->GetPosition(), (platform::Point{100, 100}));
    EXPECT_EQ(text->GetSize(), (platform::Point{300, 60}));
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
    EXPECT_EQ(text->GetPosition().X, 700) << "held at the canvas's right edge";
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

} // namespace text_tool_test
