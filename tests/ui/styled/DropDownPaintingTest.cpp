// The drop-down controls painted by a root onto a real picture: the combo box with its open menu
// and chevron, and a floating content over its shadow.
#include "core/drawing/Texture.h"
#include "support/FlatUIFixture.h"
#include "ui/styled/TextMenuDropDown.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::DropDown::Content;
using v7Controls::DropDown::TextMenuDropDown;

class DropDownPaintingTest : public FlatUIFixture {};

TEST_F(DropDownPaintingTest, TheComboBoxItsMenuAndAShadowedContentReachTheScreen) {
    const auto root = MakeRoot(400, 300);
    const auto ground = std::make_shared<FlatUIObject>();
    ground->Reposition({0, 0, 400, 300});
    ground->SetBackColor(0xFFFFFF);
    root->AddChild(ground);
    const auto dropDown = std::make_shared<TextMenuDropDown>();
    dropDown->Reposition({20, 20, -1, -1});
    ground->AddChild(dropDown);
    dropDown->AddButton("a", {});
    dropDown->AddButton("b", {});
    dropDown->OpenMenuPanel();

    const auto content = std::make_shared<Content>();
    content->SetBackColor(0xFF0000);
    content->Reposition({300, 100, 50, 30});
    ground->AddChild(content->Shadow());
    ground->AddChild(content);

    const auto screen = PaintRoot(*root);
    EXPECT_EQ(screen->Pixel(25, 25) & 0xFFFFFF, 0x31312Fu);   // the bar
    EXPECT_EQ(screen->Pixel(30, 70) & 0xFFFFFF, 0x57575Au);   // the first entry, below the bar
    EXPECT_EQ(screen->Pixel(30, 95) & 0xFFFFFF, 0xE6E6E6u);   // the gap between the entries
    EXPECT_EQ(screen->Pixel(325, 115) & 0xFFFFFF, 0xFF0000u); // the content over its shadow
    const auto below = screen->Pixel(325, 131) & 0xFFFFFF;    // the shadow's darker band
    EXPECT_LT(platform::Red(below), 0xFF);
    EXPECT_EQ(platform::Red(below), platform::Blue(below));
    // Somewhere in the chevron's corner of the bar a pixel is white.
    bool white = false;
    for (int x = 200; x < 230; ++x)
        for (int y = 30; y < 50; ++y)
            white = white || (screen->Pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_TRUE(white);
}

} // namespace
