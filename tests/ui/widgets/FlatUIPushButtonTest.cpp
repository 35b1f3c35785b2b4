// Push buttons and the segmented control: pressing and acting, their looks, and how a row of
// segments shares its width and selects.
#include "ui/widgets/FlatUIPushButton.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUISegmentedControl.h"
#include "ui/widgets/OrvixPushButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PushButtonTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot();
    }
    template <typename Button> std::shared_ptr<Button> Place(const std::string& text) {
        auto button = std::make_shared<Button>(text);
        button->Reposition({10, 10, 80, 20});
        root->AddChild(button);
        button->Action().Add([this](FlatUIPushButton&) { ++actions; });
        return button;
    }
    // The fill colour of the box as painted now.
    static platform::Colour Fill(FlatUIObject& button) {
        return PaintObject(button)->CallsNamed("FillRect")[0].colour;
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    int actions = 0;
};

TEST_F(PushButtonTest, APressReleasedAnywhereActsOnceAndTheCaptionSinksWhilePressed) {
    const auto button = Place<FlatUIPushButton>("Export");
    EXPECT_EQ(button->Label()->Text(), "Export");
    EXPECT_EQ(button->Label()->TextAlign(), FlatUILabel::Alignment::Centre);
    PaintObject(*button);
    EXPECT_EQ(button->Label()->Bounds(), (platform::Rect{0, 0, 80, 19}));

    ASSERT_TRUE(root->Event_MouseDown({20, 15}, false));
    EXPECT_TRUE(button->Depressed());
    EXPECT_EQ(Fill(*button), 0xC0C0C0u);
    EXPECT_EQ(button->Label()->Top(), 1);

    root->Event_MouseDrag({200, 200});
    root->Event_MouseUp({200, 200});
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(button->Depressed());
    PaintObject(*button);
    EXPECT_EQ(button->Label()->Top(), 0);
}

TEST_F(PushButtonTest, HoveringLightsTheBoxUntilThePointerLeaves) {
    const auto button = Place<FlatUIPushButton>("Export");
    root->Event_MouseMove({20, 15});
    EXPECT_TRUE(button->Hovered());
    EXPECT_EQ(Fill(*button), 0xE0F0FFu);
    root->Event_MouseMove({200, 200});
    EXPECT_FALSE(button->Hovered());
    EXPECT_EQ(Fill(*button), 0xF0F0F0u);
}

TEST_F(PushButtonTest, ADisabledButtonNeverActsAndShowsNoPressedLook) {
    const auto button = Place<FlatUIPushButton>("Export");
    button->SetEnabled(false);
    root->Event_MouseDown({20, 15}, false);
    root->Event_MouseUp({20, 15});
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(button->Depressed());

    button->SetDepressed(true);
    EXPECT_EQ(Fill(*button), 0xE0E0E0u);
    EXPECT_EQ(button->Label()->Top(), 0);
}

TEST_F(PushButtonTest, TheDarkButtonFillsAndFramesByItsStateEnabledOrNot) {
    const auto button = Place<OrvixPushButton>("Style");
    EXPECT_EQ(button->Label()->TextColor(), 0xFFFFFFu);
    EXPECT_EQ(button->StrokeColor(), 0x373D46u); // half-way from the button to the dark panel colour
    struct Case {
        const char* state;
        bool hovered;
        bool depressed;
        platform::Colour fill;
        platform::Colour frame;
    };
    const std::vector<Case> cases = {{"normal", false, false, 0x272C33, 0x373D46},
                                     {"hovered", true, false, 0x677732, 0x272C33},
                                     {"pressed", true, true, 0x525F28, 0x272C33}};
    for (const bool enabled : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.state) + (enabled ? " enabled" : " disabled"));
            button->SetEnabled(true); // a disabled button is not told where the pointer went
            root->Event_MouseMove(c.hovered ? platform::Point{20, 15} : platform::Point{200, 200});
            button->SetEnabled(enabled);
            button->SetDepressed(c.depressed);
            const auto g = PaintObject(*button);
            ASSERT_EQ(g->CallsNamed("FillRect").size(), 1u);
            EXPECT_EQ(g->CallsNamed("FillRect")[0].colour, c.fill);
            EXPECT_EQ(g->CallsNamed("DrawRect")[0].colour, c.frame);
            EXPECT_EQ(g->CallsNamed("DrawRect")[0].pen, 2);
        }
    }
}

class SegmentedControlTest : public PushButtonTest {
protected:
    std::shared_ptr<FlatUISegmentedControl> Make(int width, FlatUISegmentedControl::Selection type) {
        auto control = std::make_shared<FlatUISegmentedControl>();
        control->Reposition({0, 100, width, 20});
        control->SetSelectionType(type);
        root->AddChild(control);
        for (const char* caption : {"Left", "Centre", "Right"})
            control->AddItem(caption);
        // The delegate reads the control it is handed: capturing the control would make the
        // control own itself through its own delegate and never be freed.
        control->Action().Add([this](FlatUISegmentedControl& reporting, const std::string& caption) {
            clicked.push_back(caption);
            pressedWhenReported = Pressed(reporting);
        });
        return control;
    }
    static std::vector<bool> Pressed(const FlatUISegmentedControl& control) {
        std::vector<bool> pressed;
        for (const auto& item : control.Items())
            pressed.push_back(item->Depressed());
        return pressed;
    }
    void Click(const FlatUIPushButton& segment) {
        const platform::Point at{segment.AbsoluteLeft() + 1, segment.AbsoluteTop() + 1};
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    }

    std::vector<std::string> clicked;
    std::vector<bool> pressedWhenReported;
};

TEST_F(SegmentedControlTest, TheSegmentsShareTheWidthTheLeftmostTakingTheSparePixels) {
    struct Case {
        int width;
        std::vector<int> widths;
        std::vector<int> lefts;
    };
    const std::vector<Case> cases = {
        {100, {34, 33, 33}, {0, 34, 67}}, {101, {34, 34, 33}, {0, 34, 68}}, {2, {1, 1, 0}, {0, 1, 2}}};
    const auto control = Make(50, FlatUISegmentedControl::Selection::One);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        control->SetWidth(c.width);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(control->Items()[i]->Width(), c.widths[i]);
            EXPECT_EQ(control->Items()[i]->Left(), c.lefts[i]);
            EXPECT_EQ(control->Items()[i]->Height(), 20);
            EXPECT_EQ(control->Items()[i]->Top(), 0);
        }
    }
    control->SetHeight(30);
    EXPECT_EQ(control->Items()[2]->Height(), 30);

    const auto empty = std::make_shared<FlatUISegmentedControl>();
    root->AddChild(empty);
    empty->Reposition({0, 0, 90, 20});
    EXPECT_TRUE(empty->Children().empty());
}

TEST_F(SegmentedControlTest, AClickSetsThePressedSegmentsBySelectionTypeBeforeReporting) {
    using Selection = FlatUISegmentedControl::Selection;
    struct Case {
        Selection type;
        std::vector<bool> afterCentreThenRight;
        std::vector<bool> afterRightAgain;
    };
    const std::vector<Case> cases = {{Selection::One, {false, false, true}, {false, false, true}},
                                     {Selection::Several, {false, true, true}, {false, true, true}},
                                     {Selection::None, {true, false, false}, {true, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        clicked.clear();
        const auto control = Make(90, c.type);
        control->Items()[0]->SetDepressed(c.type == Selection::None);
        Click(*control->Items()[1]);
        Click(*control->Items()[2]);
        EXPECT_EQ(Pressed(*control), c.afterCentreThenRight);
        EXPECT_EQ(pressedWhenReported, c.afterCentreThenRight);
        Click(*control->Items()[2]);
        EXPECT_EQ(Pressed(*control), c.afterRightAgain);
        EXPECT_EQ(clicked, (std::vector<std::string>{"Centre", "Right", "Right"}));
        control->Close();
    }
}

TEST_F(SegmentedControlTest, AControlLetGoByItsOwnersFreesItselfItsSegmentsAndTheirCaptions) {
    std::weak_ptr<FlatUISegmentedControl> control;
    std::vector<std::weak_ptr<FlatUIObject>> parts;
    {
        const auto made = Make(90, FlatUISegmentedControl::Selection::One);
        Click(*made->Items()[1]);
        control = made;
        for (const auto& item : made->Items()) {
            parts.push_back(item);
            parts.push_back(item->Label());
        }
        made->Close();
    }
    EXPECT_TRUE(control.expired());
    for (const auto& part : parts)
        EXPECT_TRUE(part.expired());
}

} // namespace
