// The text control: its frame and menu over a selected text item, resizing and moving through the
// canvas with one undo step per gesture, the text entry, font and size drop-downs (a run of
// typing, and of sizes, one step each), the style commands, rotation and deletion.
#include "TextControlFixture.h"
#include "model/page/PageWrite.h"
#include "ui/minimenu/FontSubMenu.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/TextEntryPanel.h"

#include <gtest/gtest.h>

using textcontrolfixtures::TextControlTest;

TEST_F(TextControlTest, ASelectedTextItemShowsItsFrameAndTheTenButtonMenuAboveIt) {
    EXPECT_EQ(control->HandledTextBox(), text);
    EXPECT_EQ(control->Parent(), canvas);
    EXPECT_EQ(control->Bounds(), (platform::Rect{94, 94, 312, 72}));
    const auto& menu = control->Menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Parent(), canvas->RecursiveParent()); // over everything, not in the canvas
    EXPECT_EQ(menu->Children().size(), 10u);
    EXPECT_EQ(menu->Bottom(), 94 + 1);
    EXPECT_EQ(MenuButton(kFont)->Text(), CanvasTextControl::kDefaultFont);
    EXPECT_EQ(MenuButton(kAlign)->ToolTip(), CanvasTextControl::kAlignToolTip);

    text->SetTextFont("DejaVu Sans", {});
    Select(text);
    EXPECT_EQ(MenuButton(kFont)->Text(), "DejaVu Sans");
}

TEST_F(TextControlTest, ACornerDragResizesTheItemAsOneUndoStepTakenAtThePress) {
    canvas->MouseDown({{400, 160}}); // the bottom-right handle
    // The snapshot holds the box as it stood when the handle was pressed.
    EXPECT_EQ(History::SnapshotCount(), 1u);
    for (const platform::Point p : {platform::Point{420, 170}, {440, 185}, {450, 190}}) {
        pump.Clock().AdvanceMilliseconds(150);
        canvas->MouseDrag({p});
    }
    canvas->MouseUp({{450, 190}});
    EXPECT_EQ(testsupport::Placed(canvas, text)->GetPosition(), (platform::Point{100, 100}));
    EXPECT_EQ(testsupport::Placed(canvas, text)->GetSize(), (platform::Point{350, 90}));
    EXPECT_EQ(control->Bounds(), (platform::Rect{94, 94, 362, 102}));
    EXPECT_EQ(History::SnapshotCount(), 1u);

    History::Undo();
    const auto restored = std::dynamic_pointer_cast<CanvasText>(page->Children().at(0));
    ASSERT_TRUE(restored);
    EXPECT_DOUBLE_EQ(restored->WidthPercent(), 0.3);
}

TEST_F(TextControlTest, AnEdgeDragMovesTheWholeBoxAndNeverPastTheCanvasRightEdge) {
    canvas->MouseDown({{250, 96}}); // on the top frame line
    canvas->MouseDrag({{270, 126}});
    EXPECT_EQ(testsupport::Placed(canvas, text)->GetPosition(), (platform::Point{120, 130}));
    canvas->MouseDrag({{1270, 126}});
    canvas->MouseUp({{1270, 126}});
    EXPECT_EQ(testsupport::Placed(canvas, text)->GetPosition(), (platform::Point{700, 130}));
    EXPECT_EQ(testsupport::Placed(canvas, text)->GetSize(), (platform::Point{300, 60}));
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(TextControlTest, TheTextEntryShowsTheTextAndARunOfTypingIsOneUndoStep) {
    text->SetText("Hello", {});
    Press(kEdit);
    const auto panel = std::dynamic_pointer_cast<TextEntryPanel>(control->DropDown());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->IdString(), CanvasTextControl::kEditTextTag);
    EXPECT_EQ(panel->Parent(), control->Menu());
    EXPECT_EQ(panel->Width(), 500);
    EXPECT_EQ(panel->Top(), control->Menu()->Height() + 3);
    ASSERT_TRUE(panel->TextField());
    EXPECT_EQ(panel->TextField()->Text(), "Hello");
    EXPECT_EQ(History::SnapshotCount(), 0u); // filling the field is not typing

    panel->TextChanged().Raise("Hello");
    EXPECT_EQ(History::SnapshotCount(), 0u);
    panel->TextChanged().Raise("Hello!");
    Later();
    panel->TextChanged().Raise("Hello!!");
    EXPECT_EQ(text->Text(), "Hello!!");
    EXPECT_EQ(History::SnapshotCount(), 1u);

    Press(kEdit);
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_TRUE(panel->Closed());
}

// Escape closes the open panel as pressing its button again does, and the button opens it again
// at one press.
TEST_F(TextControlTest, EscapeClosesTheOpenPanel) {
    for (const Button button : {kEdit, kFont, kSize}) {
        SCOPED_TRACE(button);
        Press(button);
        const auto panel = control->DropDown();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
        EXPECT_TRUE(panel->Closed());
        EXPECT_EQ(control->DropDown(), nullptr);
        Press(button);
        EXPECT_TRUE(control->DropDown());
        Press(button);
    }
}

TEST_F(TextControlTest, OnANarrowCanvasTheTextEntryStartsAtTheCanvasLeftEdge) {
    canvas->SetWidth(400);
    Press(kEdit);
    ASSERT_TRUE(control->DropDown());
    EXPECT_EQ(control->DropDown()->AbsoluteLeft(), canvas->AbsoluteLeft());
}

TEST_F(TextControlTest, TheFontListReplacesTheTextEntryAndAPickedFontIsOneUndoStep) {
    Press(kEdit);
    const auto entry = control->DropDown();
    Press(kFont);
    const auto list = std::dynamic_pointer_cast<FontSubMenu>(control->DropDown());
    ASSERT_TRUE(list);
    EXPECT_TRUE(entry->Closed());
    EXPECT_EQ(list->IdString(), CanvasTextControl::kFontTag);
    EXPECT_EQ(list->Width(), 240);
    EXPECT_EQ(list->Top(), control->Menu()->Height() + 3);

    list->FontPicked().Raise("DejaVu Serif");
    EXPECT_EQ(text->TextFont(), "DejaVu Serif");
    EXPECT_EQ(MenuButton(kFont)->Text(), "DejaVu Serif");
    EXPECT_EQ(control->DropDown(), nullptr);
    EXPECT_TRUE(list->Closed());
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(TextControlTest, TheFontListOpensAboveTheMenuWhenLessThan300PixelsRemainBelow) {
    const auto low = AddText({100, 400, 300, 60});
    Select(low);
    Press(kFont);
    const auto list = control->DropDown();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Top(), -list->Height() - 3);
}

TEST_F(TextControlTest, TheSizeItemSetsTheTextSizeAsOneUndoStepForAllItsMovesAndStaysOpen) {
    text->SetTextSizeInPoints(*page, 18, {});
    const auto shown = testsupport::Placed(canvas, text);
    shown->RenderCache(*canvas);
    const auto at18 = shown->Cache();
    ASSERT_TRUE(at18);
    Press(kSize);
    const auto panel = control->DropDown();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->IdString(), CanvasTextControl::kSizeTag);
    EXPECT_EQ(panel->Width(), 160);
    ASSERT_EQ(panel->Children().size(), 1u);
    const auto item = std::dynamic_pointer_cast<FontSizeMenuItem>(panel->Children()[0]);
    ASSERT_TRUE(item);
    item->ValueChanged().Raise(*item, 24.7);
    EXPECT_EQ(text->TextSizeInPoints(*page), 24);
    EXPECT_NE(shown->Cache(), at18) << "the text is rendered anew at its new size";
    Later();
    item->ValueChanged().Raise(*item, 30);
    EXPECT_EQ(text->TextSizeInPoints(*page), 30);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_EQ(control->DropDown(), panel);

    Press(kSize);
    EXPECT_EQ(control->DropDown(), nullptr);
}

TEST_F(TextControlTest, BoldItalicAndColourAreOneUndoStepEach) {
    Press(kBold);
    EXPECT_TRUE(text->Bold());
    Later();
    Press(kItalic);
    EXPECT_TRUE(text->Italic());
    Later();
    const auto colour = std::dynamic_pointer_cast<MiniMenuColorButton>(MenuButton(kColour));
    ASSERT_TRUE(colour);
    colour->ColorPicked().Raise(*colour, 0x336699);
    EXPECT_EQ(text->TextColor(), Color(0x336699));
    Later();
    Press(kBold);
    EXPECT_FALSE(text->Bold());
    EXPECT_EQ(History::SnapshotCount(), 4u);
}

TEST_F(TextControlTest, FourQuarterTurnsBringTheRotationBackToExactlyZero) {
    std::vector<double> rotations;
    for (int i = 0; i < 4; ++i) {
        Press(kRotate);
        rotations.push_back(text->Rotation());
    }
    EXPECT_DOUBLE_EQ(rotations[0], -1.570796326795);
    EXPECT_DOUBLE_EQ(rotations[1], -3.14159265359);
    EXPECT_EQ(rotations[3], 0.0);
}

TEST_F(TextControlTest, ATurnKeepsTheBoxOnThePageAlongItsNewLength) {
    // 1.25 page heights long: turned on its side it is cut to the page height and centred.
    text->SetWidthPercent(0.75, {});
    text->SetCentre(text->X(), 0.2, {});
    Press(kRotate);
    EXPECT_DOUBLE_EQ(text->WidthPercent(), 0.6);
    EXPECT_DOUBLE_EQ(text->Y(), 0.5);

    // Lying along the page width again after the next turn, its centre comes off the edge.
    text->SetCentre(0.05, text->Y(), {});
    text->SetWidthPercent(0.3, {});
    Press(kRotate);
    EXPECT_DOUBLE_EQ(text->X(), 0.15);
}

TEST_F(TextControlTest, TheCloseButtonDeletesTheItemAndTheControlOutlivesItsOwnCommand) {
    const std::weak_ptr<CanvasTextControl> weak = control;
    const auto close = MenuButton(kClose);
    control.reset();
    Click(close);
    EXPECT_TRUE(page->Children().empty());
    EXPECT_EQ(canvas->ChildControls(), nullptr);
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
    // Closed by its own command, the control was held to the command's end and freed after it.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(History::SnapshotCount(), 1u);
}
