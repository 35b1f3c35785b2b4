// The multi-line text field: wrapping, caret places and hit tests, line breaks and tabs, the
// editing keys and undo, the clipboard, focus reports, painting and scrolling. Text is measured by
// the recording context: 10 pixels a character, lines 16 high, ascent 12. A field 100 wide wraps
// at 80, so seven characters fit on a line and an eighth breaks it.
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "TextFieldFixture.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <gtest/gtest.h>

namespace {

using Modifier = GlobalDefs::EnumKeyboardModifier;
using Field = FlatUIMultiLineTextField;

constexpr char kCR = 13;

class MultiLineTextFieldTest : public TextFieldFixture<Field> {
protected:
    void SetUp() override { SetUpField(100, 50); }
    std::shared_ptr<testsupport::RecordingGraphicsContext> Paint() { return PaintObject(*field); }
    // The lines drawn by a paint of the field.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& call : Paint()->CallsNamed("DrawString"))
            lines.push_back(call.text);
        return lines;
    }
    std::vector<std::pair<double, double>> Places() const {
        std::vector<std::pair<double, double>> places;
        for (const auto& p : field->InsertionPositions())
            places.emplace_back(p.X, p.Y);
        return places;
    }
};

TEST_F(MultiLineTextFieldTest, LinesWrapAtTheWidthLessTwentyAfterTheirLastSpace) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"abcdefg", {"abcdefg"}},
        {"abcdefgh", {"abcdefg", "h"}},     // a word too long breaks before the overflow
        {"abc defgh", {"abc ", "defgh"}},   // after the space, which stays above
        {"abcdef  gh", {"abcdef  ", "gh"}}, // trailing spaces too
        {"abcdefg h", {"abcdefg ", "h"}},   // a space that overflows ends its line
        {"ab\rcd", {"ab", "cd"}},
        {"\rab", {"", "ab"}}, // a leading break gives an empty first line
        {"ab\r", {"ab", ""}}, // a trailing break a last line of its own
        {"ab\r\rcd", {"ab", "", "cd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        field->SetText(c.text);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(field->LineCount(), static_cast<int>(c.lines.size()));
    }

    // Enough lines to show the scroll bar: the wrap width stays the same.
    field->SetText("abcdefgh abcdefgh abcdefgh");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefg", "h ", "abcdefg", "h ", "abcdefg", "h"}));
    EXPECT_TRUE(field->VerticalScrollBar()->Visible());

    field->Reposition({0, 0, 200, 50}); // 180: seventeen characters fit
    field->SetText(std::string(18, 'x'));
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(17, 'x'), "x"}));
}

TEST_F(MultiLineTextFieldTest, EveryCharacterBoundaryHasACaretPlace) {
    Paint();
    EXPECT_EQ(Places(), (std::vector<std::pair<double, double>>{{5, 16}})); // an empty text

    field->SetText("ab\rcd");
    Paint();
    EXPECT_EQ(Places(), (std::vector<std::pair<double, double>>{
                            {5, 16}, {15, 16}, {25, 16}, {5, 32}, {15, 32}, {25, 32}}));

    // The place in front of a wrapped line's first character is the end of the line above.
    field->SetText("abcdefgh");
    Paint();
    ASSERT_EQ(field->InsertionPositions().size(), 9u);
    EXPECT_EQ(Places()[7], (std::pair<double, double>{75, 16}));
    EXPECT_EQ(Places()[8], (std::pair<double, double>{15, 32}));
}

TEST_F(MultiLineTextFieldTest, APointFindsTheNearestPlaceByItsBaseline) {
    EXPECT_EQ(field->InsertionPosAtXY(5, 5), -1); // before the first paint
    field->SetText("abc\rdefgh");
    Paint();
    struct Case {
        int x, y, limitY, direction;
        int expected;
    };
    const std::vector<Case> cases = {
        {5, 16, 0, -1, 0},   {24, 14, 0, -1, 2},
        {20, 16, 0, -1, 1}, // a tie: the lower index
        {40, 22, 0, -1, 3},  {16, 30, 0, -1, 5},
        {90, 20, 0, -1, 9}, // the longer line below is nearer than the end of the short one
        {16, 16, 16, 0, 5},  {16, 32, 32, 1, 1},
        {16, 32, 32, 0, -1}, // nothing below the last line
        {16, 16, 16, 7, 1},  // other directions: the plain search
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " dir " + std::to_string(c.direction));
        const int found = c.direction == -1 ? field->InsertionPosAtXY(c.x, c.y)
                                            : field->InsertionPosAtXY(c.x, c.y, c.limitY, c.direction);
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(MultiLineTextFieldTest, CRAndLFAndCRLFAllBreakLinesAndTabsStayTabs) {
    struct Case {
        std::string given;
        std::string readBack;
        int lines;
    };
    const std::vector<Case> cases = {
        {"a\rb", "a\rb", 2},
        {"a\nb", "a\rb", 2},
        {"a\r\nb", "a\rb", 2},
        {"a\n\rb", "a\r\rb", 3},
        {"a\tb", "a\tb", 1},
        {"a    b", "a    b", 1},
        {"\xC3\xA9\r\n", "\xC3\xA9\r", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        field->SetText(c.given);
        EXPECT_EQ(field->Text(), c.readBack);
        Paint();
        EXPECT_EQ(field->LineCount(), c.lines);
    }

    // A tab is one character, shown four spaces wide.
    field->SetText("a\tb");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a    b"}));
    EXPECT_EQ(field->InsertionPositions().size(), 4u);
    EXPECT_EQ(field->InsertionPositions()[2].X, 55);

    // Pasted text is taken the same way.
    Focus("");
    clipboard->text = "x\r\ny\tz\nw";
    EXPECT_TRUE(Key("v", {Modifier::Command}));
    EXPECT_EQ(field->Text(), "x\ry\tz\rw");
    field->SelectAll();
    EXPECT_TRUE(Key("c", {Modifier::Command}));
    EXPECT_EQ(clipboard->text, "x\ry\tz\rw");
}

TEST_F(MultiLineTextFieldTest, EachLineIsPlacedByItsOwnWidth) {
    struct Case {
        Field::TextAlignment alignment;
        std::vector<int> xs;
    };
    const std::vector<Case> cases = {
        {Field::TextAlignment::Left, {5, 5}},
        {Field::TextAlignment::Centre, {40, 30}},
        {Field::TextAlignment::Right, {80, 60}},
    };
    field->SetText("ab\rcdef");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        field->SetAlignment(c.alignment);
        std::vector<int> xs;
        for (const auto& call : Paint()->CallsNamed("DrawString"))
            xs.push_back(call.args[0]);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(field->InsertionPositions()[3].X, c.xs[1]); // the second line's start
    }
}

TEST_F(MultiLineTextFieldTest, TypingReturnAndTheDeletingKeysEditAtTheCaret) {
    std::vector<std::string> offered;
    field->KeyDownHandlers().Add([&](Field&, const std::string& text) {
        offered.push_back(text);
        return text == "!";
    });
    Focus("ab");
    Type("c");
    EXPECT_TRUE(Code(kCR));
    Type("!"); // kept out by the owner
    EXPECT_EQ(field->Text(), "abc\r");
    EXPECT_EQ(offered, (std::vector<std::string>{"c", "\x02", "!"}));
    EXPECT_EQ(field->SelStart(), 4);

    Select(4, -2); // "c" and the break, dragged leftward
    Type("X");
    EXPECT_EQ(field->Text(), "abX");
    EXPECT_EQ(field->SelStart(), 3);
    Select(1, 0);
    EXPECT_TRUE(Key("\xC3\xA9")); // one character of two bytes
    EXPECT_EQ(field->Text(), std::string("a\xC3\xA9") + "bX");
    EXPECT_TRUE(Code(8));
    EXPECT_TRUE(Code(127));
    EXPECT_EQ(field->Text(), "aX");
    EXPECT_EQ(field->SelStart(), 1);

    EXPECT_FALSE(Code('\t'));
    EXPECT_TRUE(Code('\n')); // taken, and nothing typed
    for (const KeyEvent& refused : {KeyEvent{"\x1B", {}}, KeyEvent{"b", {Modifier::Command}},
                                    KeyEvent{"b", {Modifier::Control}}, KeyEvent{"", {}}})
        EXPECT_FALSE(field->KeyDown(refused));
    EXPECT_EQ(field->Text(), "aX");
}

TEST_F(MultiLineTextFieldTest, ACaretLeftBeyondAShortenedTextEditsAtItsEnd) {
    Focus("abcdef");
    field->SetText("abc"); // the stored caret stays at 6
    EXPECT_EQ(field->SelStart(), 3);
    EXPECT_TRUE(Code(8));
    EXPECT_EQ(field->Text(), "ab");
    Type("x");
    EXPECT_EQ(field->Text(), "abx");
}

TEST_F(MultiLineTextFieldTest, UndoStepsBackThroughEveryEditButNotPastTheOwnersText) {
    Focus("");
    Type("ab");
    EXPECT_TRUE(Key("z", {Modifier::Command}));
    EXPECT_EQ(field->Text(), "a");
    EXPECT_TRUE(Key("Z", {Modifier::Command}));
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(Key("z", {Modifier::Control}));
    EXPECT_EQ(field->Text(), "");

    // Backspace at the start and Delete at the end change nothing but still count as edits.
    field->SetLiveUpdate(true);
    Focus("xy");
    Select(0, 0);
    Code(8);
    Select(2, 0);
    Code(127);
    EXPECT_EQ(field->Text(), "xy");
    EXPECT_EQ(field->UndoDepth(), 2);
    EXPECT_EQ(reported, (std::vector<std::string>{"xy", "xy", "xy"})); // the owner's set, then both keys

    // The owner replacing the text starts the history afresh.
    Type("z");
    field->SetText("another page");
    EXPECT_EQ(field->UndoDepth(), 0);
    Key("z", {Modifier::Control});
    EXPECT_EQ(field->Text(), "another page");
}

TEST_F(MultiLineTextFieldTest, TheLimitComparesTheRoomLeftBeforeTyping) {
    field->SetLimitText(3);
    Focus("abc");
    Type("d");
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(field->UndoDepth(), 0);
    Select(1, 2);
    Type("d");
    EXPECT_EQ(field->Text(), "ad");
}

TEST_F(MultiLineTextFieldTest, ArrowsMoveByCharacterAndByLine) {
    Focus("abc\rdefg\rhi");
    Select(2, 3);
    EXPECT_TRUE(Code(28));
    EXPECT_EQ(field->SelStart(), 1); // from the caret, not from an edge of the selection
    EXPECT_EQ(field->SelLength(), 0);
    Select(0, 0);
    Code(28);
    EXPECT_EQ(field->SelStart(), 0);
    Select(11, 2);
    Code(29);
    EXPECT_EQ(field->SelStart(), 11);
    EXPECT_EQ(field->SelLength(), 0);

    struct Step {
        char key;
        int expected;
    };
    Select(2, 0);
    for (const Step step : std::vector<Step>{{31, 6}, {31, 11}, {31, 11}, {30, 6}, {30, 2}, {30, 2}}) {
        SCOPED_TRACE(std::to_string(step.key) + " to " + std::to_string(step.expected));
        EXPECT_TRUE(Code(step.key));
        EXPECT_EQ(field->SelStart(), step.expected);
    }
}

TEST_F(MultiLineTextFieldTest, PasteGoesAtTheCaretOverTheSelectionTheUserLeft) {
    Focus("hello");
    Select(2, 0);
    clipboard->text = "X";
    EXPECT_TRUE(Key("v", {Modifier::Control}));
    EXPECT_EQ(field->Text(), "heXllo");
    EXPECT_EQ(field->SelStart(), 3);

    Focus("hello");
    Select(4, -3); // "ell", dragged leftward
    EXPECT_TRUE(Key("v", {Modifier::Command}));
    EXPECT_EQ(field->Text(), "hXo");

    clipboard->text.reset();
    EXPECT_TRUE(Key("v", {Modifier::Control}));
    EXPECT_EQ(field->Text(), "hXo");
}

// Home and the keypad's Enter arrive as codes 1 and 3, which Control-A and Control-C share.
TEST_F(MultiLineTextFieldTest, HomeAndTheKeypadsEnterNeitherCopyNorSelectAll) {
    Focus("ab\rcd");
    Select(1, 1);
    clipboard->text = "kept";
    Code(platform::KeyCodes::kEnter);
    Code(platform::KeyCodes::kHome);
    EXPECT_EQ(clipboard->text, "kept");
    EXPECT_EQ(field->SelStart(), 1);
    EXPECT_EQ(field->SelLength(), 1);
    EXPECT_TRUE(Key("a", {Modifier::Control}));
    EXPECT_EQ(field->SelLength(), 5);
}

TEST_F(MultiLineTextFieldTest, CopyAndCutTakeTheSelectionOrTheWholeText) {
    Focus("ab\rcd");
    Select(4, -3);
    EXPECT_TRUE(Key("c", {Modifier::Control}));
    EXPECT_EQ(clipboard->text, "b\rc");
    Select(0, 0);
    EXPECT_TRUE(Key("c", {Modifier::Command}));
    EXPECT_EQ(clipboard->text, "ab\rcd");

    EXPECT_TRUE(Key("x", {Modifier::Command})); // nothing selected: copies all, removes nothing
    EXPECT_EQ(field->Text(), "ab\rcd");
    EXPECT_EQ(field->UndoDepth(), 1);
    Select(1, 2);
    EXPECT_TRUE(Key("x", {Modifier::Control}));
    EXPECT_EQ(clipboard->text, "b\r");
    EXPECT_EQ(field->Text(), "acd");
}

TEST_F(MultiLineTextFieldTest, AReadOnlyFieldAnswersNoKeyOffersOnlyCopyAndLeavesThePress) {
    field->SetEditable(false);
    Focus("abc");
    Select(1, 0);
    for (const char key : {'x', char(28), char(8), char(3)})
        EXPECT_FALSE(Code(key));
    EXPECT_FALSE(Key("c", {Modifier::Command}));
    EXPECT_EQ(field->Text(), "abc");

    platform::MenuItem menu;
    EXPECT_TRUE(field->ConstructContextualMenu(menu, {5, 5}));
    ASSERT_EQ(menu.Count(), 1u);
    EXPECT_EQ(menu.Children()[0]->Text(), Field::kCopy);

    EXPECT_FALSE(field->MouseDown({{25, 16}})); // the caret is set, the press left to others
    EXPECT_EQ(field->SelStart(), 2);
}

TEST_F(MultiLineTextFieldTest, TheContextMenuCopiesCutsAndPastes) {
    Focus("abcd");
    platform::MenuItem menu;
    field->ConstructContextualMenu(menu, {5, 5});
    ASSERT_EQ(menu.Count(), 3u);
    Select(1, 2);
    EXPECT_FALSE(field->ContextualMenuAction(menu.Children()[1])); // Cut
    EXPECT_EQ(field->Text(), "ad");
    Select(1, 0);
    field->ContextualMenuAction(menu.Children()[2]); // Paste
    EXPECT_EQ(field->Text(), "abcd");
}

TEST_F(MultiLineTextFieldTest, AFocusLossReportsATextThatDiffersFromTheOneTheFocusFound) {
    Focus("abc");
    field->SetHasFocus(false);
    EXPECT_TRUE(reported.empty()); // unchanged

    Focus("abc");
    Type("d");
    field->MouseDown({{5, 16}}); // a click while focused keeps the baseline
    field->SetHasFocus(false);
    EXPECT_EQ(reported, (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(field->TextOnFocusGained(), "abc");

    field->SetHasFocus(true);
    EXPECT_EQ(field->TextOnFocusGained(), "abcd");
    field->SetHasFocus(false);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(MultiLineTextFieldTest, PressesDragsAndDoubleClicksSelect) {
    Focus("hello world");
    pump.Advance(100);
    EXPECT_TRUE(field->MouseDown({{55, 16}}));
    EXPECT_EQ(field->SelStart(), 5);
    field->MouseDrag({{25, 16}}); // within 50 ms of the press
    EXPECT_EQ(field->SelLength(), 0);
    pump.Advance(60);
    field->MouseDrag({{25, 16}});
    EXPECT_EQ(field->SelLength(), -3);
    EXPECT_EQ(field->SelText(), "llo");

    field->DoubleClick({{25, 16}});
    EXPECT_EQ(field->SelLength(), 11);
    pump.Advance(100);
    field->MouseDown({{25, 16}});
    field->MouseDrag({{35, 16}});
    EXPECT_EQ(field->SelLength(), 11); // ignored for 250 ms after the double click
}

TEST_F(MultiLineTextFieldTest, ItPaintsItsFrameSelectionTextAndCaret) {
    Focus("");
    auto g = Paint();
    const auto lines = g->CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 4u); // top edge, two inner lines, the caret
    EXPECT_EQ(lines[3].args, (std::vector<int>{5, 4, 5, 16}));
    EXPECT_EQ(lines[3].colour, 0x000000u);

    field->SetText("abcdefgh abcdefg");
    Paint();
    Select(1, 12); // over three lines: "abcdefg", "h ", "abcdefg"
    auto fills = Paint()->CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[1].args, (std::vector<int>{15, 4, 75, 16}));
    EXPECT_EQ(fills[2].args, (std::vector<int>{5, 16, 85, 16}));
    EXPECT_EQ(fills[3].args, (std::vector<int>{5, 32, 40, 16}));
    EXPECT_EQ(fills[3].colour, Field::kSelectionColor);
    EXPECT_EQ(Paint()->CallsNamed("DrawLine").size(), 3u); // no caret over a selection

    field->SetEnabled(false);
    fills = Paint()->CallsNamed("FillRect");
    EXPECT_EQ(fills.front().colour, Field::kDisabledBackColor);
    EXPECT_EQ(Paint()->CallsNamed("DrawLine").size(), 2u); // no second inner line, no caret
    field->SetDrawBackground(false);
    EXPECT_TRUE(Paint()->CallsNamed("DrawRect").empty());
}

TEST_F(MultiLineTextFieldTest, TheCaretBlinksWhileFocusedAndEditable) {
    Focus("ab");
    EXPECT_TRUE(field->ShowInsertionBar());
    pump.Advance(Field::kBlinkMilliseconds);
    EXPECT_FALSE(field->ShowInsertionBar());
    pump.Advance(Field::kBlinkMilliseconds);
    EXPECT_TRUE(field->ShowInsertionBar());
    field->SetHasFocus(false);
    pump.Advance(2000);
    EXPECT_FALSE(field->ShowInsertionBar());
}

TEST_F(MultiLineTextFieldTest, ABlinkRepaintsTheBarsPixelsOnly) {
    Focus("ab\ncd");
    std::vector<int> bar;
    for (const auto& call : Paint()->CallsNamed("DrawLine"))
        if (call.colour == 0x000000 && call.args[0] == call.args[2])
            bar = call.args;
    ASSERT_EQ(bar.size(), 4u);
    host->invalidated.clear();
    pump.Advance(Field::kBlinkMilliseconds);
    pump.Advance(Field::kBlinkMilliseconds);
    const platform::Rect pixels{10 + bar[0], 10 + bar[1], 1, bar[3] - bar[1] + 1};
    EXPECT_EQ(host->invalidated, (std::vector<platform::Rect>(2, pixels)));
}

class MultiLineScrollingTest : public MultiLineTextFieldTest {
protected:
    void SetUp() override {
        MultiLineTextFieldTest::SetUp();
        field->SetHeight(100);
        std::string tenLines = "a";
        for (int i = 1; i < 10; ++i)
            tenLines += "\ra";
        field->SetText(tenLines);
        Paint();
    }
    FlatUIScrollbar& Bar() { return *field->VerticalScrollBar(); }
};

TEST_F(MultiLineScrollingTest, ATallTextShowsTheScrollBarAndScrollsByWholeLines) {
    EXPECT_EQ(field->TextHeight(), 160);
    ASSERT_TRUE(Bar().Visible());
    EXPECT_EQ(Bar().Left(), 90);
    EXPECT_EQ(Bar().Maximum(), 60);
    EXPECT_EQ(Bar().PageSize(), 100);

    Bar().SetValue(20);
    EXPECT_EQ(field->VerticalScrollValue(), 32);
    const auto strings = Paint()->CallsNamed("DrawString");
    EXPECT_EQ(strings.front().args[1], 16 - 32);
    EXPECT_EQ(field->ScrollOffset(), 32);

    field->SetText("a");
    Paint();
    EXPECT_FALSE(Bar().Visible());
    EXPECT_EQ(field->ScrollOffset(), 0);
    EXPECT_EQ(Paint()->CallsNamed("DrawString").front().args[1], 16);
}

TEST_F(MultiLineScrollingTest, TheWheelScrollsALineANotchBothWaysAndIsPassedOn) {
    EXPECT_FALSE(field->MouseWheel({{20, 20}, 0, 1}));
    Paint();
    EXPECT_EQ(field->ScrollOffset(), 16);
    EXPECT_FALSE(field->MouseWheel({{20, 20}, 0, 1}));
    Paint();
    EXPECT_EQ(field->ScrollOffset(), 32);
    field->MouseWheel({{20, 20}, 0, -1});
    Paint();
    EXPECT_EQ(field->ScrollOffset(), 16);
    field->MouseWheel({{20, 20}, 0, -1});
    Paint();
    EXPECT_EQ(field->ScrollOffset(), 0);

    field->SetText("a");
    Paint();
    EXPECT_FALSE(field->MouseWheel({{20, 20}, 0, 1}));
    EXPECT_EQ(Bar().Value(), 0);
}

TEST_F(MultiLineScrollingTest, MovingTheCaretOutOfViewPutsItsLineFirst) {
    field->SetHasFocus(true);
    Select(10, 0); // the sixth line, baseline 96: inside the view
    Code(31);      // the seventh, baseline 112: below it
    EXPECT_EQ(field->SelStart(), 12);
    EXPECT_EQ(Bar().Value(), 60); // 112 - 16, held to the maximum
    Paint();
    EXPECT_EQ(field->ScrollOffset(), 64);
}

TEST_F(MultiLineScrollingTest, ADragHeldPastASecondScrollsByTimerWithoutHoldingTheThread) {
    field->SetHasFocus(true);
    ASSERT_TRUE(field->MouseDown({{5, 16}}));
    pump.Advance(500);
    field->MouseDrag({{5, 200}});
    pump.Advance(Field::kDragScrollMilliseconds + 10);
    EXPECT_EQ(Bar().Value(), 0); // within the first second

    pump.Advance(600);
    field->MouseDrag({{5, 200}}); // the last line: baseline 160
    EXPECT_EQ(Bar().Value(), 0);  // the step waits for its timer
    EXPECT_EQ(field->SelLength(), 18);
    pump.Advance(Field::kDragScrollMilliseconds);
    EXPECT_EQ(Bar().Value(), 60); // 160 - 100 in whole lines is 64, held to the maximum
}

} // namespace
