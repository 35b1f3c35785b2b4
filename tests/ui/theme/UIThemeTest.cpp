#include "ui/theme/UITheme.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Factory = std::function<std::shared_ptr<v7Controls::CapsuleButtonStyle>(int)>;

struct StyleCase {
    const char* name;
    Factory factory;
    int state;
    int shape;
    platform::Colour background, text, icon;
};

} // namespace

TEST(UITheme, CapsuleStylesTakeTheBaseColourOrItsHoverShade) {
    const std::vector<StyleCase> cases = {
        {"blue", UITheme::BlueCapsuleStyle, 0, 0, 0x63A7C1, 0xFFFFFF, 0xFFFFFF},
        {"blue hover", UITheme::BlueCapsuleStyle, 1, 0, 0x7BD0F1, 0xFFFFFF, 0xFFFFFF},
        {"orange outline", UITheme::OrangeOutlineCapsuleStyle, 0, 1, 0xE25F21, 0xE25F21, 0xE25F21},
        // The orange's red would pass 255: it stays a lighter shade of orange.
        {"orange outline hover", UITheme::OrangeOutlineCapsuleStyle, 1, 1, 0xFF7629, 0xFF7629, 0xFF7629},
        {"orange", UITheme::OrangeCapsuleStyle, 2, 0, 0xE25F21, 0xFFFFFF, 0xFFFFFF},
        {"blue outline", UITheme::BlueOutlineCapsuleStyle, -1, 1, 0x63A7C1, 0x63A7C1, 0x63A7C1},
        {"dark hover", UITheme::DarkCapsuleStyle, 1, 0, 0x3F3F3F, 0xFFFFFF, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto style = c.factory(c.state);
        EXPECT_EQ(style->ButtonShape, c.shape);
        EXPECT_EQ(style->BackgroundColor, c.background);
        EXPECT_EQ(style->TextColor, c.text);
        EXPECT_EQ(style->IconColor, c.icon);
        EXPECT_FALSE(style->IconRight);
    }
    EXPECT_NE(UITheme::DarkCapsuleStyle(0), UITheme::DarkCapsuleStyle(0));
}

TEST(UITheme, TranslucentHighlightsCarryTransparency154) {
    EXPECT_EQ(UITheme::TranslucentRed(), 0x9AFF0000u);
    EXPECT_EQ(UITheme::TranslucentBlue(), 0x9A63A7C1u);
    EXPECT_TRUE(UITheme::FontName.empty());
}
