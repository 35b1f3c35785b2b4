// The colour well, the direction dial and link text.
#include "core/math/Math.h"
#include "support/FlatUIFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/FlatUIColorPicker.h"
#include "ui/widgets/FlatUIDirectionSpinner.h"
#include "ui/widgets/LinkText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SmallWidgetsTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot();
    }
    template <typename Widget>
    std::shared_ptr<Widget> Place(std::shared_ptr<Widget> widget, platform::Rect bounds) {
        widget->Reposition(bounds);
        root->AddChild(widget);
        return widget;
    }
    void Click(platform::Point at) {
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    testsupport::ScopedDialogs dialogs;
};

TEST_F(SmallWidgetsTest, TheWellTakesAConfirmedColourAndReportsItEvenWhenUnchanged) {
    const auto well = Place(std::make_shared<FlatUIColorPicker>(), {10, 10, 38, 20});
    std::vector<platform::Colour> chosen;
    well->ColorChosen().Add([&](FlatUIColorPicker&, platform::Colour c) { chosen.push_back(c); });

    well->SetColor(0x336699);
    EXPECT_TRUE(chosen.empty());
    dialogs->QueueColor(0xFF0000);
    dialogs->QueueColor(0xFF0000);
    dialogs->QueueColor(std::nullopt);
    for (int i = 0; i < 3; ++i)
        Click({20, 15});
    EXPECT_EQ(chosen, (std::vector<platform::Colour>{0xFF0000, 0xFF0000}));
    EXPECT_EQ(well->CurrentColor(), 0xFF0000u);
    EXPECT_EQ(dialogs->ColorPresets(), (std::vector<platform::Colour>{0x336699, 0xFF0000, 0xFF0000}));
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, "Select Color");

    const auto g = PaintObject(*well);
    EXPECT_EQ(g->CallsNamed("FillRect")[0].args, (std::vector<int>{2, 2, 34, 16}));
    EXPECT_EQ(g->CallsNamed("FillRect")[0].colour, 0xFF0000u);
    EXPECT_EQ(g->CallsNamed("DrawRect")[0].args, (std::vector<int>{0, 0, 38, 20}));
    EXPECT_EQ(g->CallsNamed("DrawRect")[0].colour, 0xD6D6D6u);
    EXPECT_EQ(g->CallsNamed("DrawRect")[0].pen, 2);
}

class DialTest : public SmallWidgetsTest {
protected:
    std::shared_ptr<FlatUIDirectionSpinner> dial;
    std::vector<Math::Vector2D> reported;

    void SetUp() override {
        SmallWidgetsTest::SetUp();
        dial = Place(std::make_shared<FlatUIDirectionSpinner>(), {0, 0, 20, 20});
        dial->DirectionChanged().Add(
            [this](FlatUIDirectionSpinner&, const Math::Vector2D& v) { reported.push_back(v); });
    }
    static std::vector<int> Dot(FlatUIDirectionSpinner& dial) {
        const auto ovals = PaintObject(dial)->CallsNamed("FillOval");
        return ovals.size() == 2 ? ovals[1].args : std::vector<int>{};
    }
};

TEST_F(DialTest, TheDotShowsTheDirectionFourPixelsFromTheCentreOfATwentyPixelDial) {
    ASSERT_TRUE(dial->Direction());
    EXPECT_EQ(dial->Direction()->X, -1);
    EXPECT_EQ(dial->Direction()->Y, -1);
    struct Case {
        double radians;
        std::vector<int> dot;
    };
    for (const auto& c :
         {Case{0, {10, 6, 8, 8}}, Case{Math::kPi / 2, {6, 10, 8, 8}}, Case{Math::kPi, {2, 6, 8, 8}}}) {
        SCOPED_TRACE(c.radians);
        dial->SetDirection(c.radians);
        EXPECT_EQ(Dot(*dial), c.dot);
    }
    const auto g = PaintObject(*dial);
    EXPECT_EQ(g->CallsNamed("FillOval")[0].args, (std::vector<int>{0, 0, 20, 20}));
    EXPECT_EQ(g->CallsNamed("FillOval")[1].colour, 0xE25F21u);
    EXPECT_EQ(g->CallsNamed("DrawOval")[0].colour, 0xD6D6D6u);
    EXPECT_TRUE(reported.empty());
}

TEST_F(DialTest, DraggingPointsTheDialFromItsCentreAndADragOntoTheCentreIsIgnored) {
    dial->SetDirection(0);
    ASSERT_TRUE(root->Event_MouseDown({15, 10}, false));
    EXPECT_TRUE(reported.empty());
    root->Event_MouseDrag({10, 3});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].X, 0, 1e-9);
    EXPECT_NEAR(reported[0].Y, -1, 1e-9);
    EXPECT_NEAR(dial->Direction()->GetRadians(), -Math::kPi / 2, 1e-9);

    root->Event_MouseDrag({10, 10});
    root->Event_MouseUp({10, 10});
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_NEAR(dial->Direction()->Y, -1, 1e-9);
    EXPECT_EQ(Dot(*dial), (std::vector<int>{6, 2, 8, 8}));
}

TEST_F(DialTest, ANonSquareDialCentresItsDiscAndASmallOneShowsTheDotOpposite) {
    dial->Reposition({0, 0, 40, 20});
    dial->SetDirection(0);
    EXPECT_EQ(PaintObject(*dial)->CallsNamed("FillOval")[0].args, (std::vector<int>{10, 0, 20, 20}));
    EXPECT_EQ(Dot(*dial), (std::vector<int>{20, 6, 8, 8}));
    // 8 pixels across: the dot lies 2 pixels on the far side of the centre.
    dial->Reposition({0, 0, 8, 8});
    EXPECT_EQ(Dot(*dial), (std::vector<int>{-2, 0, 8, 8}));
}

TEST_F(SmallWidgetsTest, LinkTextActsOnThePressOncePerPress) {
    const auto link = Place(std::make_shared<LinkText>("Learn more", 12, ""), {10, 10, 100, 20});
    int actions = 0;
    link->Action().Add([&](LinkText&) { ++actions; });
    EXPECT_EQ(link->MouseCursor(), platform::MouseCursor::FingerPointer);
    EXPECT_EQ(link->Text(), "Learn more");
    ASSERT_TRUE(root->Event_MouseDown({20, 15}, false));
    EXPECT_EQ(actions, 1);
    root->Event_MouseDrag({250, 250});
    root->Event_MouseUp({250, 250});
    EXPECT_EQ(actions, 1);
}

} // namespace
