// The drop-shadow item: its arrangement from the measured captions, the 0 to 100 scales of
// opacity, distance and blur, events raised after the widgets show the value, typed numbers held
// within what a shadow can be, the colour well and the direction dial.
#include "ui/minimenu/ShadowMenuItem.h"
#include "support/PropertyItemTestSupport.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using ShadowMenuItemTest = PropertyItemFixture;

TEST_F(ShadowMenuItemTest, CaptionsSetWhereTheSlidersStartAndTheItemsWidth) {
    const auto item = std::make_shared<ShadowMenuItem>();
    const int widest =
        std::max({item->OpacityLabel()->Width(), item->DistanceLabel()->Width(), item->BlurLabel()->Width()});
    EXPECT_EQ(item->SliderOffset(), widest + 20);
    EXPECT_EQ(item->OpacitySlider(), nullptr); // nothing but the captions before opening
    item->SetWidth(300);
    panel->AddChild(item);

    const int offset = item->SliderOffset();
    EXPECT_EQ(item->Width(), offset + 158);
    EXPECT_EQ(item->Height(), 100);
    EXPECT_EQ(item->ToolTip(), "Add and customize drop shadow for images.");
    EXPECT_EQ(item->DropShadowLabel()->Text(), "Drop Shadow");
    EXPECT_EQ(item->DropShadowLabel()->FontSize(), 16);
    EXPECT_EQ(item->Children().front(), item->DropShadowLabel());
    EXPECT_EQ(item->Children().back(), item->DirectionSpinner());
    struct Row {
        std::shared_ptr<FlatUILabel> label;
        std::shared_ptr<FlatUISlider> slider;
        std::shared_ptr<FlatUITextField> field;
        int top, sliderTop;
    };
    for (const Row& row : {Row{item->OpacityLabel(), item->OpacitySlider(), item->OpacityField(), 32, 38},
                           Row{item->DistanceLabel(), item->DistanceSlider(), item->DistanceField(), 52, 58},
                           Row{item->BlurLabel(), item->BlurSlider(), item->BlurField(), 72, 80}}) {
        SCOPED_TRACE(row.label->Text());
        EXPECT_EQ(row.label->Left(), 12);
        EXPECT_EQ(row.label->Top(), row.top);
        EXPECT_EQ(row.label->FontSize(), 12);
        EXPECT_EQ(row.slider->Bounds(), (platform::Rect{offset, row.sliderTop, 100, 7}));
        EXPECT_EQ(row.field->Bounds(), (platform::Rect{offset + 110, row.top, 38, 20}));
        EXPECT_EQ(row.field->LimitText(), 0);
    }
    EXPECT_EQ(item->ColorPicker()->Bounds(), (platform::Rect{offset + 110, 9, 38, 20}));
    EXPECT_EQ(item->DirectionSpinner()->Bounds(), (platform::Rect{offset + 80, 9, 20, 20}));
}

TEST_F(ShadowMenuItemTest, SetOperationsShowEveryValueOnTheSameScaleAndRaiseNothing) {
    const auto item = Add<ShadowMenuItem>();
    int events = 0;
    item->OpacityChanged().Add([&](ShadowMenuItem&, double) { ++events; });
    item->DistanceChanged().Add([&](ShadowMenuItem&, double) { ++events; });
    item->BlurChanged().Add([&](ShadowMenuItem&, double) { ++events; });
    item->ColorChanged().Add([&](ShadowMenuItem&, platform::Colour) { ++events; });
    item->DirectionChanged().Add([&](ShadowMenuItem&, double) { ++events; });
    item->SetOpacity(0.5);
    item->SetDistance(0.02);
    item->SetBlur(0.01);
    EXPECT_EQ(item->OpacityField()->Text(), "50");
    EXPECT_EQ(item->DistanceField()->Text(), "20");
    EXPECT_EQ(item->BlurField()->Text(), "20");
    EXPECT_EQ(item->OpacitySlider()->Value(), 50);
    EXPECT_EQ(item->DistanceSlider()->Value(), 20);
    EXPECT_EQ(item->BlurSlider()->Value(), 20);
    item->SetBlur(0.00625);
    EXPECT_EQ(item->BlurField()->Text(), "12.5");
    EXPECT_EQ(item->BlurSlider()->Value(), 13); // the nearest position
    item->SetColor(0x112233);
    EXPECT_EQ(item->ColorPicker()->CurrentColor(), 0x112233u);
    item->SetDirection(std::numbers::pi / 2);
    ASSERT_TRUE(item->DirectionSpinner()->Direction());
    EXPECT_NEAR(item->DirectionSpinner()->Direction()->Y, 1, 1e-9);
    EXPECT_EQ(events, 0);
}

TEST_F(ShadowMenuItemTest, ASliderDragReportsTheValueInItsOwnRangeOnceTheFieldShowsIt) {
    const auto item = Add<ShadowMenuItem>();
    std::vector<double> opacities;
    item->OpacityChanged().Add([&](ShadowMenuItem& sender, double value) {
        EXPECT_EQ(sender.OpacityField()->Text(), "75");
        opacities.push_back(value);
    });
    Reported<double> blurs;
    item->BlurChanged().Add(blurs.Recorder<ShadowMenuItem>(item.get()));
    DragSliderTo(*item, *item->OpacitySlider(), 75);
    EXPECT_EQ(opacities.size(), 1u);
    EXPECT_DOUBLE_EQ(opacities.back(), 0.75);
    DragSliderTo(*item, *item->BlurSlider(), 33);
    ASSERT_FALSE(blurs.values.empty());
    EXPECT_DOUBLE_EQ(blurs.values.back(), 33 * 0.05 / 100);
    EXPECT_EQ(item->BlurField()->Text(), "33");
}

TEST_F(ShadowMenuItemTest, TypedNumbersAreScaledAndHeldWithinWhatAShadowCanBe) {
    const auto item = Add<ShadowMenuItem>();
    struct Case {
        std::shared_ptr<FlatUITextField> field;
        Delegates<ShadowMenuItem&, double>& event;
        std::shared_ptr<FlatUISlider> slider;
        std::string typed, shown;
        int position;
        double reported;
    };
    const Case cases[] = {
        {item->BlurField(), item->BlurChanged(), item->BlurSlider(), "250", "250", 100, 0.125},
        {item->DistanceField(), item->DistanceChanged(), item->DistanceSlider(), "5", "5", 5, 0.005},
        {item->OpacityField(), item->OpacityChanged(), item->OpacitySlider(), "40", "40", 40, 0.4},
        // A shadow cannot lie a negative distance away, blur below nothing or be more than opaque.
        {item->DistanceField(), item->DistanceChanged(), item->DistanceSlider(), "-10", "0", 0, 0},
        {item->BlurField(), item->BlurChanged(), item->BlurSlider(), "-5", "0", 0, 0},
        {item->OpacityField(), item->OpacityChanged(), item->OpacitySlider(), "150", "100", 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<double> reported;
        const int id = c.event.Add([&](ShadowMenuItem&, double v) { reported.push_back(v); });
        TypeAndReturn(*c.field, c.typed);
        c.event.Remove(id);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_DOUBLE_EQ(reported[0], c.reported);
        EXPECT_EQ(c.field->Text(), c.shown);
        EXPECT_EQ(c.slider->Value(), c.position);
    }
}

TEST_F(ShadowMenuItemTest, AColourPickedAndADialTurnedAreReportedOnce) {
    const auto item = Add<ShadowMenuItem>();
    Reported<platform::Colour> colours;
    Reported<double> angles;
    item->ColorChanged().Add(colours.Recorder<ShadowMenuItem>(item.get()));
    item->DirectionChanged().Add(angles.Recorder<ShadowMenuItem>(item.get()));
    const auto well = item->ColorPicker();
    well->ColorChosen().Raise(*well, 0x0000FF);
    EXPECT_EQ(colours.values, std::vector<platform::Colour>{0x0000FF});

    const auto dial = item->DirectionSpinner();
    const platform::Point centre{dial->Left() + 10, dial->Top() + 10};
    ASSERT_TRUE(item->MouseDown({centre}));
    item->MouseDrag({{centre.X + 6, centre.Y}});
    item->MouseUp({{centre.X + 6, centre.Y}});
    ASSERT_EQ(angles.values.size(), 1u);
    EXPECT_NEAR(angles.values[0], 0, 1e-9);
}

// Tab goes down the rows, each slider before its field.
TEST_F(ShadowMenuItemTest, TabMovesThroughOpacityDistanceAndBlur) {
    const auto item = Add<ShadowMenuItem>();
    item->OpacityField()->SetHasFocus(true);
    for (const std::shared_ptr<FlatUIObject>& next : std::vector<std::shared_ptr<FlatUIObject>>{
             item->DistanceSlider(), item->DistanceField(), item->BlurSlider(), item->BlurField()}) {
        // As the window hands the key to the tree.
        root->Event_KeyDown({"\t", {}});
        EXPECT_TRUE(next->HasFocus());
    }
}

} // namespace
