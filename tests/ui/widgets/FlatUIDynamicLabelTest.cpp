// The editable label: the field look with hover and focus, the keys and what a read-only or
// password label refuses, reporting changes, the mouse, the context menu and painting. Text is
// measured by the recording context: 10 pixels a character, lines 16 high, so a label 20 high
// puts the text 2 pixels in and the caret positions at 2, 12, 22, ...
#include "ui/widgets/FlatUIDynamicLabel.h"
#include "TextFieldFixture.h"

#include <gtest/gtest.h>

namespace {

using Modifier = GlobalDefs::EnumKeyboardModifier;

class DynamicLabelTest : public TextFieldFixture<FlatUIDynamicLabel> {
protected:
    void SetUp() override { SetUpField(100, 20); }

    std::vector<std::string> MenuItems() {
        platform::MenuItem base;
        EXPECT_TRUE(field->ConstructContextualMenu(base, {5, 5}));
        std::vector<std::string> texts;
        for (const auto& item : base.Children())
            texts.push_back(item->Text());
        return texts;
    }
    void Choose(const std::string& item) {
        field->ContextualMenuAction(std::make_shared<platform::MenuItem>(item));
    }
    std::vector<std::pair<std::string, int>> Strings() {
        std::vector<std::pair<std::string, int>> drawn;
        for (const auto& call : PaintObject(*field)->CallsNamed("DrawString"))
            drawn.emplace_back(call.text, call.args[0]);
        return drawn;
    }
};

TEST_F(DynamicLabelTest, TheFieldLookComesWithHoverAndFocusAndStaysWhileFocused) {
    field->SetText("ab");
    EXPECT_TRUE(PaintObject(*field)->CallsNamed("FillRect").empty()); // bare text at rest
    field->MouseMove({{5, 5}});
    EXPECT_TRUE(field->DrawBackground());
    const auto look = PaintObject(*field);
    EXPECT_EQ(look->CallsNamed("FillRect").at(0).colour, 0xFFFFFFu);
    EXPECT_EQ(look->CallsNamed("DrawLine").size(), 3u); // the three-step shadow
    field->MouseExit();
    EXPECT_FALSE(field->DrawBackground());

    field->SetHasFocus(true);
    EXPECT_TRUE(field->DrawBackground());
    field->MouseMove({{5, 5}});
    field->MouseExit();
    EXPECT_TRUE(field->DrawBackground());
    field->SetHasFocus(false);
    EXPECT_FALSE(field->DrawBackground());
}

TEST_F(DynamicLabelTest, ReturnReportsTheChangeOnceAndEscapeGoesBackWithoutReporting) {
    Focus("Wall");
    Type("s!");
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(Code(13));
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(reported, (std::vector<std::string>{"Walls!"}));

    Focus("Wall");
    EXPECT_TRUE(Code(27));
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(reported.size(), 1u);

    // A change of letter case alone is a change.
    Focus("wall");
    Select(0, 1);
    Type("W");
    Code(13);
    EXPECT_EQ(reported.back(), "Wall");

    field->SetLiveUpdate(true);
    Focus("Wall");
    reported.clear();
    Type("x");
    Code(27);
    EXPECT_EQ(field->Text(), "Wall");
    EXPECT_EQ(reported, (std::vector<std::string>{"Wallx"})); // nothing for the return
}

TEST_F(DynamicLabelTest, APressInTheFocusedLabelKeepsTheTextAChangeIsJudgedAgainst) {
    Focus("Wall");
    Type("s");
    pump.Advance(100);
    field->MouseDown({{5, 5}}); // moves the caret; the tree raises FocusGained again
    field->MouseUp({{5, 5}});
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->TextOnFocusGained(), "Wall");
    field->SetHasFocus(false);
    EXPECT_EQ(reported, (std::vector<std::string>{"Walls"}));
}

TEST_F(DynamicLabelTest, KeysThatTypeNoCharacterAreTakenAndInsertNothing) {
    Focus("ab");
    std::vector<std::string> offered;
    field->KeyDownHandlers().Add([&](FlatUIDynamicLabel&, const std::string& key) {
        offered.push_back(key);
        return key == "q";
    });
    for (const char code : {char(30), char(31), char(1), char(4), char(11)})
        EXPECT_TRUE(Code(code)) << int(code);
    EXPECT_TRUE(Key("q")); // the owner consumed it
    EXPECT_EQ(field->Text(), "ab");
    EXPECT_EQ(offered.size(), 6u);
    EXPECT_FALSE(Code(9)); // Tab is the tree's
    EXPECT_FALSE(Key(""));
    EXPECT_TRUE(Key("\xC3\xA9")); // a character of two bytes
    EXPECT_EQ(field->Text(), "ab\xC3\xA9");
    EXPECT_EQ(field->SelStart(), 3);
    Code(28);
    Code(28);
    Code(28);
    Code(28);
    EXPECT_EQ(field->SelStart(), 0);
    Code(29);
    Select(1, 2);
    Code(29);
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(field->SelLength(), 0);
    Code(29);
    Code(29);
    EXPECT_EQ(field->SelStart(), 3);
}

TEST_F(DynamicLabelTest, TheLimitHoldsForTypingOnly) {
    field->SetLimitText(5);
    Focus("abcde");
    EXPECT_TRUE(Key("f"));
    EXPECT_EQ(field->Text(), "abcde");
    Select(1, 2);
    Key("X");
    EXPECT_EQ(field->Text(), "aXde");
    clipboard->text = "123456";
    Code('v', {Modifier::Command});
    EXPECT_EQ(field->Text(), "aX123456de");
}

TEST_F(DynamicLabelTest, DeletingKeysRemoveTheSelectionOrOneCharacterAndReportWithLiveUpdate) {
    field->SetLiveUpdate(true);
    Focus("abc");
    Select(0, 0);
    Code(8); // nothing before the caret: reported all the same
    Code(127);
    Select(2, -1); // a selection to the left of the caret
    Code(8);
    Select(0, 0);
    Code(127);
    Code(127); // nothing after the caret
    EXPECT_EQ(reported, (std::vector<std::string>{"abc", "bc", "b", "", ""}));
}

TEST_F(DynamicLabelTest, CopyCutAndPasteKeysGoThroughTheClipboard) {
    Focus("abcd");
    Select(1, 2);
    EXPECT_TRUE(Key("c", {Modifier::Control}));
    EXPECT_EQ(clipboard->text, "bc");
    Code('x', {Modifier::Command});
    EXPECT_EQ(field->Text(), "ad");
    Select(1, 0);
    Key("v", {Modifier::Control});
    EXPECT_EQ(field->Text(), "abcd");
    EXPECT_EQ(field->SelStart(), 3);
}

TEST_F(DynamicLabelTest, AReadOnlyLabelRefusesEveryEditByKeyOrMenu) {
    field->SetEditable(false);
    Focus("abc");
    clipboard->text = "new";
    for (const auto& key : std::vector<KeyEvent>{{"v", {Modifier::Command}},
                                                 {std::string(1, char(22)), {}},
                                                 {"x", {Modifier::Command}},
                                                 {std::string(1, char(8)), {}},
                                                 {std::string(1, char(127)), {}},
                                                 {"z", {}}})
        EXPECT_TRUE(field->KeyDown(key)) << key.Described();
    Choose(FlatUIDynamicLabel::kPaste);
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(clipboard->writes, 0);
    Select(0, 2);
    Code('c', {Modifier::Command});
    EXPECT_EQ(clipboard->text, "ab");                                      // copying still works
    EXPECT_TRUE(PaintObject(*field)->CallsNamed("FillRect").size() == 1u); // the selection, no look
}

TEST_F(DynamicLabelTest, TheMenuCopiesTheWholeTextAndPasteReplacesIt) {
    EXPECT_EQ(MenuItems(), (std::vector<std::string>{"Copy", "Paste"}));
    field->SetText("abc");
    Select(0, 1);
    Choose(FlatUIDynamicLabel::kCopy);
    EXPECT_TRUE(field->HasFocus());
    EXPECT_EQ(clipboard->text, "abc");
    clipboard->text = "longer text";
    field->SetLimitText(3);
    field->SetLiveUpdate(true);
    Choose(FlatUIDynamicLabel::kPaste);
    EXPECT_EQ(field->Text(), "longer text");
    EXPECT_EQ(field->SelText(), "longer text");
    EXPECT_EQ(reported, (std::vector<std::string>{"longer text"}));
    clipboard->text.reset();
    Choose(FlatUIDynamicLabel::kPaste);
    EXPECT_EQ(field->Text(), "longer text");
}

TEST_F(DynamicLabelTest, APasswordShowsBulletsAndNeverReachesTheClipboard) {
    field->SetPassword(true);
    Focus("abc");
    EXPECT_EQ(Strings().at(0).first, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_EQ(field->InsertionPositions(), (std::vector<int>{2, 12, 22, 32}));
    Select(0, 3);
    Code('c', {Modifier::Command});
    Key("x", {Modifier::Control});
    Choose(FlatUIDynamicLabel::kCopy);
    EXPECT_EQ(clipboard->writes, 0);
    EXPECT_EQ(field->Text(), "abc");
}

TEST_F(DynamicLabelTest, TheMousePlacesTheCaretAndSelectsWithPausesAfterPressesAndDoubleClicks) {
    Focus("abcdef");
    pump.Advance(100);
    EXPECT_EQ(field->InsertionPosAtXY(7, 0), 0); // half-way goes left
    EXPECT_EQ(field->InsertionPosAtXY(8, 0), 1);
    EXPECT_EQ(field->InsertionPosAtXY(500, 0), 6);
    EXPECT_TRUE(field->MouseDown({{42, 5}}));
    EXPECT_EQ(field->SelStart(), 4);
    field->MouseDrag({{22, 5}}); // too soon after the press
    EXPECT_EQ(field->SelLength(), 0);
    field->MouseDown({{2, 5}});
    EXPECT_EQ(field->SelStart(), 4);
    pump.Advance(60);
    field->MouseDrag({{22, 5}});
    EXPECT_EQ(field->SelLength(), -2);
    EXPECT_EQ(field->SelText(), "cd");
    Key("X");
    EXPECT_EQ(field->Text(), "abXef");
    field->DoubleClick({{22, 5}});
    EXPECT_EQ(field->SelText(), "abXef");
    pump.Advance(200);
    field->MouseDown({{22, 5}}); // within the pause after a double click
    field->MouseDrag({{30, 5}});
    EXPECT_EQ(field->SelText(), "abXef");
    pump.Advance(60);
    field->MouseDown({{22, 5}});
    EXPECT_EQ(field->SelLength(), 0);
}

TEST_F(DynamicLabelTest, ALabelThatIsNotEnabledTakesNoPressesOrKeysButShowsItsGreyLook) {
    Focus("ab");
    field->Parent()->SetEnabled(false);
    EXPECT_FALSE(field->MouseDown({{5, 5}}));
    EXPECT_FALSE(Key("c"));
    const auto g = PaintObject(*field);
    EXPECT_EQ(g->CallsNamed("FillRect").at(0).colour, 0xC0C0C0u);
    EXPECT_EQ(g->CallsNamed("DrawLine").size(), 2u); // no third shadow line, no bar
}

TEST_F(DynamicLabelTest, TheTextIsPlacedByItsAlignmentAndTheCueStandsInOrBesideIt) {
    field->SetCueText("mm");
    field->SetHasFocus(true);
    EXPECT_EQ(Strings(), (std::vector<std::pair<std::string, int>>{{"mm", 2}}));
    EXPECT_EQ(Strings().size(), 1u);
    const auto bar = PaintObject(*field)->CallsNamed("DrawLine").back();
    EXPECT_EQ(bar.args, (std::vector<int>{2, 2, 2, 18})); // the bar at the start of the empty text
    EXPECT_EQ(field->InsertionPositions(), (std::vector<int>{2}));
    field->SetText("abc");
    struct Case {
        FlatUIDynamicLabel::TextAlignment alignment;
        int x;
    };
    using Align = FlatUIDynamicLabel::TextAlignment;
    for (const auto& c : {Case{Align::Left, 2}, Case{Align(1), 2}, Case{Align::Centre, 35},
                          Case{Align::Right, 100 - 30 - 2}, Case{Align(7), 68}}) {
        field->SetAlignment(c.alignment);
        EXPECT_EQ(Strings().at(0), (std::pair<std::string, int>{"abc", c.x}));
    }
    field->SetAlignment(Align::Left);
    field->SetCueTextRight(true);
    EXPECT_EQ(Strings(), (std::vector<std::pair<std::string, int>>{{"abc", 2}, {"mm", 100 - 2 - 20}}));
}

TEST_F(DynamicLabelTest, TheBarBlinksAtTheCaretWhileFocusedAndEditable) {
    Focus("ab");
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(PaintObject(*field)->CallsNamed("DrawLine").back().args, (std::vector<int>{22, 2, 22, 18}));
    pump.Advance(FlatUIDynamicLabel::kClickSuppressionMilliseconds * 10);
    EXPECT_FALSE(field->ShowInsertionBar());
    pump.Advance(500);
    EXPECT_TRUE(field->ShowInsertionBar());
    Select(0, 1);
    EXPECT_EQ(PaintObject(*field)->CallsNamed("FillRect").back().args, (std::vector<int>{2, 2, 10, 16}));
}

} // namespace
