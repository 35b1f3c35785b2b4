// The brander extension item: its arrangement, the side list (bottom first) against the sides a
// look stores, and the size on its 0 to 100 scale with typed numbers held within it.
#include "ui/minimenu/BranderExtensionMenuItem.h"
#include "support/PropertyItemTestSupport.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

namespace {

using BranderExtensionMenuItemTest = PropertyItemFixture;
using Extension = BranderExtensionMenuItem::Extension;

TEST_F(BranderExtensionMenuItemTest, HeadingPopupCaptionFieldAndSliderAgainstTheRightEdge) {
    const auto item = Add<BranderExtensionMenuItem>();
    EXPECT_EQ(item->Height(), 66);
    EXPECT_EQ(item->ToolTip(), "The size and direction to expand the canvas.");
    EXPECT_EQ(item->PopupMenu()->Bounds(), (platform::Rect{142, 12, 140, 20}));
    EXPECT_EQ(item->PopupMenu()->List(), (std::vector<std::string>{"Bottom", "Top", "Left", "Right"}));
    EXPECT_EQ(item->Field()->Bounds(), (platform::Rect{244, 36, 38, 20}));
    EXPECT_EQ(item->Field()->LimitText(), 0);
    const auto caption = std::dynamic_pointer_cast<FlatUILabel>(item->Children()[2]);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Text(), "Extension");
    EXPECT_EQ(caption->FontSize(), 12);
    EXPECT_EQ(caption->Top(), 38);
    EXPECT_EQ(item->Slider()->Left(), caption->Width() + 10);
    EXPECT_EQ(item->Slider()->Top(), 40);
    EXPECT_EQ(item->Slider()->Right(), 236);
    item->SetWidth(400);
    EXPECT_EQ(item->PopupMenu()->Left(), 242);
    EXPECT_EQ(item->Field()->Left(), 344);
}

TEST_F(BranderExtensionMenuItemTest, SidesMapToTheRowsOfTheListBothWays) {
    const auto item = Add<BranderExtensionMenuItem>();
    std::vector<Extension> sides;
    int sizes = 0;
    item->DirectionChanged().Add([&](BranderExtensionMenuItem&, Extension side) { sides.push_back(side); });
    item->SizeChanged().Add([&](BranderExtensionMenuItem&, double) { ++sizes; });
    struct Case {
        int side;
        int row;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{3, 3}}) {
        item->SetDirection(c.side);
        EXPECT_EQ(item->PopupMenu()->ListIndex(), c.row) << c.side;
    }
    item->SetDirection(7);
    EXPECT_EQ(item->PopupMenu()->ListIndex(), 3);
    EXPECT_TRUE(sides.empty());

    const auto popup = item->PopupMenu();
    for (const char* text : {"Left", "Right", "Top", "Bottom", "Sideways"})
        popup->Change().Raise(*popup, text);
    EXPECT_EQ(sides,
              (std::vector<Extension>{Extension::Left, Extension::Right, Extension::Top, Extension::Bottom}));
    EXPECT_EQ(sizes, 0);
}

TEST_F(BranderExtensionMenuItemTest, TheSizeRunsFromZeroToAFifthShownAsZeroToAHundred) {
    const auto item = Add<BranderExtensionMenuItem>();
    Reported<double> sizes;
    item->SizeChanged().Add(sizes.Recorder<BranderExtensionMenuItem>(item.get()));
    item->SetSize(0.1);
    EXPECT_EQ(item->Field()->Text(), "50");
    EXPECT_EQ(item->Slider()->Value(), 50);
    item->SetSize(0.05);
    EXPECT_EQ(item->Field()->Text(), "25");
    item->SetSize(0.3);
    EXPECT_EQ(item->Field()->Text(), "150");
    EXPECT_EQ(item->Slider()->Value(), 100);
    EXPECT_TRUE(sizes.values.empty());

    TypeAndReturn(*item->Field(), "120");
    EXPECT_DOUBLE_EQ(sizes.values.back(), 0.2);
    EXPECT_EQ(item->Field()->Text(), "100");
    TypeAndReturn(*item->Field(), "33");
    EXPECT_DOUBLE_EQ(sizes.values.back(), 0.066);
    TypeAndReturn(*item->Field(), "-4");
    EXPECT_DOUBLE_EQ(sizes.values.back(), 0);
    DragSliderTo(*item, *item->Slider(), 40);
    EXPECT_DOUBLE_EQ(sizes.values.back(), 0.08);
    EXPECT_EQ(item->Field()->Text(), "40");
}

} // namespace
