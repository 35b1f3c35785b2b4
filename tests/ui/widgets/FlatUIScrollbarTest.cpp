// The scroll bar: its slider geometry, paging and dragging, and the binding to the object it
// scrolls (range from the children, placement, wheel, detaching).
#include "ui/widgets/FlatUIScrollbar.h"
#include "support/RecordingFlatObject.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::RecordingFlatObject;

namespace {

struct ScrollbarTest : testing::Test {
    std::shared_ptr<FlatUIScrollbar> bar = std::make_shared<FlatUIScrollbar>();
    std::vector<int> changes;

    void SetUp() override {
        bar->ValueChanged().Add([this](FlatUIScrollbar&, int value) { changes.push_back(value); });
    }
    bool Press(int along) { return bar->MouseDown({{5, along}}); }
};

// A panel (10, 30, 200, 300) beside its bar in one parent; its children at `spans` (top, bottom).
struct BoundScrollbarTest : ScrollbarTest {
    std::shared_ptr<testsupport::EventLog> log = std::make_shared<testsupport::EventLog>();
    std::shared_ptr<RecordingFlatObject> parent = std::make_shared<RecordingFlatObject>("parent", log);
    std::shared_ptr<RecordingFlatObject> panel;

    void Bind(const std::vector<std::pair<int, int>>& spans) {
        parent->Reposition({0, 0, 600, 600});
        panel = RecordingFlatObject::AddTo(parent, "panel", {10, 30, 200, 300}, log);
        for (const auto& [top, bottom] : spans)
            RecordingFlatObject::AddTo(panel, "child", {0, top, 50, bottom - top}, log);
        bar->Reposition({0, 0, 10, 100});
        parent->AddChild(bar);
        bar->SetControlledObject(panel);
    }
};

TEST_F(ScrollbarTest, TheSliderTakesThePagesShareOfTheTrackAndMovesWithTheValue) {
    bar->Reposition({0, 0, 15, 200});
    bar->SetPageSize(100);
    bar->SetMaximum(300);
    bar->SetValue(150);
    EXPECT_EQ(bar->SliderLength(), 50);
    EXPECT_EQ(bar->SliderPosition(), 75);
    const auto g = PaintObject(*bar);
    const auto fills = g->CallsNamed("FillRect");
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 15, 200}));
    EXPECT_EQ(fills[0].colour, 0xCCCCCCu);
    EXPECT_EQ(fills[1].args, (std::vector<int>{0, 75, 15, 50}));
    EXPECT_EQ(fills[1].colour, 0x333333u);
}

TEST_F(ScrollbarTest, APressPagesBeforeOrAfterTheSliderAndGrabsItFromItsLeadingEdge) {
    bar->Reposition({0, 0, 15, 200});
    bar->SetPageSize(100);
    bar->SetMaximum(300);
    bar->SetValue(150);      // slider 75..125
    EXPECT_TRUE(Press(124)); // on the slider
    EXPECT_EQ(bar->Value(), 150);
    bar->MouseDrag({{5, 124 + 30}}); // 30 pixels of 150 of travel: 60 of 300
    EXPECT_EQ(bar->Value(), 210);
    bar->MouseUp({{5, 154}});
    bar->SetValue(150);
    changes.clear();
    EXPECT_TRUE(Press(125)); // just past the slider: a page forward
    EXPECT_EQ(bar->Value(), 250);
    EXPECT_TRUE(Press(10)); // before the slider: a page back
    EXPECT_EQ(bar->Value(), 150);
    EXPECT_TRUE(Press(0));
    EXPECT_TRUE(Press(0));
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{250, 150, 50, 0}));
}

TEST_F(ScrollbarTest, NothingToScrollPaintsNothingUnlessShownAlwaysAndFailsNothing) {
    bar->Reposition({0, 0, 15, 200});
    bar->SetPageSize(0);
    bar->SetMaximum(0);
    EXPECT_TRUE(PaintObject(*bar)->calls.empty());
    EXPECT_EQ(bar->SliderLength(), 200);
    EXPECT_EQ(bar->SliderPosition(), 0);
    EXPECT_TRUE(Press(100));
    bar->MouseDrag({{5, 180}});
    bar->SetShowAlways(true);
    EXPECT_FALSE(PaintObject(*bar)->calls.empty());
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollbarTest, LoweringTheMaximumBelowTheValueBringsTheValueDown) {
    bar->SetMaximum(300);
    bar->SetValue(200);
    bar->SetMaximum(120);
    EXPECT_EQ(bar->Value(), 120);
    bar->SetMaximum(-5);
    EXPECT_EQ(bar->Maximum(), 0);
    EXPECT_EQ(changes, (std::vector<int>{200, 120, 0}));
    bar->SetValue(0); // unchanged: no event
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(BoundScrollbarTest, TheRangeIsTheContentWithItsLeadingMarginRepeatedBelowLessAPage) {
    Bind({{20, 100}, {150, 500}});
    EXPECT_EQ(bar->Maximum(), 500 + 20 - 300);
    EXPECT_EQ(bar->PageSize(), 300);
    EXPECT_EQ(bar->Bounds(), (platform::Rect{210, 30, 15, 300})); // beside the panel's right edge
    bar->SetValue(100);
    EXPECT_EQ(panel->ScrollY(), 100);
    bar->Resync(); // measured unscrolled
    EXPECT_EQ(bar->Maximum(), 220);
}

TEST_F(BoundScrollbarTest, ContentThatFitsOrIsMissingGivesNoRange) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> spans;
        int maximum;
    };
    const std::vector<Case> cases = {
        {"no children", {}, 0},
        {"fits", {{10, 200}}, 0},
        {"far child: no leading margin", {{10000, 10400}}, 10100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parent->ClearChildren();
        Bind(c.spans);
        EXPECT_EQ(bar->Maximum(), c.maximum);
        EXPECT_EQ(bar->Value(), 0);
    }
}

TEST_F(BoundScrollbarTest, AHorizontalBarSitsAboveTheObjectAndScrollsItSideways) {
    parent->Reposition({0, 0, 600, 600});
    panel = RecordingFlatObject::AddTo(parent, "panel", {10, 30, 200, 300}, log);
    RecordingFlatObject::AddTo(panel, "wide", {0, 0, 500, 20}, log);
    bar->Reposition({0, 0, 100, 10});
    parent->AddChild(bar);
    bar->SetControlledObject(panel);
    EXPECT_EQ(bar->Bounds(), (platform::Rect{10, 20, 200, 15})); // overlaps the panel by 5
    EXPECT_EQ(bar->Maximum(), 300);
    EXPECT_TRUE(panel->MouseWheel({{5, 5}, 0, 1, 0, 3})); // a vertical wheel also scrolls it
    EXPECT_EQ(bar->Value(), 60);
    EXPECT_EQ(panel->ScrollX(), 60);
}

TEST_F(BoundScrollbarTest, TheObjectsWheelMovesAVerticalBarByTheDesktopsLines) {
    Bind({{0, 1000}});
    // Three lines (a notch of the desktop's usual setting) of the default line of 20 pixels.
    EXPECT_TRUE(panel->MouseWheel({{5, 5}, 0, 1, 0, 3}));
    EXPECT_EQ(bar->Value(), 60);
    EXPECT_TRUE(panel->MouseWheel({{5, 5}, 4, 0, 12, 0})); // sideways: ignored but handled
    EXPECT_EQ(bar->Value(), 60);
    bar->SetLineStep(30);
    EXPECT_TRUE(panel->MouseWheel({{5, 5}, 0, 1, 0, 3}));
    EXPECT_EQ(bar->Value(), 150);
    // A touchpad's half pixels add up.
    bar->SetLineStep(8);
    EXPECT_TRUE(panel->MouseWheel({{5, 5}, 0, 0, 0, 0.0625}));
    EXPECT_EQ(bar->Value(), 150);
    EXPECT_TRUE(panel->MouseWheel({{5, 5}, 0, 0, 0, 0.0625}));
    EXPECT_EQ(bar->Value(), 151);
    EXPECT_TRUE(panel->MouseWheel({{5, 5}, 0, -10, 0, -30})); // at the start, still handled
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(BoundScrollbarTest, TheBarFollowsItsObjectUntilRebound) {
    Bind({{0, 1000}});
    panel->Reposition({40, 60, 200, 400});
    EXPECT_EQ(bar->Bounds(), (platform::Rect{240, 60, 15, 400}));
    EXPECT_EQ(bar->Maximum(), 600);
    auto other = RecordingFlatObject::AddTo(parent, "other", {300, 0, 100, 100}, log);
    bar->SetControlledObject(other);
    panel->SetTop(0);
    EXPECT_EQ(bar->Bounds(), (platform::Rect{400, 0, 15, 100}));
    EXPECT_FALSE(panel->MouseWheel({{5, 5}, 0, 3}));
}

TEST_F(BoundScrollbarTest, AClosedBarLetsGoOfItsObject) {
    Bind({{0, 1000}});
    const std::weak_ptr<FlatUIObject> weakPanel = panel;
    bar->Close();
    EXPECT_EQ(bar->ControlledObject(), nullptr);
    const auto before = bar->Bounds();
    panel->Reposition({100, 100, 100, 100});
    EXPECT_EQ(bar->Bounds(), before);
    EXPECT_FALSE(panel->MouseWheel({{5, 5}, 0, 3}));
    bar.reset();
    parent->ClearChildren();
    panel.reset();
    EXPECT_TRUE(weakPanel.expired());
}

TEST_F(BoundScrollbarTest, AnObjectOutlivingItsBarIsLeftAlone) {
    Bind({{0, 1000}});
    parent->ClearChildren(); // gone without being closed: its handlers are still attached
    bar.reset();
    panel->Reposition({0, 0, 50, 50});
    EXPECT_FALSE(panel->MouseWheel({{5, 5}, 0, 3}));
}

} // namespace
