// The slider-and-field property items (spacing, stroke, contrast, font size): their arrangement,
// the scales between value, slider and field, the events the user's moves raise (after the
// widgets show the new value), and typed numbers held at the setting's limits.
#include "support/PropertyItemTestSupport.h"
#include "ui/minimenu/PropertyNumbers.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

namespace {

using SliderFieldMenuItemTest = PropertyItemFixture;

struct Arrangement {
    std::string caption;
    std::string toolTip;
    platform::Rect field;
    platform::Rect slider;
    bool plainField;
    int maximum;
};

// Children in the order the item added them: the caption first, then the widgets.
template <typename Item> void ExpectArrangement(const Item& item, const Arrangement& expected) {
    SCOPED_TRACE(expected.caption);
    EXPECT_EQ(item.Height(), 66);
    EXPECT_EQ(item.ToolTip(), expected.toolTip);
    const auto label = std::dynamic_pointer_cast<FlatUILabel>(item.Children().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), expected.caption);
    EXPECT_EQ(label->FontSize(), 16);
    EXPECT_EQ(label->Left(), 12);
    EXPECT_EQ(label->Top(), 12);
    EXPECT_EQ(label->TextColor(), 0x333333u);
    EXPECT_EQ(item.TextField()->Bounds(), expected.field);
    EXPECT_EQ(item.TextField()->LimitText(), 3);
    EXPECT_EQ(item.TextField()->Alignment(), OneLineTextObject::TextAlignment::Right);
    EXPECT_EQ(item.TextField()->UseV7Style(), !expected.plainField);
    EXPECT_EQ(item.Slider()->Bounds(), expected.slider);
    EXPECT_EQ(item.Slider()->Minimum(), 0);
    EXPECT_EQ(item.Slider()->Maximum(), expected.maximum);
}

TEST_F(SliderFieldMenuItemTest, EachItemArrangesCaptionFieldAndSliderAgainstItsRightEdge) {
    const auto spacing = Add<SpacingMenuItem>();
    ExpectArrangement(*spacing,
                      {"Spacing", "Change image spacing.", {252, 36, 38, 20}, {12, 42, 234, 7}, false, 100});
    EXPECT_EQ(spacing->Children().size(), 3u);
    EXPECT_EQ(spacing->Children()[1], spacing->TextField());

    const auto stroke = Add<StrokeMenuItem>();
    ExpectArrangement(
        *stroke, {"Stroke", "Change stroke around images.", {252, 36, 38, 20}, {12, 42, 234, 7}, false, 100});
    EXPECT_EQ(stroke->ColorPicker()->Bounds(), (platform::Rect{252, 9, 38, 20}));
    EXPECT_EQ(stroke->Children()[1], stroke->ColorPicker());

    const auto contrast = Add<ContrastMenuItem>();
    ExpectArrangement(*contrast,
                      {"Contrast", "Change image contrast.", {244, 36, 38, 20}, {9, 38, 233, 14}, true, 25});
    EXPECT_EQ(contrast->Children()[1], contrast->Slider());
    EXPECT_EQ(contrast->TextField()->Text(), "0");

    const auto fontSize = Add<FontSizeMenuItem>();
    ExpectArrangement(*fontSize, {"Font Size (Points)", "", {252, 36, 38, 20}, {12, 42, 234, 7}, false, 100});

    // The panel stacks them one pixel apart.
    EXPECT_EQ(fontSize->Top(), 3 * 67);
}

TEST_F(SliderFieldMenuItemTest, AnItemOpenedNarrowAndWidenedLaterEndsAsIfOpenedWide) {
    const auto spacing = Add<SpacingMenuItem>(0);
    const auto stroke = Add<StrokeMenuItem>(0);
    const auto fontSize = Add<FontSizeMenuItem>(0);
    for (const auto& item : std::vector<std::shared_ptr<SliderFieldMenuItem>>{spacing, stroke, fontSize}) {
        item->SetWidth(300);
        EXPECT_EQ(item->TextField()->Bounds(), (platform::Rect{252, 36, 38, 20}));
        EXPECT_EQ(item->Slider()->Bounds(), (platform::Rect{12, 42, 234, 7}));
    }
    EXPECT_EQ(stroke->ColorPicker()->Bounds(), (platform::Rect{252, 9, 38, 20}));
}

TEST_F(SliderFieldMenuItemTest, SetOperationsShowTheValueOnTheirScalesAndRaiseNothing) {
    const auto spacing = Add<SpacingMenuItem>();
    const auto stroke = Add<StrokeMenuItem>();
    const auto contrast = Add<ContrastMenuItem>();
    const auto fontSize = Add<FontSizeMenuItem>();
    int events = 0;
    spacing->ValueChanged().Add([&](SpacingMenuItem&, double) { ++events; });
    stroke->WeightChanged().Add([&](StrokeMenuItem&, double) { ++events; });
    stroke->ColorChanged().Add([&](StrokeMenuItem&, platform::Colour) { ++events; });
    contrast->ValueChanged().Add([&](ContrastMenuItem&, double) { ++events; });
    fontSize->ValueChanged().Add([&](FontSizeMenuItem&, double) { ++events; });

    struct Case {
        std::function<void(double)> set;
        SliderFieldMenuItem* item;
        double value;
        std::string text;
        int position;
    };
    const std::vector<Case> cases{
        {[&](double x) { spacing->SetValue(x); }, spacing.get(), 0.02, "20", 20},
        {[&](double x) { spacing->SetValue(x); }, spacing.get(), 0.25, "250",
         100}, // the slider stops at its end
        {[&](double x) { spacing->SetValue(x); }, spacing.get(), 0.033, "33", 33},
        {[&](double x) { stroke->SetWeight(x); }, stroke.get(), 0.005, "5", 5},
        {[&](double x) { stroke->SetWeight(x); }, stroke.get(), 0.0025, "2.5", 3}, // the nearest position
        {[&](double x) { contrast->SetValue(x); }, contrast.get(), 2.5, "2.5", 3},
        {[&](double x) { fontSize->SetValue(x); }, fontSize.get(), 12, "12", 8}, // 1100 / 143 is 7.69
        {[&](double x) { fontSize->SetValue(x); }, fontSize.get(), 144, "144", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.set(c.value);
        EXPECT_EQ(c.item->TextField()->Text(), c.text);
        EXPECT_EQ(c.item->Slider()->Value(), c.position);
    }
    stroke->SetColor(0x336699);
    EXPECT_EQ(stroke->ColorPicker()->CurrentColor(), 0x336699u);
    EXPECT_EQ(events, 0);
}

TEST_F(SliderFieldMenuItemTest, ASliderDragShowsTheValueInTheFieldBeforeTheEventCarriesIt) {
    const auto spacing = Add<SpacingMenuItem>();
    const auto stroke = Add<StrokeMenuItem>();
    const auto contrast = Add<ContrastMenuItem>();
    const auto fontSize = Add<FontSizeMenuItem>();
    Reported<double> spacings, weights, contrasts, sizes;
    std::vector<std::string> shownAtEvent;
    spacing->ValueChanged().Add(spacings.Recorder<SpacingMenuItem>(spacing.get()));
    spacing->ValueChanged().Add(
        [&](SpacingMenuItem& item, double) { shownAtEvent.push_back(item.TextField()->Text()); });
    stroke->WeightChanged().Add(weights.Recorder<StrokeMenuItem>(stroke.get()));
    contrast->ValueChanged().Add(contrasts.Recorder<ContrastMenuItem>(contrast.get()));
    fontSize->ValueChanged().Add(sizes.Recorder<FontSizeMenuItem>(fontSize.get()));

    DragSliderTo(*spacing, *spacing->Slider(), 50);
    ASSERT_FALSE(spacings.values.empty());
    EXPECT_DOUBLE_EQ(spacings.values.back(), 50); // the drop-zone control stores 0.05
    EXPECT_EQ(shownAtEvent.back(), "50");

    DragSliderTo(*stroke, *stroke->Slider(), 20);
    ASSERT_FALSE(weights.values.empty());
    EXPECT_DOUBLE_EQ(weights.values.back(), 0.02);
    EXPECT_EQ(stroke->TextField()->Text(), "20");

    DragSliderTo(*contrast, *contrast->Slider(), 7);
    ASSERT_FALSE(contrasts.values.empty());
    EXPECT_DOUBLE_EQ(contrasts.values.back(), 7);
    EXPECT_EQ(contrast->TextField()->Text(), "7");

    fontSize->SetValue(72);
    DragSliderTo(*fontSize, *fontSize->Slider(), 100);
    ASSERT_FALSE(sizes.values.empty());
    EXPECT_DOUBLE_EQ(sizes.values.back(), 144);
    DragSliderTo(*fontSize, *fontSize->Slider(), 0);
    EXPECT_DOUBLE_EQ(sizes.values.back(), 1);
    EXPECT_EQ(fontSize->TextField()->Text(), "1");
}

struct TypedCase {
    std::string typed;
    std::string shown;
    int position;
    double reported;
};

template <typename Item, typename Event>
void ExpectTyped(Item& item, Event& event, const std::vector<TypedCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<double> reported;
        const int id = event.Add([&](Item&, double v) { reported.push_back(v); });
        TypeAndReturn(*item.TextField(), c.typed);
        event.Remove(id);
        EXPECT_EQ(item.TextField()->Text(), c.shown);
        EXPECT_EQ(item.Slider()->Value(), c.position);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_DOUBLE_EQ(reported[0], c.reported);
    }
}

TEST_F(SliderFieldMenuItemTest, ATypedNumberMovesTheSliderAndIsReportedOnTheItemsScale) {
    const auto spacing = Add<SpacingMenuItem>();
    ExpectTyped(*spacing, spacing->ValueChanged(),
                {{"7", "7", 7, 7}, {"250", "250", 100, 250}, {"2.5", "3", 3, 2.5}, {"abc", "0", 0, 0}});
    const auto stroke = Add<StrokeMenuItem>();
    ExpectTyped(*stroke, stroke->WeightChanged(), {{"5", "5", 5, 0.005}, {"120", "120", 100, 0.12}});
    const auto contrast = Add<ContrastMenuItem>();
    ExpectTyped(*contrast, contrast->ValueChanged(),
                {{"40", "25", 25, 25}, {"2.5", "2.5", 3, 2.5}, {"-3", "0", 0, 0}});
    const auto fontSize = Add<FontSizeMenuItem>();
    ExpectTyped(*fontSize, fontSize->ValueChanged(), {{"12", "12", 8, 12}, {"200", "200", 100, 200}});
}

// A negative spacing or stroke overlaps the frames, a size under one point draws nothing: such
// typed numbers stop at the limit in the field, on the slider and in the event.
TEST_F(SliderFieldMenuItemTest, TypedNumbersBeyondASettingsLimitAreHeldAtIt) {
    const auto spacing = Add<SpacingMenuItem>();
    ExpectTyped(*spacing, spacing->ValueChanged(), {{"-5", "0", 0, 0}});
    const auto stroke = Add<StrokeMenuItem>();
    ExpectTyped(*stroke, stroke->WeightChanged(), {{"-20", "0", 0, 0}});
    const auto fontSize = Add<FontSizeMenuItem>();
    ExpectTyped(*fontSize, fontSize->ValueChanged(), {{"0", "1", 0, 1}, {"-9", "1", 0, 1}});
}

TEST_F(SliderFieldMenuItemTest, TheFieldTakesNoFourthCharacter) {
    const auto spacing = Add<SpacingMenuItem>();
    Reported<double> spacings;
    spacing->ValueChanged().Add(spacings.Recorder<SpacingMenuItem>(spacing.get()));
    TypeAndReturn(*spacing->TextField(), "1234");
    EXPECT_EQ(spacing->TextField()->Text(), "123");
    EXPECT_EQ(spacings.values, std::vector<double>{123});
}

TEST_F(SliderFieldMenuItemTest, OnlyAPickedColourIsReported) {
    const auto stroke = Add<StrokeMenuItem>();
    Reported<platform::Colour> colours;
    stroke->ColorChanged().Add(colours.Recorder<StrokeMenuItem>(stroke.get()));
    stroke->SetColor(0x102030);
    EXPECT_TRUE(colours.values.empty());
    // What the well raises once the user confirmed the system's colour chooser.
    stroke->ColorPicker()->SetColor(0xAA0000);
    stroke->ColorPicker()->ColorChosen().Raise(*stroke->ColorPicker(), 0xAA0000);
    EXPECT_EQ(colours.values, std::vector<platform::Colour>{0xAA0000});
}

TEST_F(SliderFieldMenuItemTest, NumbersShowWithoutTheNoiseOfTheirScales) {
    EXPECT_EQ(PropertyNumbers::DecimalText(33 * 0.05 / 100 * 2000), "33");
    EXPECT_EQ(PropertyNumbers::DecimalText(0.1 + 0.2), "0.3");
    EXPECT_EQ(PropertyNumbers::WholeText(0.02 * 1000), "20");
    EXPECT_EQ(PropertyNumbers::WholeText(-0.2), "0");
    EXPECT_DOUBLE_EQ(PropertyNumbers::NumberFromText("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(PropertyNumbers::NumberFromText("x"), 0);
}

} // namespace
