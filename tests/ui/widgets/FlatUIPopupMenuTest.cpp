// The popup menu: what the closed box shows, where the row panel opens, and that only a row the
// user clicked is picked while everything else just closes the panel.
#include "ui/widgets/FlatUIPopupMenu.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kRowHeight = 20;

class PopupMenuTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(300, 300);
    }
    std::shared_ptr<FlatUIPopupMenu> Place(int top, const std::vector<std::string>& entries) {
        auto menu = std::make_shared<FlatUIPopupMenu>();
        menu->Reposition({10, top, 120, kRowHeight});
        root->AddChild(menu);
        menu->AddRows(entries);
        menu->Change().Add([this](FlatUIPopupMenu&, const std::string& text) { changes.push_back(text); });
        return menu;
    }
    void ClickAt(platform::Point at) {
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    }
    void ClickBox(const FlatUIPopupMenu& menu) { ClickAt({menu.AbsoluteLeft() + 5, menu.AbsoluteTop() + 5}); }
    void ClickRow(const FlatUIPopupMenu& menu, int index) {
        const auto& row = menu.PopupRows()[static_cast<std::size_t>(index)];
        ClickAt({row->AbsoluteLeft() + 30, row->AbsoluteTop() + 5});
    }
    // The text the closed box draws, and its colour.
    static testsupport::DrawCall ShownText(FlatUIPopupMenu& menu) {
        const auto texts = PaintObject(menu)->CallsNamed("DrawString");
        return texts.empty() ? testsupport::DrawCall{} : texts[0];
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::vector<std::string> changes;
};

TEST_F(PopupMenuTest, AClickedRowBecomesCurrentAndIsReportedEachTime) {
    const auto menu = Place(50, {"A", "B", "C"});
    menu->SetListIndex(1);
    EXPECT_EQ(ShownText(*menu).text, "B");
    EXPECT_EQ(ShownText(*menu).args[0], FlatUIPopupMenu::kTextLeft);

    ClickBox(*menu);
    ASSERT_NE(menu->Popup(), nullptr);
    EXPECT_TRUE(menu->HasFocus());
    EXPECT_EQ(menu->Popup()->Parent(), menu->RecursiveParent());
    EXPECT_EQ(menu->Popup()->Bounds(), (platform::Rect{12, 48, 116, 3 * kRowHeight + 4}));
    // The first row lies over the box, inset 4 pixels at each side, and starts highlighted.
    EXPECT_EQ(menu->PopupRows()[0]->AbsoluteTop(), menu->AbsoluteTop());
    EXPECT_EQ(menu->PopupRows()[0]->AbsoluteLeft(), menu->AbsoluteLeft() + 4);
    EXPECT_EQ(menu->PopupRows()[0]->Width(), 112);
    EXPECT_EQ(menu->MouseOverIndex(), 0);
    EXPECT_EQ(menu->PopupText()[2]->Text(), "C");
    EXPECT_EQ(menu->PopupText()[2]->Left(), FlatUIPopupMenu::kRowTextLeft);
    // The current entry's row carries the tick.
    EXPECT_EQ(PaintObject(*menu->PopupRows()[0])->draws.size(), 0u);
    EXPECT_EQ(PaintObject(*menu->PopupRows()[1])->draws.size(), 1u);

    ClickRow(*menu, 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"C"}));
    EXPECT_EQ(menu->ListIndex(), 2);
    EXPECT_EQ(menu->Popup(), nullptr);
    EXPECT_EQ(menu->RecursiveParent()->Children().back(), menu);

    ClickBox(*menu);
    ClickRow(*menu, 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"C", "C"}));
}

TEST_F(PopupMenuTest, APanelThatWouldPassTheCanvasBottomOpensUpward) {
    struct Case {
        int top;
        bool upward;
    };
    // Three rows make a 64-pixel panel starting 2 pixels above the box: at 238 it just reaches
    // the bottom edge of the 300-pixel canvas.
    for (const auto& c : {Case{238, false}, Case{239, true}, Case{270, true}}) {
        SCOPED_TRACE(c.top);
        const auto menu = Place(c.top, {"A", "B", "C"});
        ClickBox(*menu);
        ASSERT_NE(menu->Popup(), nullptr);
        const int over = c.upward ? 2 : 0;
        EXPECT_EQ(menu->PopupRows()[static_cast<std::size_t>(over)]->AbsoluteTop(), c.top);
        EXPECT_EQ(menu->MouseOverIndex(), over);
        menu->Close();
        EXPECT_EQ(menu->Popup(), nullptr);
    }
}

TEST_F(PopupMenuTest, ClosingWithoutAClickOnARowPicksNothing) {
    const auto menu = Place(50, {"A", "B", "C"});
    menu->SetListIndex(1);
    const auto other = std::make_shared<FlatUIObject>();
    other->Reposition({200, 200, 50, 50});
    root->AddChild(other);
    const auto top = menu->RecursiveParent();

    // The first row is highlighted when the panel opens, under the pointer.
    ClickBox(*menu);
    ASSERT_EQ(menu->MouseOverIndex(), 0);
    other->SetHasFocus(true);
    EXPECT_EQ(menu->Popup(), nullptr);

    // The panel covers the box but for its outer two pixels at each side.
    ClickBox(*menu);
    ClickAt({menu->AbsoluteLeft() + 1, menu->AbsoluteTop() + 5});
    EXPECT_EQ(menu->Popup(), nullptr);

    ClickBox(*menu);
    menu->SetVisible(false);
    EXPECT_EQ(menu->Popup(), nullptr);
    menu->SetVisible(true);

    // Opened without the focus, the panel still goes with its control.
    menu->MakePopup();
    menu->SetVisible(false);
    EXPECT_EQ(menu->Popup(), nullptr);
    menu->SetVisible(true);
    menu->MakePopup();
    menu->Close();
    EXPECT_EQ(menu->Popup(), nullptr);
    EXPECT_EQ(top->Children().back(), other);

    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(menu->ListIndex(), 1);
}

TEST_F(PopupMenuTest, DestroyingTheControlClosesItsPanel) {
    auto menu = Place(50, {"A"});
    const auto top = menu->RecursiveParent();
    ClickBox(*menu);
    const auto panel = menu->Popup();
    ASSERT_NE(panel, nullptr);
    // Dropped from the tree without being closed: only its destruction is left to close the panel.
    top->ClearChildren();
    menu.reset();
    EXPECT_EQ(panel->Parent(), nullptr);
}

TEST_F(PopupMenuTest, AnIndexOutsideTheListReadsAsNoneAndShowsTheCueText) {
    const auto menu = Place(50, {"A", "B", "C"});
    menu->SetCueText("Choose");
    menu->SetListIndex(5);
    EXPECT_EQ(ShownText(*menu).text, "Choose");
    EXPECT_EQ(ShownText(*menu).colour, FlatUIPopupMenu::kCueTextColor);
    EXPECT_EQ(menu->ListIndex(), -1);

    // A stored index comes back into range when the list grows before it is read again.
    menu->SetListIndex(1);
    menu->DeleteAllRows();
    menu->AddRows({"X", "Y"});
    EXPECT_EQ(menu->Text(), "Y");

    const auto empty = Place(100, {});
    ClickBox(*empty);
    EXPECT_TRUE(empty->HasFocus());
    EXPECT_EQ(empty->Popup(), nullptr);
}

TEST_F(PopupMenuTest, TheBoxShowsTheShippedArrowInBlackAtItsRight) {
    const auto menu = Place(50, {"A"});
    const auto g = PaintObject(*menu);
    ASSERT_NE(menu->Icon(), nullptr);
    EXPECT_EQ(menu->Icon()->Width(), 7);
    EXPECT_EQ(menu->Icon()->Height(), 4);
    EXPECT_EQ(menu->Icon()->Pixel(3, 0), 0x000000u);
    EXPECT_EQ(menu->Icon()->Pixel(0, 3) >> 24, 0xFFu);
    ASSERT_EQ(g->draws.size(), 1u);
    EXPECT_EQ(g->draws[0].destX, 120 - 13);
    EXPECT_EQ(g->draws[0].destY, 8);
}

} // namespace
