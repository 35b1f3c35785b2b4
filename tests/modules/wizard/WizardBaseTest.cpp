// The wizard frame: it covers and dims its parent, centres the panel, takes presses around it,
// and turns the panel's finish and cancel into its own ending.
#include "WizardTestSupport.h"

#include "modules/wizard/WizardBase.h"
#include "ui/styled/CloseButton.h"

namespace {

using wizardtest::ScriptedStep;

class WizardBaseTest : public wizardtest::WizardFixture {
protected:
    WizardBaseTest() {
        root->FlatUI()->AddChild(beneath);
        beneath->Reposition({0, 0, 1200, 800});
        beneath->SetBlockMouse(true);
    }

    std::shared_ptr<WizardBase> Open(std::vector<std::shared_ptr<ScriptedStep>> steps) {
        auto frame =
            std::make_shared<WizardBase>("Wizard", WizardMainPanelBase::StepArray(steps.begin(), steps.end()),
                                         std::string("data"), nullptr);
        root->FlatUI()->AddChild(frame);
        return frame;
    }

    std::shared_ptr<FlatUIObject> beneath = std::make_shared<FlatUIObject>();
};

TEST_F(WizardBaseTest, CoversTheWindowDimmedWithThePanelCentredAndFollowsItsSize) {
    const auto frame = Open({std::make_shared<ScriptedStep>("Only")});
    EXPECT_EQ(frame->Bounds(), (platform::Rect{0, 0, 1200, 800}));
    EXPECT_EQ(frame->BackColor(), 0x20000000u);
    EXPECT_TRUE(frame->BlockMouse());
    EXPECT_EQ(frame->MainPanel()->Bounds(), (platform::Rect{190, 55, 820, 690}));
    EXPECT_EQ(std::any_cast<std::string>(frame->WizardData()), "data");
    int resized = 0;
    frame->ResizedHandlers().Add([&](WizardBase&) { ++resized; });
    root->FlatUI()->SetWidth(1001);
    EXPECT_EQ(frame->Width(), 1001);
    EXPECT_EQ(frame->MainPanel()->Left(), 90) << "1001 / 2 - 410 = 90.5, fraction dropped";
    EXPECT_EQ(resized, 1);
}

TEST_F(WizardBaseTest, APressOnTheDimmedAreaReachesNothingBeneath) {
    const auto frame = Open({std::make_shared<ScriptedStep>("Only")});
    root->TextCanvas_MouseDown({20, 20}, false);
    EXPECT_FALSE(beneath->MouseDownPoint());
    EXPECT_FALSE(frame->Closed());
}

TEST_F(WizardBaseTest, FinishingRaisesWizardFinishedAndThenCloses) {
    const auto frame = Open({std::make_shared<ScriptedStep>("Only")});
    bool openWhenTold = false;
    frame->WizardFinished().Add([&](WizardBase& f) { openWhenTold = !f.Closed(); });
    frame->MainPanel()->GotoNextStep();
    EXPECT_TRUE(openWhenTold);
    EXPECT_TRUE(frame->Closed());
    EXPECT_TRUE(frame->MainPanel()->Closed());
}

TEST_F(WizardBaseTest, CancellingClosesWithoutWizardFinished) {
    auto step = std::make_shared<ScriptedStep>("Only");
    const auto frame = Open({step});
    int finished = 0;
    frame->WizardFinished().Add([&](WizardBase&) { ++finished; });
    frame->MainPanel()->ClosePressed(*frame->MainPanel()->CloseButton());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(frame->Closed());
    EXPECT_EQ(step->cancelled, 1);
    EXPECT_EQ(step->closed, 1);
}

TEST_F(WizardBaseTest, AFrameAroundAReadyPanelTakesItsData) {
    auto panel = std::make_shared<WizardMainPanelBase>(
        "Ready", WizardMainPanelBase::StepArray{std::make_shared<ScriptedStep>("Only")}, 7, nullptr);
    const auto frame = std::make_shared<WizardBase>(panel);
    EXPECT_EQ(std::any_cast<int>(frame->WizardData()), 7);
    root->FlatUI()->AddChild(frame);
    EXPECT_EQ(panel->Parent(), frame);
    EXPECT_TRUE(panel->CurrentStep());
}

} // namespace
