// The text menu: stacking and sizing its items within MinHeight and MaxHeight, the scroll bar of
// a long list, the selection looks, the item painter, and clicks that run the item's action.
#include "ui/styled/TextMenu.h"
#include "../controls/ControlTestSupport.h"
#include "core/types/FException.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::Button;
using v7Controls::DropDown::TextMenu;
using v7Controls::DropDown::TextMenuButton;
using v7Controls::DropDown::TextMenuButtonStyle;

const Button::ActionDelegate kNoAction = [](Button&) {};

class TextMenuTest : public FlatUIFixture {
protected:
    std::shared_ptr<TextMenu> MenuOf(int items, int width = 130) {
        auto menu = std::make_shared<TextMenu>(width);
        for (int i = 0; i < items; ++i)
            menu->AddButton("Item " + std::to_string(i), kNoAction, i);
        return menu;
    }
    static std::vector<int> Tops(const TextMenu& menu) {
        std::vector<int> tops;
        for (const auto& item : menu.Buttons())
            tops.push_back(item->Top());
        return tops;
    }
};

TEST_F(TextMenuTest, FourItemsMakeA130By103MenuWithoutScrollBar) {
    const auto menu = MenuOf(4);
    EXPECT_EQ(menu->Width(), 130);
    EXPECT_EQ(menu->Height(), 103);
    EXPECT_EQ(Tops(*menu), (std::vector<int>{0, 26, 52, 78}));
    for (const auto& item : menu->Buttons())
        EXPECT_EQ(item->Bounds(), (platform::Rect{0, item->Top(), 130, 25}));
    EXPECT_FALSE(menu->Scrollbar()->Visible());
    EXPECT_EQ(menu->ItemsPanel()->Bounds(), (platform::Rect{0, 0, 130, 103}));
    EXPECT_EQ(std::any_cast<int>(menu->Buttons()[2]->Tag()), 2);
    EXPECT_EQ(menu->BackColor(), 0xE6E6E6u);
}

TEST_F(TextMenuTest, ThirtyOneItemsStopAtTheMaximumAndScrollFromTheLeftEdge) {
    const auto menu = MenuOf(31);
    EXPECT_EQ(menu->Height(), 800);
    EXPECT_TRUE(menu->Scrollbar()->Visible());
    EXPECT_EQ(menu->Scrollbar()->Bounds(), (platform::Rect{0, 0, 10, 800}));
    EXPECT_EQ(menu->Scrollbar()->Maximum(), 5);
    EXPECT_EQ(menu->ItemsPanel()->Bounds(), (platform::Rect{10, 0, 120, 800}));
    for (const auto& item : menu->Buttons())
        EXPECT_EQ(item->Width(), 120);
    // Opened in a tree, the menu keeps that layout.
    const auto parent = ParentOf(menu, 400, 900);
    EXPECT_EQ(menu->Scrollbar()->Bounds(), (platform::Rect{0, 0, 10, 800}));
    EXPECT_EQ(menu->ItemsPanel()->Bounds(), (platform::Rect{10, 0, 120, 800}));
}

TEST_F(TextMenuTest, MinimumAndMaximumHeightsBoundTheMenu) {
    auto menu = std::make_shared<TextMenu>(130);
    menu->SetMinHeight(200);
    menu->AddButton("a", kNoAction, {});
    menu->AddButton("b", kNoAction, {});
    EXPECT_EQ(menu->Height(), 200);
    EXPECT_FALSE(menu->Scrollbar()->Visible());

    menu = MenuOf(4);
    menu->SetMaxHeight(60);
    EXPECT_EQ(menu->Height(), 60); // shrinks at once
    EXPECT_TRUE(menu->Scrollbar()->Visible());
    menu->SetMaxHeight(800);
    EXPECT_EQ(menu->Height(), 60); // grows only with the next item
    menu->AddButton("e", kNoAction, {});
    EXPECT_EQ(menu->Height(), 129);
    EXPECT_FALSE(menu->Scrollbar()->Visible());
}

TEST_F(TextMenuTest, SelectionExchangesOnlyTheBaseLookOfItems) {
    const auto menu = MenuOf(3);
    const auto& items = menu->Buttons();
    menu->IsolateButton(*items[1]);
    EXPECT_EQ(items[0]->BaseStyle(), menu->InactiveButtonStyle());
    EXPECT_EQ(items[1]->BaseStyle(), menu->SelectedButtonStyle());
    EXPECT_EQ(items[2]->BaseStyle(), menu->InactiveButtonStyle());
    for (const auto& item : items)
        EXPECT_EQ(item->DownStyle(), menu->SelectedButtonStyle()); // pressed items look selected

    menu->SelectButton("ITEM 0"); // labels compare ignoring case
    EXPECT_EQ(items[0]->BaseStyle(), menu->SelectedButtonStyle());
    menu->DeselectButton("item 1");
    EXPECT_EQ(items[1]->BaseStyle(), menu->InactiveButtonStyle());
    menu->IsolateButton("item 2");
    EXPECT_EQ(items[0]->BaseStyle(), menu->InactiveButtonStyle());
    EXPECT_EQ(items[2]->BaseStyle(), menu->SelectedButtonStyle());
    menu->SelectButton("no such item");
    menu->DeselectAll();
    for (const auto& item : items)
        EXPECT_EQ(item->BaseStyle(), menu->InactiveButtonStyle());
}

TEST_F(TextMenuTest, SelectedItemsPaintDarkWithWhiteText) {
    const auto menu = MenuOf(2);
    menu->IsolateButton(*menu->Buttons()[1]);
    auto g = PaintObject(*menu->Buttons()[1]);
    EXPECT_EQ(g->CallsNamed("FillRect").at(0).colour, 0x333333u);
    EXPECT_EQ(g->CallsNamed("DrawString").at(0).colour, 0xFFFFFFu);
    g = PaintObject(*menu->Buttons()[0]);
    EXPECT_EQ(g->CallsNamed("FillRect").at(0).colour, 0xFFFFFFu);
    EXPECT_EQ(g->CallsNamed("DrawString").at(0).colour, 0x333333u);
}

TEST_F(TextMenuTest, ThePainterPlacesTheLabelByItsAlignment) {
    // The recording context measures 10 pixels a character, lines 16 high with ascent 12.
    struct Case {
        int alignment;
        int x;
    };
    for (const auto& [alignment, x] : {Case{0, 50}, Case{1, 10}, Case{2, 90}}) {
        auto item = std::make_shared<TextMenuButton>("abc");
        item->SetWidth(130);
        auto style = std::make_shared<TextMenuButtonStyle>();
        style->TextAlignment = alignment;
        item->SetBaseStyle(style);
        const auto strings = PaintObject(*item)->CallsNamed("DrawString");
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].args, (std::vector<int>{x, 16, 0, 0})) << alignment;
    }
    auto empty = std::make_shared<TextMenuButton>("");
    empty->SetBaseStyle(std::make_shared<TextMenuButtonStyle>());
    const auto g = PaintObject(*empty);
    ASSERT_EQ(g->calls.size(), 1u);
    EXPECT_EQ(g->calls[0].name, "FillRect");
}

TEST_F(TextMenuTest, APlainButtonCannotBePaintedAsAMenuItem) {
    const auto button = std::make_shared<Button>();
    button->SetWidth(10);
    button->SetHeight(10);
    button->SetBaseStyle(std::make_shared<TextMenuButtonStyle>());
    EXPECT_THROW(PaintObject(*button), FException);
}

TEST_F(TextMenuTest, ACloneKeepsOnlyTheColours) {
    TextMenuButtonStyle style;
    style.BackColor = 0x112233;
    style.TextColor = 0x445566;
    style.Bold = true;
    style.TextAlignment = TextMenuButtonStyle::Left;
    const auto clone = std::dynamic_pointer_cast<TextMenuButtonStyle>(style.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->BackColor, 0x112233u);
    EXPECT_EQ(clone->TextColor, 0x445566u);
    EXPECT_FALSE(clone->Bold);
    EXPECT_EQ(clone->TextAlignment, TextMenuButtonStyle::Centred);
}

TEST_F(TextMenuTest, AClickRunsTheItemsActionAndChangesNoSelection) {
    auto menu = std::make_shared<TextMenu>(130);
    std::vector<int> clicked;
    for (int i = 0; i < 3; ++i)
        menu->AddButton(
            "x", [&clicked](Button& b) { clicked.push_back(std::any_cast<int>(b.Tag())); }, i);
    const auto parent = ParentOf(menu);
    Click(*parent, {40, 30});
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    EXPECT_EQ(menu->Buttons()[1]->BaseStyle(), menu->InactiveButtonStyle());
    EXPECT_TRUE(menu->Visible());
    Click(*parent, {40, 30}, {300, 200}); // a release outside cancels
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(TextMenuTest, AnItemNeedsAnActionAndClearDropsItemsKeepingTheSize) {
    const auto menu = MenuOf(2);
    EXPECT_THROW(menu->AddButton("x", nullptr, {}), FException);
    EXPECT_EQ(menu->Buttons().size(), 2u);
    menu->Clear();
    EXPECT_TRUE(menu->Buttons().empty());
    EXPECT_TRUE(menu->ItemsPanel()->Children().empty());
    EXPECT_EQ(menu->Height(), 51);
    menu->AddButton("again", kNoAction, {});
    EXPECT_EQ(menu->Buttons()[0]->Top(), 0);
}

} // namespace
