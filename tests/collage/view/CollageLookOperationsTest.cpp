// What the collage's look buttons and a picked style do to the look of the collage shown.
#include "collage/view/CollageSetOperations.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

namespace {

TEST(CollageLookOperationsTest, TheColorBarTurnsOpaqueOnceThenOnlySwitchesOffAndOn) {
    BranderLook invisible;
    invisible.BarColor = Color(0xFF336699);
    CollageLookOperations::ToggleColorBar(invisible);
    EXPECT_TRUE(invisible.ShowBar);
    EXPECT_EQ(invisible.BarColor.value, 0x00336699u);
    CollageLookOperations::ToggleColorBar(invisible);
    EXPECT_FALSE(invisible.ShowBar);
    CollageLookOperations::ToggleColorBar(invisible);
    EXPECT_TRUE(invisible.ShowBar);
    EXPECT_EQ(invisible.BarColor.value, 0x00336699u);

    BranderLook halfClear;
    halfClear.BarColor = Color(0x80336699);
    CollageLookOperations::ToggleColorBar(halfClear);
    EXPECT_TRUE(halfClear.ShowBar);
    EXPECT_EQ(halfClear.BarColor.value, 0x80336699u) << "the colour keeps its transparency";
}

TEST(CollageLookOperationsTest, EachTextPressAddsTheSameBlackArialText) {
    BranderLook look;
    CollageLookOperations::AddText(look, "Text");
    CollageLookOperations::AddText(look, "Text");
    ASSERT_EQ(look.Texts.size(), 2u);
    for (const auto& text : look.Texts) {
        EXPECT_EQ(text->LookId, look.Id().GuidString());
        EXPECT_EQ(text->RawText(), "Text");
        EXPECT_EQ(text->Font(), "Arial");
        EXPECT_EQ(text->AnchorType, 1) << "the work area";
        EXPECT_EQ(text->Corner, 0) << "its top-left corner";
        EXPECT_DOUBLE_EQ(text->XPercent, 0.2);
        EXPECT_DOUBLE_EQ(text->YPercent, 0.2);
        EXPECT_DOUBLE_EQ(text->LineHeightPercent(), 0.1);
        EXPECT_EQ(text->TextColor().value, 0x000000u);
    }
    EXPECT_NE(look.Texts[0]->Id(), look.Texts[1]->Id());
}

TEST(CollageLookOperationsTest, ABuiltInStyleKeepsTheUsersOwnLogoAPersonalStyleBringsItsOwn) {
    BranderLook current;
    current.SetLogo(platform::Picture::Create(4, 4, 32));
    current.PersonalLogo = true;
    BranderLook style;
    style.SetLogo(platform::Picture::Create(8, 8, 32));
    style.ShowBar = true;

    const auto builtIn = CollageLookOperations::LookForStyle(style, false, current);
    EXPECT_NE(builtIn->Id(), style.Id());
    EXPECT_TRUE(builtIn->ShowBar);
    // A look keeps a copy of the picture it is given: the logos are told apart by their size.
    ASSERT_TRUE(builtIn->Logo());
    EXPECT_EQ(builtIn->Logo()->Width(), 4);
    EXPECT_TRUE(builtIn->PersonalLogo);

    const auto personal = CollageLookOperations::LookForStyle(style, true, current);
    ASSERT_TRUE(personal->Logo());
    EXPECT_EQ(personal->Logo()->Width(), 8);
    EXPECT_FALSE(personal->PersonalLogo);

    current.PersonalLogo = false;
    EXPECT_EQ(CollageLookOperations::LookForStyle(style, false, current)->Logo()->Width(), 8);
}

} // namespace
