// The styled slider: the ball's travel with half a ball free at each end, grabbing and dragging
// the ball, a press that does not move, and values set from code.
#include "ui/styled/StyledSlider.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct StyledSliderTest : testing::Test {
    // 200 x 15 over 0..100, opened in a parent, recording every ValueChanged.
    std::shared_ptr<v7Controls::Slider> slider = std::make_shared<v7Controls::Slider>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::vector<int> changes;

    void SetUp() override {
        slider->Reposition({0, 0, 200, 15});
        slider->ValueChanged().Add([this](v7Controls::Slider&, int value) { changes.push_back(value); });
        parent->AddChild(slider);
    }
    bool Press(int x) { return slider->MouseDown({{x, 7}}); }
    void DragTo(int x) { slider->MouseDrag({{x, 7}}); }
};

TEST_F(StyledSliderTest, TheBallRunsFromHalfABallAfterTheStartToHalfABallBeforeTheEnd) {
    EXPECT_TRUE(slider->Horizontal());
    EXPECT_EQ(slider->BallRadius(), 7);
    EXPECT_EQ(slider->TrackStart(), 7);
    EXPECT_EQ(slider->TrackLength(), 178);
    struct Case {
        int value, position;
    };
    for (const auto& c : {Case{0, 7}, Case{50, 92}, Case{100, 178}}) {
        slider->SetValue(c.value);
        EXPECT_EQ(slider->SliderPosition(), c.position) << c.value;
    }
    const auto g = PaintObject(*slider);
    const auto track = g->CallsNamed("FillRect");
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track[0].args, (std::vector<int>{7, 2, 178, 11}));
    EXPECT_EQ(track[0].colour, v7Controls::Slider::kTrackColor);
    const auto ball = g->CallsNamed("FillOval");
    ASSERT_EQ(ball.size(), 1u);
    EXPECT_EQ(ball[0].args, (std::vector<int>{178, 0, 15, 15}));
    EXPECT_EQ(ball[0].colour, v7Controls::Slider::kBallColor);
}

TEST_F(StyledSliderTest, ASquareSliderIsVerticalAndPaintsDownward) {
    slider->Reposition({0, 0, 15, 15});
    EXPECT_FALSE(slider->Horizontal());
    slider->Reposition({0, 0, 15, 200});
    slider->SetValue(50);
    const auto g = PaintObject(*slider);
    EXPECT_EQ(g->CallsNamed("FillRect")[0].args, (std::vector<int>{2, 7, 11, 178}));
    EXPECT_EQ(g->CallsNamed("FillOval")[0].args, (std::vector<int>{0, 92, 15, 15}));
    EXPECT_TRUE(slider->MouseDown({{7, 95}}));
}

TEST_F(StyledSliderTest, ValuesFromCodeAreLimitedAndRepaintOnlyOnAChangeAndNeverReport) {
    slider->SetValue(150);
    EXPECT_EQ(slider->Value(), 100);
    slider->SetValue(-5);
    EXPECT_EQ(slider->Value(), 0);
    slider->SetMinimum(60);
    slider->SetMaximum(40);
    slider->SetValue(50);
    EXPECT_EQ(slider->Value(), 60); // crossed bounds: the lower one wins
    EXPECT_EQ(slider->SliderPosition(), slider->TrackStart());
    slider->SetSliderPosition(100); // nothing maps on an empty range
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_TRUE(changes.empty());
}

TEST_F(StyledSliderTest, OnlyTheBallIsGrabbedAndADragKeepsTheGrabbedPointUnderThePointer) {
    slider->SetValue(50);
    EXPECT_FALSE(Press(91));
    EXPECT_FALSE(Press(92 + 15));
    ASSERT_TRUE(Press(95));
    EXPECT_EQ(slider->GrabbedPointOnSlider(), 3);
    DragTo(95 + 17); // the edge to 109: (109 - 7) x 100 / 171 = 59.6
    EXPECT_EQ(slider->Value(), 60);
    DragTo(95 + 17);
    DragTo(400);
    DragTo(500); // beyond the end: the bound is reported once
    EXPECT_EQ(slider->Value(), 100);
    DragTo(-100);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{60, 100, 0}));
}

TEST_F(StyledSliderTest, APressOnTheBallThatDoesNotMoveChangesNothing) {
    for (const int value : {7, 50, 93}) {
        SCOPED_TRACE(value);
        slider->SetValue(value);
        const int grab = slider->SliderPosition() + 4;
        ASSERT_TRUE(Press(grab));
        DragTo(grab);
        EXPECT_EQ(slider->Value(), value);
        // Moving off and back again returns to the value the press found.
        DragTo(grab + 30);
        DragTo(grab);
        EXPECT_EQ(slider->Value(), value);
    }
    EXPECT_EQ(changes.size(), 6u);
}

} // namespace
