// The mini menu's drop-down panel: stacking its rows (also when a row grows after it was added),
// sizing itself to its captions, and the separator lines it paints between rows.
#include "ui/minimenu/SubMenuPanel.h"
#include "MiniMenuTestRows.h"
#include "core/extensions/TextPictures.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SubMenuPanelTest : public FlatUIFixture {
protected:
    static std::vector<int> Tops(const SubMenuPanel& panel) {
        std::vector<int> tops;
        for (const auto& child : panel.Children())
            tops.push_back(child->Top());
        return tops;
    }
    // The tops of the separator lines the panel painted.
    static std::vector<int> SeparatorTops(SubMenuPanel& panel) {
        std::vector<int> tops;
        for (const auto& rect : PaintObject(panel)->CallsNamed("DrawRect")) {
            EXPECT_EQ(rect.colour, SubMenuPanel::kSeparatorColor);
            tops.push_back(rect.args[1]);
        }
        return tops;
    }
    static int CaptionWidth(const std::string& text) {
        return static_cast<int>(
            Extensions::StringWidth(text, "", SubMenuPanel::kButtonTextSize, false, false));
    }

    std::shared_ptr<SubMenuPanel> panel = std::make_shared<SubMenuPanel>(false);
};

TEST_F(SubMenuPanelTest, ButtonsStackOnePixelApartWithAWhiteGroundAndALineInEachGap) {
    panel->SetWidth(160);
    std::string chosen;
    for (const char* text : {"Left", "Centre", "Right"})
        panel->AddButton(
            text, [&](SubMenuButton& b) { chosen = b.Text(); }, "");
    EXPECT_EQ(Tops(*panel), (std::vector<int>{0, 33, 66}));
    EXPECT_EQ(panel->Height(), 98);
    EXPECT_TRUE(panel->OuterShadow());
    ASSERT_EQ(panel->Buttons().size(), 3u);
    for (const auto& button : panel->Buttons()) {
        EXPECT_EQ(button->Height(), 32);
        EXPECT_EQ(button->TextSize(), 12);
        EXPECT_EQ(button->BGColor(), 0xFFFFFFu);
    }
    // The first row's line falls above the panel, where it is never seen.
    EXPECT_EQ(SeparatorTops(*panel), (std::vector<int>{-1, 32, 65}));
    panel->MouseDown({{10, 40}});
    EXPECT_EQ(chosen, "Centre");
}

TEST_F(SubMenuPanelTest, APropertyRowKeepsTheHeightItChoseWhenOpened) {
    panel->AddChild(std::make_shared<TestRow>(100));
    panel->AddButton("Reset", {}, "Back to the defaults");
    EXPECT_EQ(Tops(*panel), (std::vector<int>{0, 101}));
    EXPECT_EQ(panel->Height(), 133);
    EXPECT_EQ(panel->Buttons().front()->ToolTip(), "Back to the defaults");
}

TEST_F(SubMenuPanelTest, AFixedWidthPanelGivesEachButtonItsWidthAndStretchesThemLater) {
    panel->SetWidth(160);
    panel->AddButton("One", {}, "");
    panel->AddButton("Two", {}, "");
    for (const auto& button : panel->Buttons())
        EXPECT_EQ(button->Width(), 160);
    panel->SetWidth(200);
    for (const auto& button : panel->Buttons())
        EXPECT_EQ(button->Width(), 200);
}

TEST_F(SubMenuPanelTest, ADynamicPanelIsItsWidestCaptionPlus26OrItsMinimumWidth) {
    const std::string caption = "Send to Back";
    const int width = CaptionWidth(caption);
    ASSERT_GT(width, 0);
    struct Case {
        int minWidth;
        int expected;
    };
    for (const Case c : {Case{width + 21, width + 21}, Case{width + 20, width + 26}, Case{20, width + 26}}) {
        SCOPED_TRACE(c.minWidth);
        const auto dynamic = std::make_shared<SubMenuPanel>(true);
        dynamic->SetMinWidth(c.minWidth);
        dynamic->AddButton("B", {}, "");
        dynamic->AddButton(caption, {}, "");
        EXPECT_EQ(dynamic->Width(), c.expected);
        for (const auto& button : dynamic->Buttons())
            EXPECT_EQ(button->Width(), c.expected);
    }
}

TEST_F(SubMenuPanelTest, SetWidthWithoutButtonsGivesTheMinimumOr26) {
    panel->SetWidth();
    EXPECT_EQ(panel->Width(), 40);
    panel->SetMinWidth(20);
    panel->SetWidth();
    EXPECT_EQ(panel->Width(), 26);
}

TEST_F(SubMenuPanelTest, OtherChildrenKeepTheirPlaceAndTakeNoRoomButGetALineUnlessAtTop2) {
    panel->SetWidth(160);
    panel->AddButton("One", {}, "");
    const auto other = std::make_shared<FlatUIObject>();
    other->Reposition({5, 4, 30, 10});
    panel->AddChild(other);
    const auto atTwo = std::make_shared<FlatUIObject>();
    atTwo->Reposition({5, 2, 30, 10});
    panel->AddChild(atTwo);
    panel->AddButton("Two", {}, "");
    EXPECT_EQ(Tops(*panel), (std::vector<int>{0, 4, 2, 33}));
    EXPECT_EQ(panel->Height(), 65);
    EXPECT_EQ(SeparatorTops(*panel), (std::vector<int>{-1, 3, 32}));
}

TEST_F(SubMenuPanelTest, AnEmptyStackHasHeightZero) {
    panel->SetHeight(50);
    panel->ArrangeChildren();
    EXPECT_EQ(panel->Height(), 0);
    // A child that is no row does not make a stack either.
    const auto other = std::make_shared<FlatUIObject>();
    other->Reposition({0, 4, 30, 10});
    panel->AddChild(other);
    panel->ArrangeChildren();
    EXPECT_EQ(panel->Height(), 0);
}

TEST_F(SubMenuPanelTest, TheStackFollowsARowThatChangesItsHeightAfterItWasAdded) {
    const auto row = std::make_shared<TestRow>(40);
    panel->AddChild(row);
    panel->AddButton("Below", {}, "");
    EXPECT_EQ(Tops(*panel), (std::vector<int>{0, 41}));
    row->SetHeight(90);
    EXPECT_EQ(Tops(*panel), (std::vector<int>{0, 91}));
    EXPECT_EQ(panel->Height(), 123);
    // Opened again, the row is watched once and still drives the stack.
    panel->AddChild(row);
    EXPECT_EQ(Tops(*panel), (std::vector<int>{0, 33}));
    row->SetHeight(10);
    EXPECT_EQ(Tops(*panel), (std::vector<int>{0, 33}));
    EXPECT_EQ(panel->Height(), 43);
    // A row taken out no longer shapes the panel.
    row->Close();
    panel->ArrangeChildren();
    const int height = panel->Height();
    row->SetHeight(70);
    EXPECT_EQ(panel->Height(), height);
}

TEST_F(SubMenuPanelTest, ARowAnchoredToTheBottomDoesNotRestackEndlessly) {
    const auto row = std::make_shared<TestRow>(40);
    row->SetLocks(Anchors::All);
    panel->AddChild(row);
    const auto below = std::make_shared<TestRow>(20);
    panel->AddChild(below);
    // The anchored row grew with the panel once per stacking, and the stacking came to an end.
    EXPECT_EQ(below->Top(), 81);
    EXPECT_EQ(panel->Height(), 101);
}

} // namespace
