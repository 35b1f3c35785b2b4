// The text menu drop-down (combo box): its look, the first entry as the initial choice, opening
// its menu below itself, choosing, and the menu closing on a press elsewhere, on Clear's reset
// and with the drop-down itself.
#include "ui/styled/TextMenuDropDown.h"
#include "../controls/ControlTestSupport.h"
#include "DropDownTestSupport.h"
#include "imaging/drawing/TextureManager.h"
#include "ui/assets/StyledControlIcons.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::DropDown::TextMenuButton;
using v7Controls::DropDown::TextMenuButtonStyle;
using v7Controls::DropDown::TextMenuDropDown;

class TextMenuDropDownTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        top->Reposition({0, 0, 800, 600});
        panel->Reposition({100, 100, 400, 300});
        other->Reposition({300, 400, 50, 50});
        top->AddChild(panel);
        top->AddChild(other);
        dropDown->Reposition({20, 30, -1, -1});
        panel->AddChild(dropDown);
        dropDown->SelectionChanged().Add(
            [this](TextMenuDropDown&, const std::shared_ptr<TextMenuButton>& item) {
                events.push_back("changed " + (item ? item->Label() : std::string("nothing")));
            });
        dropDown->DropDownOpened().Add([this](TextMenuDropDown&) { events.push_back("opened"); });
        dropDown->DropDownClosed().Add([this](TextMenuDropDown&) { events.push_back("closed"); });
    }
    void ClickDropDown() { Click(*top, {130, 140}); }
    // A press and release on the menu's entry i, in the top object's coordinates.
    void ClickEntry(int i) { Click(*top, {200, 170 + 36 * i + 10}); }

    std::shared_ptr<FlatUIObject> top = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIObject> panel = std::make_shared<FlatUIObject>();
    std::shared_ptr<PressTaker> other = std::make_shared<PressTaker>();
    std::shared_ptr<TextMenuDropDown> dropDown = std::make_shared<TextMenuDropDown>();
    std::vector<std::string> events;
};

TEST_F(TextMenuDropDownTest, ANewDropDownIsADarkBarWithAWhiteRightChevron) {
    EXPECT_EQ(dropDown->Width(), 210);
    EXPECT_EQ(dropDown->Height(), 40);
    EXPECT_EQ(dropDown->BackColor(), 0x31312Fu);
    const auto chevron = TextureManager::GetTexture(AssetLibrary::ArrowSRight(), 0xFFFFFF, -1, -1);
    const auto g = PaintObject(*dropDown);
    EXPECT_EQ(g->CallsNamed("FillRect").at(0).args, (std::vector<int>{0, 0, 210, 40}));
    EXPECT_EQ(g->CallsNamed("FillRect").at(0).colour, 0x31312Fu);
    EXPECT_TRUE(g->CallsNamed("DrawString").empty());
    const auto drawn = g->CallsNamed("DrawTexture");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].source, chevron.get());
    EXPECT_EQ(drawn[0].args[0], 210 - chevron->Width() - 4);
    EXPECT_EQ(drawn[0].args[1], static_cast<int>(20 - chevron->Height() / 2.0));
    const auto& entries = *dropDown->InactiveButtonStyle();
    EXPECT_EQ(
        (std::vector<unsigned>{entries.BackColor, entries.TextColor, static_cast<unsigned>(entries.Width),
                               static_cast<unsigned>(entries.Height)}),
        (std::vector<unsigned>{0x57575A, 0xFFFFFF, 210, 35}));
    EXPECT_EQ(dropDown->HoverButtonStyle()->BackColor, 0x31312Fu);
    EXPECT_EQ(dropDown->SelectedButtonStyle()->BackColor, 0x31312Fu);
}

TEST_F(TextMenuDropDownTest, TheFirstEntryIsTheChoiceAndItsLabelIsShownCentred) {
    dropDown->AddButton("Weddings", std::string("w"));
    dropDown->AddButton("Portraits", std::string("p"));
    EXPECT_EQ(events, (std::vector<std::string>{"changed Weddings"}));
    const auto strings = PaintObject(*dropDown)->CallsNamed("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "Weddings");
    EXPECT_EQ(strings[0].colour, 0xFFFFFFu);
    EXPECT_EQ(strings[0].args, (std::vector<int>{105 - 40, 20 - 8 + 12, 0, 0}));
}

TEST_F(TextMenuDropDownTest, ClicksOpenTheMenuBelowTheDropDownAndCloseItAgain) {
    dropDown->AddButton("a", {});
    dropDown->AddButton("b", {});
    events.clear();
    ClickDropDown();
    const auto& menu = dropDown->Menu();
    EXPECT_TRUE(dropDown->IsOpen());
    EXPECT_EQ(menu->Parent(), top);
    EXPECT_EQ(top->Children().back(), menu);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(menu->Bounds(), (platform::Rect{120, 170, 210, 71}));
    const auto down = TextureManager::GetTexture(AssetLibrary::ArrowSDown(), 0xFFFFFF, -1, -1);
    EXPECT_EQ(PaintObject(*dropDown)->CallsNamed("DrawTexture").at(0).source, down.get());
    ClickDropDown();
    EXPECT_FALSE(dropDown->IsOpen());
    EXPECT_FALSE(menu->Visible());
    EXPECT_EQ(menu->Parent(), top); // it stays in the tree, hidden
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    Click(*top, {130, 140}, {600, 500}); // a release outside cancels the press
    EXPECT_FALSE(dropDown->IsOpen());
}

TEST_F(TextMenuDropDownTest, ChoosingAnEntryChangesTheChoiceAndClosesTheMenu) {
    dropDown->AddButton("a", {});
    dropDown->AddButton("b", {});
    events.clear();
    ClickDropDown();
    ClickEntry(1);
    EXPECT_EQ(dropDown->SelectedItem()->Label(), "b");
    EXPECT_FALSE(dropDown->IsOpen());
    ClickDropDown();
    ClickEntry(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "changed b", "closed", "opened", "closed"}));
}

TEST_F(TextMenuDropDownTest, APressElsewhereClosesTheMenuWithoutAChoice) {
    dropDown->AddButton("a", {});
    dropDown->AddButton("b", {});
    ClickDropDown();
    events.clear();
    top->MouseDown({{310, 410}}); // taken by another object
    EXPECT_FALSE(dropDown->IsOpen());
    EXPECT_FALSE(dropDown->Menu()->Visible());
    top->MouseUp({{310, 410}});
    EXPECT_EQ(dropDown->SelectedItem()->Label(), "a");
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));

    ClickDropDown();
    top->MouseDown({{200, 216}}); // a press on an entry keeps the menu open until its release
    EXPECT_TRUE(dropDown->IsOpen());
    top->MouseUp({{200, 216}});
    EXPECT_FALSE(dropDown->IsOpen());
    EXPECT_EQ(dropDown->SelectedItem()->Label(), "b");
}

TEST_F(TextMenuDropDownTest, AMenuItsOwnerHoldsStaysThereAndStillClosesOnAPressElsewhere) {
    dropDown->AddButton("a", {});
    dropDown->AddButton("b", {});
    panel->AddChild(dropDown->Menu());
    auto inPanel = std::make_shared<PressTaker>();
    inPanel->Reposition({300, 250, 50, 40});
    panel->AddChild(inPanel);
    ClickDropDown();
    EXPECT_EQ(dropDown->Menu()->Parent(), panel);
    EXPECT_EQ(dropDown->Menu()->Bounds(), (platform::Rect{20, 70, 210, 71}));
    top->MouseDown({{410, 360}}); // taken by another object of the owner
    EXPECT_FALSE(dropDown->IsOpen());
    EXPECT_FALSE(dropDown->Menu()->Visible());
}

TEST_F(TextMenuDropDownTest, ClearForgetsTheChoiceSoTheNextEntryBecomesIt) {
    dropDown->AddButton("Old", {});
    dropDown->Clear();
    EXPECT_EQ(dropDown->SelectedItem(), nullptr);
    EXPECT_TRUE(PaintObject(*dropDown)->CallsNamed("DrawString").empty());
    dropDown->AddButton("New", {});
    dropDown->AddButton("Newer", {});
    EXPECT_EQ(dropDown->SelectedItem()->Label(), "New");
    EXPECT_EQ(events, (std::vector<std::string>{"changed Old", "changed New"}));
    EXPECT_EQ(dropDown->Menu()->Buttons().size(), 2u);
}

TEST_F(TextMenuDropDownTest, ClosingTheDropDownClosesItsMenuAndTakesItOutOfTheTree) {
    dropDown->AddButton("a", {});
    ClickDropDown();
    events.clear();
    const auto menu = dropDown->Menu();
    dropDown->Close();
    EXPECT_FALSE(dropDown->IsOpen());
    EXPECT_EQ(menu->Parent(), nullptr);
    EXPECT_EQ(std::count(top->Children().begin(), top->Children().end(), menu), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(TextMenuDropDownTest, TextAlignmentLinesTheLabelUpWithTheEntries) {
    dropDown->AddButton("abc", {});
    dropDown->SetTextAlignment(0);
    EXPECT_EQ(PaintObject(*dropDown)->CallsNamed("DrawString").at(0).args[0], 10);
    for (const auto& style :
         {dropDown->InactiveButtonStyle(), dropDown->HoverButtonStyle(), dropDown->SelectedButtonStyle()})
        EXPECT_EQ(style->TextAlignment, TextMenuButtonStyle::Left);
    dropDown->SetTextAlignment(1);
    EXPECT_EQ(PaintObject(*dropDown)->CallsNamed("DrawString").at(0).args[0], 105 - 15);
    EXPECT_EQ(dropDown->InactiveButtonStyle()->TextAlignment, TextMenuButtonStyle::Centred);
}

TEST_F(TextMenuDropDownTest, TextColorTintsTheLabelAndTheChevronButNotTheEntries) {
    dropDown->AddButton("a", {});
    dropDown->SetTextColor(0xE25F21);
    const auto chevron = TextureManager::GetTexture(AssetLibrary::ArrowSRight(), 0xE25F21, -1, -1);
    const auto g = PaintObject(*dropDown);
    EXPECT_EQ(g->CallsNamed("DrawString").at(0).colour, 0xE25F21u);
    EXPECT_EQ(g->CallsNamed("DrawTexture").at(0).source, chevron.get());
    EXPECT_EQ(dropDown->InactiveButtonStyle()->TextColor, 0xFFFFFFu);
}

TEST_F(TextMenuDropDownTest, AnOpenMenuFollowsTheDropDownsMovesAndWidth) {
    dropDown->AddButton("a", {});
    ClickDropDown();
    dropDown->SetLeft(70);
    dropDown->SetTop(60);
    EXPECT_EQ(dropDown->Menu()->Left(), 170);
    EXPECT_EQ(dropDown->Menu()->Top(), 200);
    dropDown->SetWidth(300);
    EXPECT_EQ(dropDown->Menu()->Width(), 300);
    EXPECT_EQ(dropDown->Menu()->Buttons()[0]->Width(), 300);
}

} // namespace
