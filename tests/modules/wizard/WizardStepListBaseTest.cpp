// The step list: one 60-pixel button per step, painted by how far the wizard has come, and
// clicks that only ever go back.
#include "WizardTestSupport.h"

#include "modules/wizard/WizardStepButton.h"
#include "modules/wizard/WizardStepListBase.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

using wizardtest::ScriptedStep;

class WizardStepListBaseTest : public wizardtest::WizardFixture {
protected:
    WizardStepListBaseTest() {
        for (int i = 0; i < 5; ++i)
            steps.push_back(std::make_shared<ScriptedStep>("Step " + std::to_string(i + 1)));
        list->SetWidth(250);
        list->BuildList(steps);
        root->AddChild(list);
        list->ChangeStep().Add([this](WizardStepListBase&, const std::shared_ptr<WizardStepBase>& step) {
            asked.push_back(step);
        });
    }

    struct Look {
        platform::Colour background;
        platform::Colour marker;
        platform::Colour name;
    };
    Look Painted(std::size_t i) {
        const auto& button = list->StepButtons()[i];
        testsupport::RecordingGraphicsContext g;
        const auto bounds = button->Bounds();
        button->Paint(
            {g,
             std::vector<Math::AABB>{Math::AABB(bounds.Left, bounds.Top, bounds.Width, bounds.Height)},
             0,
             {},
             {}});
        const auto& own = *g.clips.at(0);
        return {own.CallsNamed("FillRect").at(0).colour, own.CallsNamed("FillOval").at(0).colour,
                button->Label()->TextColor()};
    }
    void Click(std::size_t i) {
        const auto& button = list->StepButtons()[i];
        root->TextCanvas_MouseDown({button->AbsoluteLeft() + 5, button->AbsoluteTop() + 5}, false);
    }

    WizardStepListBase::StepArray steps;
    std::shared_ptr<WizardStepListBase> list = std::make_shared<WizardStepListBase>();
    std::vector<std::shared_ptr<WizardStepBase>> asked;
};

TEST_F(WizardStepListBaseTest, ButtonsAreStackedAndPaintedByHowFarTheWizardCame) {
    ASSERT_EQ(list->StepButtons().size(), 5u);
    EXPECT_EQ(list->StepButtons()[3]->Bounds(), (platform::Rect{0, 180, 250, 60}));
    list->SetCurrentStep(2);
    for (const std::size_t i : {0u, 1u}) {
        const auto look = Painted(i);
        EXPECT_EQ(look.background, 0xB3B3B3u) << i;
        EXPECT_EQ(look.marker, WizardStepListBase::kMarkerDone) << i;
        EXPECT_EQ(look.name, WizardStepListBase::kNameDone) << i;
    }
    EXPECT_EQ(Painted(2).background, 0xF2F2F2u);
    EXPECT_EQ(Painted(2).marker, WizardStepListBase::kMarkerDone);
    for (const std::size_t i : {3u, 4u}) {
        const auto look = Painted(i);
        EXPECT_EQ(look.background, 0xFFFFFFu) << i;
        EXPECT_EQ(look.marker, WizardStepListBase::kMarkerToCome) << i;
        EXPECT_EQ(look.name, WizardStepListBase::kNameToCome) << i;
    }
    EXPECT_EQ(list->StepButtons()[4]->Number()->TextColor(), 0xFFFFFFu);
}

TEST_F(WizardStepListBaseTest, ClicksOnlyGoBackAndOnlyWhileAllowed) {
    list->SetCurrentStep(2);
    Click(3);
    Click(2);
    EXPECT_TRUE(asked.empty());
    Click(1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], steps[1]);
    list->SetAllowBackTracking(false);
    Click(0);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(WizardStepListBaseTest, BuildingAgainReplacesTheButtons) {
    const auto first = list->StepButtons()[0];
    list->BuildList({steps[0], steps[1]});
    EXPECT_EQ(list->StepButtons().size(), 2u);
    EXPECT_TRUE(first->Closed());
    EXPECT_EQ(list->Children().size(), 2u);
    list->BuildList({});
    EXPECT_TRUE(list->Children().empty());
}

} // namespace
