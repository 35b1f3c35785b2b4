// The single-line text field: caret and selection, typing and its limits, the clipboard,
// reporting changes, the mouse, painting, and what a non-editable, password or disabled field
// refuses. Text is measured by the recording context: 10 pixels a character, lines 16 high, so
// a field 20 high puts the text 2 pixels in and the caret positions at 2, 12, 22, ...
#include "ui/widgets/FlatUITextField.h"
#include "TextFieldFixture.h"

#include <gtest/gtest.h>

namespace {

using Modifier = GlobalDefs::EnumKeyboardModifier;

class TextFieldTest : public TextFieldFixture<FlatUITextField> {
protected:
    void SetUp() override { SetUpField(100, 20); }
};

TEST_F(TextFieldTest, CaretAndSelectionReadWithinTheTextWhateverWasStored) {
    field->SetText("abc");
    struct Case {
        int start, length;
        int readStart, readLength;
        std::string selected;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 1, "b"},   {2, -2, 2, -2, "ab"}, {9, 1, 3, 0, ""},
        {-4, 2, 0, 2, "ab"}, {1, 9, 1, 2, "bc"},   {1, -9, 1, -1, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.length));
        Select(c.start, c.length);
        EXPECT_EQ(field->SelStart(), c.readStart);
        EXPECT_EQ(field->SelLength(), c.readLength);
        EXPECT_EQ(field->SelText(), c.selected);
    }
}

TEST_F(TextFieldTest, ArrowsStepFromTheCaretAndClearTheSelection) {
    Focus("abc");
    EXPECT_EQ(field->SelStart(), 3);
    EXPECT_TRUE(Code(29));
    EXPECT_EQ(field->SelStart(), 3); // already at the end
    Select(1, 2);
    EXPECT_TRUE(Code(28));
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_TRUE(Code(28));
    EXPECT_EQ(field->SelStart(), 0);
    Select(2, -2);
    EXPECT_TRUE(Code(29));
    EXPECT_EQ(field->SelStart(), 3);
    EXPECT_FALSE(Code(30));
    EXPECT_FALSE(Code(31));
}

TEST_F(TextFieldTest, TypingInsertsAtTheCaretOrReplacesTheSelectionInTextOrder) {
    Focus("abcd");
    Select(3, -2); // "bc", dragged leftward
    Type("X");
    EXPECT_EQ(field->Text(), "aXd");
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(field->SelLength(), 0);
    Select(1, 0);
    EXPECT_TRUE(Key("\xC3\xA9")); // one character of two bytes
    EXPECT_EQ(field->Text(), "a\xC3\xA9Xd");
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_TRUE(Code(8));
    EXPECT_TRUE(Code(127));
    EXPECT_EQ(field->Text(), "ad");
    Select(0, 2);
    EXPECT_TRUE(Code(127));
    EXPECT_EQ(field->Text(), "");
}

// A value the program puts in (a suggestion, a converted size) is painted before the next click,
// so the caret lands in the text shown and typing over it replaces it: "305" selected and typed
// over with "30" reads "30", never "0305".
TEST_F(TextFieldTest, ATextSetByTheProgramIsRepaintedSoClicksAndTypingMeetIt) {
    Focus("");
    field->SetHasFocus(false);
    pump.Advance(100);
    host->invalidated.clear();
    field->SetText("305");
    pump.Advance(20);
    ASSERT_FALSE(host->invalidated.empty()) << "the new text is never painted";
    PaintRoot(*root, host->invalidated);

    field->MouseDown({{95, 5}});
    field->MouseUp({{95, 5}});
    EXPECT_EQ(field->SelStart(), 3) << "a click right of the text puts the caret at its end";
    pump.Advance(300);
    field->DoubleClick({{20, 5}});
    Type("30");
    EXPECT_EQ(field->Text(), "30");
}

TEST_F(TextFieldTest, OnlyPrintableKeysWithoutCommandOrControlAreTyped) {
    Focus("ab");
    struct Case {
        const char* name;
        KeyEvent key;
    };
    const std::vector<Case> cases = {
        {"escape", {"\x1B", {}}},
        {"page up", {"\x0B", {}}},
        {"command chord", {"b", {Modifier::Command}}},
        {"control chord", {"b", {Modifier::Control}}},
        {"tab", {"\t", {}}},
        {"shift-tab", {"\t", {Modifier::Shift}}},
        {"nothing", {"", {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(field->KeyDown(c.key));
        EXPECT_EQ(field->Text(), "ab");
    }
    EXPECT_TRUE(Key("B", {Modifier::Shift}));
    EXPECT_EQ(field->Text(), "abB");
}

TEST_F(TextFieldTest, TheLimitHoldsForEveryInsertion) {
    field->SetLimitText(3);
    Focus("abc");
    Type("d");
    EXPECT_EQ(field->Text(), "abc");
    Select(0, 3);
    Type("x");
    EXPECT_EQ(field->Text(), "x");
    EXPECT_TRUE(Key("yzw")); // a key of several characters
    EXPECT_EQ(field->Text(), "xyz");
    Select(1, 1);
    clipboard->text = "12345";
    EXPECT_TRUE(Key("v", {Modifier::Command}));
    EXPECT_EQ(field->Text(), "x1z");
    platform::MenuItem menu;
    field->ConstructContextualMenu(menu, {5, 5});
    ASSERT_EQ(menu.Count(), 2u);
    field->ContextualMenuAction(menu.Children()[1]);
    EXPECT_EQ(field->Text(), "123");
}

TEST_F(TextFieldTest, EachRealChangeIsReportedOnceWhenEditingEnds) {
    Focus("ab");
    Type("c");
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(Code(13));
    EXPECT_EQ(reported, (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(Code(13));
    field->SetHasFocus(false);
    EXPECT_EQ(reported.size(), 1u);

    Focus("same");
    Type("x");
    Code(8);
    field->SetHasFocus(false);
    EXPECT_EQ(reported.size(), 1u); // back to what it was
}

TEST_F(TextFieldTest, LiveUpdateReportsEveryEditThatChangesTheText) {
    field->SetLiveUpdate(true);
    Focus("ab");
    Select(0, 0);
    Code(8);  // nothing before the caret
    Code(29); // a caret move
    Type("x");
    Code(127);
    clipboard->text = "P";
    Key("V", {Modifier::Command});
    Code(13);
    field->SetHasFocus(false);
    EXPECT_EQ(reported, (std::vector<std::string>{"axb", "ax", "axP"}));
}

// Home and the keypad's Enter arrive as codes 1 and 3, which Control-A and Control-C share.
TEST_F(TextFieldTest, HomeAndTheKeypadsEnterNeitherCopyNorSelect) {
    Focus("hello");
    Select(1, 3);
    clipboard->text = "kept";
    Code(platform::KeyCodes::kEnter);
    Code(platform::KeyCodes::kHome);
    EXPECT_EQ(clipboard->text, "kept");
    EXPECT_EQ(clipboard->writes, 0);
    EXPECT_EQ(field->Text(), "hello");
}

// Number fields (the wizard's, the automatic design's) are text fields: the same keys work there.
TEST_F(TextFieldTest, HomeEndAndSelectAllMoveTheCaretAndSelect) {
    Focus("12345");
    Select(2, 1);
    EXPECT_TRUE(Code(platform::KeyCodes::kEnd));
    EXPECT_EQ(field->SelStart(), 5);
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_TRUE(Code(platform::KeyCodes::kHome));
    EXPECT_EQ(field->SelStart(), 0);
    for (const auto& key : {KeyEvent{"a", {Modifier::Command}}, KeyEvent{"a", {Modifier::Control}}}) {
        Select(3, 0);
        EXPECT_TRUE(field->KeyDown(key));
        EXPECT_EQ(field->SelText(), "12345");
    }
}

TEST_F(TextFieldTest, CopyCutAndPasteGoThroughTheClipboard) {
    Focus("hello");
    Select(1, 3);
    EXPECT_TRUE(Key("c", {Modifier::Command}));
    EXPECT_EQ(clipboard->text, "ell");
    EXPECT_TRUE(Key("x", {Modifier::Control}));
    EXPECT_EQ(field->Text(), "ho");
    Select(2, 0);
    EXPECT_TRUE(Key("v", {Modifier::Control}));
    EXPECT_EQ(field->Text(), "hoell");
    platform::MenuItem menu;
    field->ConstructContextualMenu(menu, {5, 5});
    field->ContextualMenuAction(menu.Children()[0]); // the whole text, not the selection
    EXPECT_EQ(clipboard->text, "hoell");
}

TEST_F(TextFieldTest, APasswordFieldShowsBulletsAndNeverReachesTheClipboard) {
    field->SetPassword(true);
    Focus("secret");
    Select(0, 6);
    for (const auto& key : {KeyEvent{"c", {Modifier::Command}}, KeyEvent{"c", {Modifier::Control}},
                            KeyEvent{"x", {Modifier::Command}}, KeyEvent{"x", {Modifier::Control}}})
        EXPECT_TRUE(field->KeyDown(key));
    platform::MenuItem menu;
    field->ConstructContextualMenu(menu, {5, 5});
    field->ContextualMenuAction(menu.Children()[0]);
    EXPECT_EQ(clipboard->writes, 0);
    EXPECT_EQ(field->Text(), "secret");
    const auto g = PaintObject(*field);
    const auto strings = g->CallsNamed("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    std::string bullets;
    for (int i = 0; i < 6; ++i)
        bullets += "\xE2\x80\xA2";
    EXPECT_EQ(strings[0].text, bullets);
    EXPECT_EQ(field->InsertionPositions().back(), 2 + 60); // measured on the bullets
}

TEST_F(TextFieldTest, ANonEditableFieldRefusesEveryEditAndShowsNoBar) {
    field->SetEditable(false);
    Focus("fixed");
    clipboard->text = "new";
    Select(0, 5);
    for (const auto& key :
         {KeyEvent{"a", {}}, KeyEvent{"\x08", {}}, KeyEvent{"\x7F", {}}, KeyEvent{"v", {Modifier::Command}},
          KeyEvent{"x", {Modifier::Command}}, KeyEvent{"\x16", {Modifier::Control}}})
        field->KeyDown(key);
    platform::MenuItem menu;
    field->ConstructContextualMenu(menu, {5, 5});
    field->ContextualMenuAction(menu.Children()[1]);
    EXPECT_EQ(field->Text(), "fixed");
    EXPECT_EQ(clipboard->text, "fixed"); // cutting still copies
    Select(0, 0);
    EXPECT_EQ(PaintObject(*field)->CallsNamed("DrawLine").size(), 3u); // the border only
}

TEST_F(TextFieldTest, TheMousePlacesTheCaretAtTheNearestPositionAndDragsASelection) {
    Focus("abcdef");
    pump.Advance(100);
    struct Case {
        int x;
        int caret;
    };
    for (const auto& c : std::vector<Case>{{17, 1}, {18, 2}, {0, 0}, {95, 6}}) {
        SCOPED_TRACE(c.x);
        EXPECT_TRUE(field->MouseDown({{c.x, 5}}));
        field->MouseUp({{c.x, 5}});
        EXPECT_EQ(field->SelStart(), c.caret);
        pump.Advance(60);
    }
    field->MouseDown({{42, 5}});
    field->MouseDrag({{22, 5}}); // too soon after the press
    EXPECT_EQ(field->SelLength(), 0);
    pump.Advance(60);
    field->MouseDrag({{22, 5}});
    EXPECT_EQ(field->SelLength(), -2);
    EXPECT_EQ(field->SelText(), "cd");
    field->MouseUp({{22, 5}});
    field->DoubleClick({{22, 5}});
    EXPECT_EQ(field->SelText(), "abcdef");
    field->MouseDown({{22, 5}}); // within the pause after a double click
    field->MouseDrag({{30, 5}});
    EXPECT_EQ(field->SelText(), "abcdef");
}

TEST_F(TextFieldTest, TheBarBlinksWhileFocusedAndEditableAtTheCaret) {
    Focus("ab");
    const auto bars = [&] {
        std::vector<std::vector<int>> lines;
        for (const auto& call : PaintObject(*field)->CallsNamed("DrawLine"))
            if (call.colour == 0x000000 && call.args[0] == call.args[2])
                lines.push_back(call.args);
        return lines;
    };
    EXPECT_EQ(bars(), (std::vector<std::vector<int>>{{22, 2, 22, 18}}));
    pump.Advance(FlatUITextField::kBlinkMilliseconds);
    EXPECT_FALSE(field->ShowInsertionBar());
    pump.Advance(FlatUITextField::kBlinkMilliseconds);
    EXPECT_TRUE(field->ShowInsertionBar());
    field->SetText("");
    EXPECT_EQ(bars(), (std::vector<std::vector<int>>{{2, 2, 2, 18}})); // at the text's start
    field->SetHasFocus(false);
    pump.Advance(2000);
    EXPECT_FALSE(field->ShowInsertionBar());
}

// A paint of an unchanged text (each blink of the bar) places the bar from the positions measured
// before, so its cost does not grow with the text; a new text, style or place is measured again.
TEST_F(TextFieldTest, ABlinkDoesNotMeasureTheTextAgain) {
    Focus("Smith Wedding, the church");
    const auto bar = [](const testsupport::RecordingGraphicsContext& g) {
        for (const auto& call : g.CallsNamed("DrawLine"))
            if (call.colour == 0x000000 && call.args[0] == call.args[2])
                return call.args[0];
        return -1;
    };
    EXPECT_EQ(bar(*PaintObject(*field)), 252);
    pump.Advance(2 * FlatUITextField::kBlinkMilliseconds);
    const auto again = PaintObject(*field);
    EXPECT_EQ(again->stringsMeasured, 0);
    EXPECT_EQ(bar(*again), 252);
    Type("s");
    const auto typed = PaintObject(*field);
    EXPECT_GT(typed->stringsMeasured, 20);
    EXPECT_EQ(bar(*typed), 262);
    field->SetTextSize(field->TextSize() + 2); // the recording context measures every size alike
    EXPECT_GT(PaintObject(*field)->stringsMeasured, 20);
}

TEST_F(TextFieldTest, TheCueShowsInsteadOfAnEmptyTextOrBesideItAtTheRight) {
    field->SetCueText("mm");
    const auto strings = [&] {
        std::vector<std::pair<std::string, int>> drawn;
        for (const auto& call : PaintObject(*field)->CallsNamed("DrawString"))
            drawn.emplace_back(call.text, call.args[0]);
        return drawn;
    };
    EXPECT_EQ(strings(), (std::vector<std::pair<std::string, int>>{{"mm", 2}}));
    field->SetCueTextRight(true);
    field->SetText("12");
    EXPECT_EQ(strings(), (std::vector<std::pair<std::string, int>>{{"12", 2}, {"mm", 100 - 2 - 20}}));
}

TEST_F(TextFieldTest, ADisabledFieldIsGreyAndTakesNoKeysOrClicks) {
    Focus("ab");
    field->SetEnabled(false);
    EXPECT_FALSE(Key("c"));
    EXPECT_FALSE(field->MouseDown({{5, 5}}));
    const auto g = PaintObject(*field);
    EXPECT_EQ(g->CallsNamed("FillRect").at(0).colour, 0xC0C0C0u);
    EXPECT_EQ(g->CallsNamed("DrawLine").size(), 2u); // no highlight line, no bar
}

} // namespace
