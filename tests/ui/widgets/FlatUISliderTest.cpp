// The value slider: where the ball lies, grabbing and dragging it, the caps, and ranges that
// leave nothing to map.
#include "ui/widgets/FlatUISlider.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SliderTest : testing::Test {
    // 200 x 20 over 0..100 at 50, recording every ValueChanged.
    std::shared_ptr<FlatUISlider> slider = [] {
        auto s = std::make_shared<FlatUISlider>();
        s->Reposition({0, 0, 200, 20});
        s->SetValue(50);
        return s;
    }();
    std::vector<int> changes;

    void SetUp() override {
        slider->ValueChanged().Add([this](FlatUISlider&, int value) { changes.push_back(value); });
    }
    bool Press(int x, int y = 10) { return slider->MouseDown({{x, y}}); }
    void DragTo(int x, int y = 10) { slider->MouseDrag({{x, y}}); }
};

TEST_F(SliderTest, TheBallsLeadingEdgeMapsTheValueOntoTheTrackLength) {
    EXPECT_EQ(slider->SliderPosition(), 90); // a 20-pixel ball on a 180-pixel track
    const auto g = PaintObject(*slider);
    const auto ovals = g->CallsNamed("FillOval");
    ASSERT_EQ(ovals.size(), 1u);
    EXPECT_EQ(ovals[0].args, (std::vector<int>{90, 0, 20, 20}));
    EXPECT_EQ(ovals[0].colour, 0x333333u);
    const auto track = g->CallsNamed("DrawRect");
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track[0].args, (std::vector<int>{9, 9, 192, 3}));
    EXPECT_EQ(track[0].colour, 0xD6D6D6u);
}

TEST_F(SliderTest, DraggingTheBallFollowsThePointerAtTheGrabOffsetAndReportsEachChangeOnce) {
    ASSERT_TRUE(Press(95));
    DragTo(95 + 18);
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_EQ(changes, (std::vector<int>{60}));
    DragTo(95 + 18); // the same value again
    DragTo(500);
    DragTo(600); // clamped back to the same value
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_EQ(changes, (std::vector<int>{60, 100}));
}

TEST_F(SliderTest, APressBesideTheBallIsNotTaken) {
    EXPECT_FALSE(Press(20));
    EXPECT_FALSE(Press(110)); // the ball ends before 110
    EXPECT_TRUE(Press(90));
    EXPECT_EQ(slider->Value(), 50);
}

TEST_F(SliderTest, CapsStopDragsButNotValuesSetFromCode) {
    slider->SetUpperCap(80);
    slider->SetLowerCap(20);
    ASSERT_TRUE(Press(100));
    DragTo(1000);
    EXPECT_EQ(slider->Value(), 80);
    DragTo(-1000);
    EXPECT_EQ(slider->Value(), 20);
    EXPECT_EQ(changes, (std::vector<int>{80, 20}));
    slider->SetValue(10);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SliderTest, MinimumAboveMaximumMakesEveryValueTheMinimum) {
    slider->SetMinimum(30);
    slider->SetMaximum(10);
    for (const int v : {0, 20, 40}) {
        slider->SetValue(v);
        EXPECT_EQ(slider->Value(), 30);
    }
}

TEST_F(SliderTest, ASquareSliderIsVerticalAndRangesWithoutExtentFailNothing) {
    slider->Reposition({0, 0, 20, 20}); // square: vertical with no track to travel
    ASSERT_TRUE(Press(10, 5));
    DragTo(10, 50);
    EXPECT_EQ(slider->Value(), 50);
    PaintObject(*slider);

    slider->Reposition({0, 0, 20, 200}); // vertical, on an empty range
    slider->SetMinimum(50);
    slider->SetMaximum(50);
    EXPECT_EQ(slider->SliderPosition(), 0);
    ASSERT_TRUE(Press(10, 5));
    DragTo(10, 150);
    EXPECT_EQ(slider->Value(), 50);
    slider->SetUpperCap(50);
    const auto g = PaintObject(*slider);
    EXPECT_EQ(g->CallsNamed("FillOval").at(0).args, (std::vector<int>{0, 0, 20, 20}));
    EXPECT_TRUE(changes.empty());
}

} // namespace
