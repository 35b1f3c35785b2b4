// The look's background and square-canvas rows: the border on its 0 to 100 scale both ways (a
// position chosen on the slider shows and reads back as itself, and the slider is not moved under
// the pointer), typed numbers held within the scale, colours shown opaque, and the square switch.
#include "ui/minimenu/BranderLookMenuItems.h"
#include "support/PropertyItemTestSupport.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <gtest/gtest.h>

namespace {

using BranderLookMenuItemsTest = PropertyItemFixture;

TEST_F(BranderLookMenuItemsTest, TheBorderRoundTripsThroughTheSliderAndTheField) {
    const auto item = Add<BranderBGMenuItem>();
    EXPECT_EQ(item->Height(), 66);
    EXPECT_EQ(item->ColorPicker()->Left(), 244);
    EXPECT_EQ(item->Field()->Left(), 244);
    Reported<double> spacing;
    item->SpacingChanged().Add(spacing.Recorder(item.get()));

    // Every position of the slider, as dragged: the field shows it, and shown again the border
    // puts the slider where it was.
    for (int position : {1, 27, 29, 57, 99, 100, 0}) {
        DragSliderTo(*item, *item->Slider(), position);
        ASSERT_FALSE(spacing.values.empty());
        EXPECT_DOUBLE_EQ(spacing.values.back(), position / 1000.0) << position;
        EXPECT_EQ(item->Field()->Text(), std::to_string(position)) << position;
        item->SetSpacing(spacing.values.back());
        EXPECT_EQ(item->Slider()->Value(), position) << position;
    }

    TypeAndReturn(*item->Field(), "5");
    EXPECT_DOUBLE_EQ(spacing.values.back(), 0.005);
    EXPECT_EQ(item->Slider()->Value(), 5);
    TypeAndReturn(*item->Field(), "250");
    EXPECT_DOUBLE_EQ(spacing.values.back(), 0.1);
    EXPECT_EQ(item->Field()->Text(), "100");
    TypeAndReturn(*item->Field(), "wide");
    EXPECT_DOUBLE_EQ(spacing.values.back(), 0.0);
    EXPECT_EQ(item->Field()->Text(), "0");

    const auto count = spacing.values.size();
    item->SetSpacing(0.0157);
    EXPECT_EQ(item->Slider()->Value(), 16);
    EXPECT_EQ(item->Field()->Text(), "16");
    item->SetColor(0x80FF0000);
    EXPECT_EQ(item->ColorPicker()->CurrentColor(), 0xFF0000u) << "shown opaque";
    EXPECT_EQ(spacing.values.size(), count) << "setters raise nothing";
}

TEST_F(BranderLookMenuItemsTest, TheSquareSwitchShowsAndReportsOnAndOff) {
    const auto item = Add<BranderSquareMenuItem>();
    EXPECT_EQ(item->Height(), 44);
    EXPECT_EQ(item->ToolTip(), "Square branding creates Instagram ready images");
    ASSERT_TRUE(item->Logo());
    EXPECT_EQ(item->Logo()->Bounds(), (platform::Rect{12, 12, 20, 20}));
    EXPECT_EQ(item->Segments()->Right(), 300 - 18);
    std::vector<bool> reported;
    item->ValueChanged().Add([&](BranderSquareMenuItem&, bool on) { reported.push_back(on); });
    item->SetValue(true);
    EXPECT_TRUE(item->Value());
    item->SetValue(false);
    EXPECT_FALSE(item->Value());
    EXPECT_TRUE(reported.empty());
    const auto segments = item->Segments();
    for (const char* caption : {"On", "off", "Sideways"})
        segments->Action().Raise(*segments, caption);
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

} // namespace
