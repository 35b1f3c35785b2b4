// The background item: its arrangement from the measured captions and after widening, the
// transparency byte shown as an opacity, the colour well keeping or taking the opacity, and the
// buffers, with every typed number held within 0 to 100.
#include "ui/minimenu/BackgroundMenuItem.h"
#include "support/PropertyItemTestSupport.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

namespace {

using BackgroundMenuItemTest = PropertyItemFixture;

TEST_F(BackgroundMenuItemTest, RowsOfCaptionSliderAndFieldUnderTheHeadingAndTheWell) {
    const auto item = std::make_shared<BackgroundMenuItem>();
    const int widest = std::max(
        {item->OpacityLabel()->Width(), item->HBufferLabel()->Width(), item->VBufferLabel()->Width()});
    EXPECT_EQ(item->SliderOffset(), widest + 20);
    EXPECT_EQ(item->RGBAColor(), 0xFF000000u); // nothing shown before the zone's colour comes
    panel->AddChild(item);
    const int offset = item->SliderOffset();
    EXPECT_EQ(item->Width(), offset + 128);
    EXPECT_EQ(item->Height(), 120);
    EXPECT_EQ(item->ToolTip(), "The color and opacity of the drop zone's background.");
    const auto heading = std::dynamic_pointer_cast<FlatUILabel>(item->Children()[3]);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->Text(), "Background");
    EXPECT_EQ(heading->FontSize(), 16);
    EXPECT_EQ(item->ColorPicker()->Bounds(), (platform::Rect{offset + 80, 9, 38, 20}));
    struct Row {
        std::shared_ptr<FlatUILabel> label;
        std::shared_ptr<FlatUISlider> slider;
        std::shared_ptr<FlatUITextField> field;
        int top;
    };
    for (const Row& row : {Row{item->OpacityLabel(), item->ASlider(), item->AField(), 38},
                           Row{item->HBufferLabel(), item->HSlider(), item->HField(), 65},
                           Row{item->VBufferLabel(), item->VSlider(), item->VField(), 92}}) {
        SCOPED_TRACE(row.label->Text());
        EXPECT_EQ(row.label->Top(), row.top);
        EXPECT_EQ(row.slider->Bounds(), (platform::Rect{offset, row.top + 2, 70, 7}));
        EXPECT_EQ(row.field->Bounds(), (platform::Rect{offset + 80, row.top - 2, 38, 20}));
    }
    // Widened to the panel: the sliders stretch, the fields and the well keep to the right edge.
    item->SetWidth(300);
    EXPECT_EQ(item->HSlider()->Width(), 70 + 300 - (offset + 128));
    EXPECT_EQ(300 - item->HField()->Right(), 10);
    EXPECT_EQ(300 - item->ColorPicker()->Right(), 10);
    EXPECT_EQ(item->OpacityLabel()->Left(), 12);
}

TEST_F(BackgroundMenuItemTest, TheTransparencyByteIsShownAsAnOpacityApartFromTheColour) {
    const auto item = Add<BackgroundMenuItem>();
    int events = 0;
    item->ColorChanged().Add([&](BackgroundMenuItem&, platform::Colour) { ++events; });
    item->HSpacingChanged().Add([&](BackgroundMenuItem&, double) { ++events; });
    item->SetColor(0x80FF0000);
    EXPECT_EQ(item->RGBColor(), 0x00FF0000u);
    EXPECT_EQ(item->AlphaValue(), 128);
    EXPECT_EQ(item->ColorPicker()->CurrentColor(), 0x00FF0000u);
    EXPECT_EQ(item->AField()->Text(), "50"); // 49.8 rounded
    EXPECT_EQ(item->ASlider()->Value(), 50); // the nearest position
    item->SetHSpacing(0.05);
    EXPECT_EQ(item->HField()->Text(), "50");
    item->SetHSpacing(0.0333);
    EXPECT_EQ(item->HField()->Text(), "33");
    item->SetVSpacing(0.25);
    EXPECT_EQ(item->VField()->Text(), "250");
    EXPECT_EQ(item->VSlider()->Value(), 100);
    EXPECT_EQ(events, 0);
}

TEST_F(BackgroundMenuItemTest, AnOpacityFromTheUserSetsTheTransparencyOfTheColourSent) {
    const auto item = Add<BackgroundMenuItem>();
    item->SetColor(0x400000FF);
    Reported<platform::Colour> colours;
    item->ColorChanged().Add(colours.Recorder<BackgroundMenuItem>(item.get()));
    DragSliderTo(*item, *item->ASlider(), 100);
    EXPECT_EQ(colours.values.back(), 0x000000FFu);
    DragSliderTo(*item, *item->ASlider(), 0);
    EXPECT_EQ(colours.values.back(), 0xFF0000FFu);
    TypeAndReturn(*item->AField(), "150");
    EXPECT_EQ(colours.values.back(), 0x000000FFu);
    EXPECT_EQ(item->AField()->Text(), "100");
    TypeAndReturn(*item->AField(), "-20");
    EXPECT_EQ(colours.values.back(), 0xFF0000FFu);
    EXPECT_EQ(item->AField()->Text(), "0");
}

TEST_F(BackgroundMenuItemTest, APickedColourTakesItsOpacityOnlyWhenTheBackgroundWasInvisible) {
    const auto item = Add<BackgroundMenuItem>();
    Reported<platform::Colour> colours;
    item->ColorChanged().Add(colours.Recorder<BackgroundMenuItem>(item.get()));
    const auto well = item->ColorPicker();
    item->SetColor(0xFF000000);
    well->ColorChosen().Raise(*well, 0x000000FF);
    EXPECT_EQ(colours.values, std::vector<platform::Colour>{0x000000FF});
    EXPECT_EQ(item->AField()->Text(), "100");

    item->SetColor(0x99FF0000); // opacity 40
    EXPECT_EQ(item->AField()->Text(), "40");
    well->SetColor(0x000000FF);
    well->ColorChosen().Raise(*well, 0x000000FF);
    EXPECT_EQ(colours.values.back(), 0x990000FFu);
    EXPECT_EQ(item->AField()->Text(), "40");
}

TEST_F(BackgroundMenuItemTest, BuffersFromTheUserAreHeldWithinTheirRange) {
    const auto item = Add<BackgroundMenuItem>();
    Reported<double> hs, vs;
    item->HSpacingChanged().Add(hs.Recorder<BackgroundMenuItem>(item.get()));
    item->VSpacingChanged().Add(vs.Recorder<BackgroundMenuItem>(item.get()));
    TypeAndReturn(*item->VField(), "-5");
    EXPECT_EQ(vs.values, std::vector<double>{0});
    EXPECT_EQ(item->VField()->Text(), "0");
    TypeAndReturn(*item->HField(), "250");
    EXPECT_DOUBLE_EQ(hs.values.back(), 0.1);
    EXPECT_EQ(item->HField()->Text(), "100");
    DragSliderTo(*item, *item->HSlider(), 30);
    EXPECT_DOUBLE_EQ(hs.values.back(), 0.03);
    EXPECT_EQ(item->HField()->Text(), "30");
}

} // namespace
