// The mini menu: how a row and a column lay their items out, how the menu stays on its anchor,
// what the builders make, and the touch multiplier.
#include "ui/minimenu/MiniMenu.h"

#include "MiniMenuTestSupport.h"
#include "core/math/Math.h"
#include "core/types/FException.h"
#include "support/FlatUIFixture.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/MiniMenuSlider.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MiniMenuTest : public FlatUIFixture {
protected:
    // A row of height 22 at x 100 with `count` icon buttons.
    std::shared_ptr<MiniMenu> Row(int count) {
        auto menu = std::make_shared<MiniMenu>(100, 50);
        for (int i = 0; i < count; ++i)
            menu->AddImageButton(
                SolidPicture(16, 16), [this](MiniMenuButton&) { ++clicks; }, "tip", true);
        return menu;
    }
    std::shared_ptr<FlatUIObject> Item(const MiniMenu& menu, std::size_t i) { return menu.Children().at(i); }
    int clicks = 0;
};

TEST_F(MiniMenuTest, ANewMenuIsOneImageButtonLargeWithAGapOfFour) {
    const auto menu = std::make_shared<MiniMenu>(100, 50);
    EXPECT_EQ(menu->Bounds(), (platform::Rect{100, 50, 29, 22}));
    EXPECT_EQ(menu->OriginalLeft(), 100);
    EXPECT_EQ(menu->OriginalTop(), 50);
    EXPECT_EQ(menu->Spacing(), 4);
    EXPECT_TRUE(menu->Horizontal());
}

// A row is exactly as long as its laid-out items and the gaps after every child but the last one.
TEST_F(MiniMenuTest, ARowTakesTheLengthOfItsVisibleItemsAndTheirGaps) {
    struct Case {
        const char* name;
        std::vector<bool> visible;
        int width;
        std::vector<int> lefts; // of the visible items
    };
    const std::vector<Case> cases = {
        {"three", {true, true, true}, 3 * 29 + 8, {0, 33, 66}},
        {"middle hidden", {true, false, true}, 2 * 29 + 4, {0, 33}},
        {"last hidden: its gap stays", {true, true, false}, 2 * 29 + 8, {0, 33}},
        {"none", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto menu = Row(static_cast<int>(c.visible.size()));
        for (std::size_t i = 0; i < c.visible.size(); ++i)
            Item(*menu, i)->SetVisible(c.visible[i]);
        menu->ArrangeChildren();
        EXPECT_EQ(menu->Width(), c.width);
        EXPECT_EQ(menu->Height(), 22);
        EXPECT_EQ(menu->Left(), 100);
        std::vector<int> lefts;
        for (const auto& child : menu->Children())
            if (child->Visible()) {
                lefts.push_back(child->Left());
                EXPECT_EQ(child->Top(), 0);
                EXPECT_EQ(child->Width(), 29);
                EXPECT_EQ(child->Height(), 22);
            }
        EXPECT_EQ(lefts, c.lefts);
    }
}

TEST_F(MiniMenuTest, AChildThatIsNoItemKeepsItsPlaceAndTakesNoRoom) {
    const auto menu = Row(1);
    auto other = std::make_shared<FlatUIObject>();
    other->Reposition({7, 8, 50, 60});
    menu->AddChild(other);
    menu->ArrangeChildren();
    EXPECT_EQ(other->Bounds(), (platform::Rect{7, 8, 50, 60}));
    EXPECT_EQ(menu->Width(), 29 + 4);
}

TEST_F(MiniMenuTest, TheMenuStaysOnItsAnchor) {
    struct Case {
        const char* name;
        bool centered;
        Anchors locks;
        int leftAfterGrowing; // from 100, one button (29) growing to two (62)
    };
    const std::vector<Case> cases = {
        {"left edge stays", false, Anchors::Left | Anchors::Top, 100},
        {"right edge stays", false, Anchors::Right | Anchors::Top, 100 + 29 - 62},
        {"centred", true, Anchors::Left | Anchors::Top, 100 - 31},
        {"locked both sides: centred", false, Anchors::Left | Anchors::Right, 100 - 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto menu = Row(1);
        menu->SetCentered(c.centered);
        menu->SetLocks(c.locks);
        menu->SetWidth(29); // as after an earlier arrangement of one button
        menu->AddImageButton(
            nullptr, [](MiniMenuButton&) {}, "", true);
        menu->ArrangeChildren();
        EXPECT_EQ(menu->Width(), 62);
        EXPECT_EQ(menu->Left(), c.leftAfterGrowing);
    }
}

TEST_F(MiniMenuTest, ACentredMenuReturnsToItsAnchorWhenMoved) {
    const auto menu = Row(3);
    menu->SetCentered(true);
    menu->ArrangeChildren();
    const auto empty = std::make_shared<MiniMenu>(100, 50);
    empty->SetCentered(true);
    empty->ArrangeChildren();
    EXPECT_EQ(empty->Left(), 100);
    EXPECT_EQ(empty->Width(), 0);
    for (const int left : {0, 250, -40}) {
        menu->SetLeft(left);
        EXPECT_EQ(menu->Left(), 52); // 100 - 95 / 2 = 52.5, fraction dropped
    }
    menu->SetOriginalLeft(300);
    menu->ArrangeChildren();
    EXPECT_EQ(menu->Left(), 252);
}

TEST_F(MiniMenuTest, AColumnGivesButtonsItsWidthAndThreeQuartersOfItAndSlidersTheirOwnHeight) {
    const auto menu = std::make_shared<MiniMenu>(10, 200);
    menu->SetHorizontal(false);
    menu->SetWidth(120);
    menu->SetLocks(Anchors::Left | Anchors::Bottom);
    menu->AddImageButton(
        SolidPicture(16, 16), [](MiniMenuButton&) {}, "", true);
    menu->AddSlider(
        SolidPicture(16, 16), 0, 100, [](MiniMenuSlider&, int) {}, nullptr, "");
    const int heightBefore = menu->Height();
    menu->ArrangeChildren();
    const auto button = Item(*menu, 0);
    const auto slider = Item(*menu, 1);
    EXPECT_EQ(button->Bounds(), (platform::Rect{0, 0, 120, 90}));
    EXPECT_EQ(slider->Bounds(), (platform::Rect{0, 94, 120, heightBefore}));
    EXPECT_EQ(menu->Height(), 94 + heightBefore);
    EXPECT_EQ(menu->Top(), 200 + heightBefore - menu->Height()); // the bottom edge stays
    EXPECT_EQ(menu->Width(), 120);
}

TEST_F(MiniMenuTest, SettingACaptionArrangesTheMenuAtOnce) {
    const auto menu = Row(2);
    menu->ArrangeChildren();
    const auto first = std::dynamic_pointer_cast<MiniMenuButton>(Item(*menu, 0));
    first->SetText("A long caption for the first button");
    EXPECT_GT(first->Width(), 29);
    EXPECT_EQ(Item(*menu, 1)->Left(), first->Width() + 4);
    EXPECT_EQ(menu->Width(), first->Width() + 4 + 29);
}

TEST_F(MiniMenuTest, BuildersConfigureTheirItemsAndConnectTheirEvents) {
    const auto menu = Row(0);
    std::vector<std::string> log;
    const auto picture = SolidPicture(16, 16);
    menu->AddImageButton(
        picture, [&](MiniMenuButton&) { log.push_back("image"); }, "Image tip", false);
    menu->AddTextButton(
        "Fit", [&](MiniMenuButton&) { log.push_back("text"); }, "Text tip");
    menu->AddImageTextButton(
        picture, "Fill", [&](MiniMenuButton&) { log.push_back("both"); }, "Both tip");
    menu->AddColorButton(
        0x123456, [&](MiniMenuColorButton&, platform::Colour) { log.push_back("colour"); }, "C");
    menu->AddCloseButton([&](MiniMenuButton&) { log.push_back("close"); }, "Close");
    ASSERT_EQ(menu->Children().size(), 5u);
    const auto button = [&](std::size_t i) {
        return std::dynamic_pointer_cast<MiniMenuButton>(Item(*menu, i));
    };
    EXPECT_EQ(button(0)->Image(), picture);
    EXPECT_FALSE(button(0)->UseOverlay());
    EXPECT_EQ(button(0)->ToolTip(), "Image tip");
    EXPECT_EQ(button(1)->Text(), "Fit");
    EXPECT_EQ(button(2)->Text(), "Fill");
    EXPECT_EQ(button(2)->Image(), picture);
    EXPECT_EQ(std::dynamic_pointer_cast<MiniMenuColorButton>(Item(*menu, 3))->SelectedColor(), 0x123456u);
    const auto close = button(4);
    EXPECT_EQ(close->NormalColor(), 0x333333u);
    EXPECT_EQ(close->OverlayColor(), 0xF2F2F2u);
    EXPECT_EQ(close->StrokeWeight(), 0);
    EXPECT_EQ(close->MouseOverColor(), Math::LerpColor(Color(0x333333), Color(0xFFFFFF), 0.2).value);
    EXPECT_EQ(close->MouseDownColor(), Math::LerpColor(Color(0x333333), Color(0x000000), 0.5).value);
    EXPECT_EQ(close->Width(), 32); // not arranged yet
    for (std::size_t i : {0u, 1u, 2u, 4u}) {
        button(i)->MouseDown({{1, 1}});
        button(i)->MouseUp({{1, 1}});
    }
    EXPECT_EQ(log, (std::vector<std::string>{"image", "text", "both", "close"}));
}

TEST_F(MiniMenuTest, ABuilderGivenNoDelegateRaisesAndAddsNothing) {
    const auto menu = Row(0);
    EXPECT_THROW(menu->AddImageButton(nullptr, nullptr, "", true), FException);
    EXPECT_THROW(menu->AddTextButton("x", nullptr, ""), FException);
    EXPECT_THROW(menu->AddImageTextButton(nullptr, "x", nullptr, ""), FException);
    EXPECT_THROW(menu->AddColorButton(0, nullptr, ""), FException);
    EXPECT_THROW(menu->AddCloseButton(nullptr, ""), FException);
    EXPECT_THROW(menu->AddSlider(nullptr, 0, 1, nullptr, nullptr, ""), FException);
    EXPECT_TRUE(menu->Children().empty());
}

TEST_F(MiniMenuTest, TheTouchMultiplierScalesTheMenuAndItsItems) {
    const ScopedTouchMultiplier touch(1.5);
    const auto menu = std::make_shared<MiniMenu>(0, 0);
    EXPECT_EQ(menu->Width(), 43);
    EXPECT_EQ(menu->Height(), 33);
    EXPECT_EQ(MiniMenuButton(32, 32).Width(), 48);
    const MiniMenuSlider slider(128, 32);
    EXPECT_EQ(slider.Width(), 192);
    EXPECT_EQ(slider.Height(), 48);
}

} // namespace
