// Running a wizard: validation before Next, the one-shot redirection, going back by the Back
// button and the step list, finishing and cancelling (Escape included), the Next captions, and
// the report of a catalogue synchronisation that ended while the wizard was open.
#include "WizardTestSupport.h"

#include "core/types/FException.h"
#include "modules/wizard/WizardBase.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "modules/wizard/WizardStepButton.h"
#include "support/CatalogueSyncFlag.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <atomic>

namespace {

using wizardtest::ScriptedStep;

class WizardMainPanelTest : public wizardtest::WizardFixture {
protected:
    WizardMainPanelTest() {
        for (const char* name : {"Kind", "Size", "Name"})
            steps.push_back(std::make_shared<ScriptedStep>(name));
        panel = std::make_shared<WizardMainPanelBase>("New Thing", AsSteps(), 42, nullptr,
                                                      testsupport::SyncWhile(syncing));
        panel->WizardFinished().Add([this](WizardMainPanelBase&) { ++finished; });
        panel->CancelWizard().Add([this](WizardMainPanelBase&) { ++cancelled; });
        root->AddChild(panel);
    }

    WizardMainPanelBase::StepArray AsSteps() const { return {steps.begin(), steps.end()}; }
    int Shown() const { return panel->StepList()->CurrentStep(); }
    void Next() { panel->GotoNextStep(); }
    void ClickStepButton(int i) {
        const auto& button = panel->StepList()->StepButtons()[static_cast<std::size_t>(i)];
        root->TextCanvas_MouseDown({button->AbsoluteLeft() + 5, button->AbsoluteTop() + 5}, false);
    }

    std::vector<std::shared_ptr<ScriptedStep>> steps;
    // The catalogue synchronisation the panel sees.
    std::atomic<bool> syncing{false};
    std::shared_ptr<WizardMainPanelBase> panel;
    int finished = 0;
    int cancelled = 0;
};

TEST_F(WizardMainPanelTest, OpensOnTheFirstStepLaidOutInThePanel) {
    EXPECT_EQ(panel->Bounds(), (platform::Rect{0, 0, 820, 690}));
    EXPECT_EQ(panel->CurrentStep(), steps[0]);
    EXPECT_EQ(steps[0]->Bounds(), (platform::Rect{260, 40, 550, 600}));
    EXPECT_EQ(panel->StepList()->Bounds(), (platform::Rect{0, 30, 250, 660}));
    ASSERT_EQ(panel->StepList()->StepButtons().size(), 3u);
    EXPECT_EQ(panel->StepList()->StepButtons()[2]->Bounds(), (platform::Rect{0, 120, 250, 60}));
    EXPECT_EQ(panel->CloseButton()->Left(), 800);
    EXPECT_EQ(panel->BackButton()->Bounds(), (platform::Rect{270, 660, 20, 20}));
    EXPECT_EQ(panel->NextButton()->Left(), 680);
    EXPECT_FALSE(panel->BackButton()->Visible());
    EXPECT_EQ(panel->NextButton()->Label(), "Next");
    EXPECT_EQ(std::any_cast<int>(panel->WizardData()), 42);
}

TEST_F(WizardMainPanelTest, NextValidatesTheStepAndStaysWhenItRefuses) {
    bool accept = false;
    steps[0]->validation = [&] { return accept; };
    Next();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(steps[0]->validated, 1);
    EXPECT_EQ(steps[0]->closed, 0);
    accept = true;
    Next();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(panel->CurrentStep(), steps[1]);
    EXPECT_TRUE(panel->BackButton()->Visible());
}

TEST_F(WizardMainPanelTest, TheLastStepFinishesWithItsFinishCaptionAndClosesEveryStepOnce) {
    steps[2]->SetFinishButtonText("Create");
    Next();
    Next();
    EXPECT_EQ(panel->NextButton()->Label(), "Create");
    Next();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cancelled, 0);
    for (const auto& step : steps)
        EXPECT_EQ(step->closed, 1) << step->Name();
    EXPECT_TRUE(steps[2]->Closed());
    Next();
    EXPECT_EQ(finished, 1) << "a finished wizard has nothing left to validate";
}

TEST_F(WizardMainPanelTest, ARedirectionIsFollowedOnceAndThenForgotten) {
    steps[0]->validation = [&] {
        panel->SetWizardRedirectIndex(2);
        return true;
    };
    Next();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(panel->WizardRedirectIndex(), -1);
    EXPECT_EQ(steps[1]->opened, 0);
    EXPECT_EQ(steps[0]->closed, 1);
    panel->GotoStep(1);
    Next();
    EXPECT_EQ(Shown(), 2) << "the following Next moves on normally";
}

TEST_F(WizardMainPanelTest, GoesBackByTheButtonAndTheStepListWithoutValidating) {
    Next();
    Next();
    const int validations = steps[2]->validated;
    ClickStepButton(0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(steps[2]->validated, validations);
    EXPECT_EQ(panel->NextButton()->Label(), "Next");
    ClickStepButton(2);
    EXPECT_EQ(Shown(), 0) << "the list never moves forward";
    Next();
    panel->BackButtonPressed(*panel->BackButton());
    EXPECT_EQ(Shown(), 0);

    Next();
    panel->SetAllowBacktracking(false);
    ClickStepButton(0);
    panel->BackButtonPressed(*panel->BackButton());
    EXPECT_EQ(Shown(), 1) << "back-tracking switched off";
}

TEST_F(WizardMainPanelTest, EscapeCancelsTheCurrentStepBeforeClosingIt) {
    Next();
    EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
    EXPECT_EQ(steps[1]->cancelled, 1);
    EXPECT_EQ(steps[1]->closed, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(panel->KeyDown(KeyEvent{"a", {}})) << "other keys travel on";
}

TEST_F(WizardMainPanelTest, JumpsWithoutValidatingAndRefusesNegativeIndexes) {
    steps[0]->validation = [] { return false; };
    panel->GotoStep(-2);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(steps[0]->closed, 0);
    panel->GotoStep(2);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(steps[0]->validated, 0);
    panel->GotoStep(3);
    EXPECT_EQ(finished, 1);
    panel->SetWizardRedirectIndex(-5);
    EXPECT_EQ(panel->WizardRedirectIndex(), -1);
}

TEST_F(WizardMainPanelTest, AWizardWithoutStepsIsRefused) {
    EXPECT_THROW(WizardMainPanelBase("Empty", {}, {}, nullptr), FException);
    EXPECT_THROW(WizardMainPanelBase("Hole", {nullptr}, {}, nullptr), FException);
}

TEST_F(WizardMainPanelTest, AStepThatHidesNextKeepsItHiddenUntilAStepShowsIt) {
    steps[1]->SetHideNextOnStart(true);
    Next();
    EXPECT_FALSE(panel->NextButton()->Visible());
    panel->GotoStep(2);
    EXPECT_FALSE(panel->NextButton()->Visible());
    panel->ShowNextButton();
    EXPECT_TRUE(panel->NextButton()->Visible());
    EXPECT_TRUE(panel->NextButton()->Enabled());
}

TEST_F(WizardMainPanelTest, ASynchronisationEndingWhileOpenIsReportedOnceToTheCurrentStep) {
    int reported = 0;
    steps[0]->DataSyncComplete().Add([&](WizardStepBase&) { ++reported; });
    panel->Tick(15);
    EXPECT_EQ(reported, 0) << "no synchronisation seen";
    syncing = true;
    panel->Tick(15);
    panel->Tick(15);
    EXPECT_TRUE(panel->DataSyncIncomplete());
    syncing = false;
    panel->Tick(15);
    panel->Tick(15);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(panel->DataSyncIncomplete());
}

} // namespace

namespace {

// A panel that is told when a synchronisation starts stands still at rest (no tick wanted),
// looks at every tick while one runs, reports its end once to the current step and stands still
// again; one over before the panel's next tick is still reported.
TEST_F(WizardMainPanelTest, APanelToldWhenSynchronisationsStartStandsStillAtRest) {
    std::function<void()> started;
    auto sync = testsupport::SyncWhile(syncing);
    sync.WatchStarts = [&](std::function<void()> call) -> std::shared_ptr<void> {
        started = std::move(call);
        return std::make_shared<int>(0);
    };
    std::vector<std::shared_ptr<ScriptedStep>> own;
    for (const char* name : {"Kind", "Size"})
        own.push_back(std::make_shared<ScriptedStep>(name));
    auto watching = std::make_shared<WizardMainPanelBase>(
        "New Thing", WizardMainPanelBase::StepArray{own.begin(), own.end()}, 42, nullptr, sync);
    root->AddChild(watching);
    int reported = 0;
    own[0]->DataSyncComplete().Add([&](WizardStepBase&) { ++reported; });
    ASSERT_TRUE(started);
    EXPECT_FALSE(watching->WantsTicks()) << "it ticks at rest";

    syncing = true;
    started();
    EXPECT_TRUE(watching->WantsTicks());
    watching->Tick(15);
    EXPECT_TRUE(watching->WantsTicks());
    EXPECT_TRUE(watching->DataSyncIncomplete());
    syncing = false;
    watching->Tick(15);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(watching->WantsTicks());

    started(); // a synchronisation already over when the panel looks
    watching->Tick(15);
    EXPECT_EQ(reported, 2);
    EXPECT_FALSE(watching->WantsTicks());
}

} // namespace
