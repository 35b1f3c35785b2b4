// Wizard pages built with the step's form builders: where each control lands and how the cursor
// moves, the radio choices forming one group, a page built anew at the same places, and the two
// validation messages.
#include "WizardTestSupport.h"

#include "modules/wizard/FolderSelectionControl.h"
#include "support/ScriptedDialogs.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

using wizardtest::ScriptedStep;

class WizardStepBaseTest : public wizardtest::WizardFixture {
protected:
    // Shows the step 550 x 600 in the root, as the main panel does.
    void Show(const std::shared_ptr<ScriptedStep>& step) {
        step->Reposition({260, 40, 550, 600});
        root->AddChild(step);
    }
    static std::shared_ptr<FlatUILabel> LabelAt(const FlatUIObject& parent, std::size_t i) {
        return std::dynamic_pointer_cast<FlatUILabel>(parent.Children().at(i));
    }
};

TEST_F(WizardStepBaseTest, HeaderSubHeaderAndDescriptionFollowTheCursor) {
    auto step = std::make_shared<ScriptedStep>("Choose a Kind");
    step->SetDescription("Pick one.");
    step->build = [](ScriptedStep& s) {
        s.AddHeader("");
        s.AddSubHeader("for the new album");
        s.AddDescription();
    };
    Show(step);
    ASSERT_EQ(step->Children().size(), 3u);
    EXPECT_EQ(LabelAt(*step, 0)->Text(), "Choose a Kind");
    EXPECT_EQ(LabelAt(*step, 0)->Left(), 5);
    EXPECT_EQ(LabelAt(*step, 0)->Top(), 10);
    EXPECT_EQ(LabelAt(*step, 1)->Top(), 32);
    EXPECT_EQ(LabelAt(*step, 2)->Bounds(), (platform::Rect{10, 64, 540, 45}));
    EXPECT_EQ(step->LayoutY(), 114);
    EXPECT_EQ(step->BackColor(), 0xF2F2F2u);
}

TEST_F(WizardStepBaseTest, RadioChoicesStackAndFormOneGroup) {
    auto step = std::make_shared<ScriptedStep>("Kind");
    std::vector<std::shared_ptr<FlatUIRadioButton>> radios;
    FlatUIRadioButton* told = nullptr;
    step->build = [&](ScriptedStep& s) {
        s.AddHeader("Kind");
        s.AddDescription();
        radios.push_back(s.AddRadioChoice("Lab", "", "One line.", nullptr, nullptr));
        const int secondTop = s.LayoutY();
        radios.push_back(s.AddRadioChoice(
            "Direct", "ordered online", "A first line that goes on and on and on until it wraps.\nA second.",
            [&](FlatUIRadioButton& b) { told = &b; }, nullptr));
        EXPECT_EQ(s.LastRadioChoice()->Top(), secondTop);
    };
    Show(step);
    const auto& first = step->Children().at(2);
    EXPECT_EQ(first->Left(), 50);
    EXPECT_EQ(first->Top(), 100);
    EXPECT_EQ(first->Width(), 450);
    EXPECT_EQ(radios[0]->Bounds(), (platform::Rect{15, 150, 16, 16}));
    EXPECT_EQ(radios[0]->Parent(), step);
    EXPECT_EQ(radios[0]->ForeColor(), 0x000000u) << "visible on the light page";
    EXPECT_EQ(step->LastRadioChoice()->Top(), first->Bottom() + 10);
    EXPECT_GT(step->LastRadioChoice()->Height(), first->Height()) << "two lines of description";

    radios[1]->SetSelected(true);
    EXPECT_EQ(told, radios[1].get());
    radios[0]->SetSelected(true);
    EXPECT_FALSE(radios[1]->Selected());

    // A click on the choice's box, its description included, chooses it; a release outside the
    // box chooses nothing.
    told = nullptr;
    const auto& box = step->LastRadioChoice();
    step->MouseDown({{box->Left() + 200, box->Top() + 60}});
    step->MouseUp({{box->Left() + 200, box->Bottom() + 40}});
    EXPECT_FALSE(radios[1]->Selected()) << "released outside the box";
    step->MouseDown({{box->Left() + 200, box->Top() + 60}});
    step->MouseUp({{box->Left() + 210, box->Top() + 62}});
    EXPECT_TRUE(radios[1]->Selected());
    EXPECT_FALSE(radios[0]->Selected());
    EXPECT_EQ(told, radios[1].get());
}

// A choice whose description runs to more lines than its label first holds shows it whole: the
// label grows with its panel instead of cutting the last lines off.
TEST_F(WizardStepBaseTest, ALongChoiceDescriptionIsShownWhole) {
    const std::string longText =
        "A description that goes on and on, as a choice's does when it has to say why something is "
        "missing on a fresh installation, and what the photographer may do about it until then, in "
        "words plain enough for anyone, and longer still so that it runs past four lines of text, "
        "whatever the width of the letters: a fifth line, a sixth, a seventh and then some more of "
        "them, until no label of the choice's first height could hold it all.";
    auto step = std::make_shared<ScriptedStep>("Kind");
    step->build = [&](ScriptedStep& s) {
        s.AddHeader("Kind");
        s.AddRadioChoice("Direct", "", longText, nullptr, nullptr);
    };
    Show(step);
    const auto& panel = step->LastRadioChoice();
    ASSERT_TRUE(panel);
    std::shared_ptr<FlatUILabel> description;
    for (const auto& child : panel->Children())
        if (const auto label = std::dynamic_pointer_cast<FlatUILabel>(child);
            label && label->Text() == longText)
            description = label;
    ASSERT_TRUE(description);
    ASSERT_GT(description->GetTextHeight(), 60) << "the text must run past what the label first holds";
    EXPECT_GE(description->Height(), description->GetTextHeight()) << "the last lines are cut off";
    EXPECT_LE(description->Bottom(), panel->Height());
}

TEST_F(WizardStepBaseTest, APageShownAgainIsBuiltAtTheSamePlaces) {
    auto step = std::make_shared<ScriptedStep>("Name");
    std::vector<int> tops;
    step->build = [&](ScriptedStep& s) {
        s.AddHeader("");
        tops.push_back(s.AddTextBox(30)->Top());
        s.AddFolderSelectionControl("Folder", "Keep folders");
    };
    Show(step);
    EXPECT_EQ(step->LayoutY(), 50 + 40 + 110 + 10);
    step->Close();
    EXPECT_EQ(step->LayoutY(), 10);
    EXPECT_FALSE(step->LastRadioChoice());
    Show(step);
    EXPECT_EQ(tops, (std::vector<int>{50, 50}));
    EXPECT_EQ(step->Children().size(), 3u) << "the first page's controls are gone";
}

TEST_F(WizardStepBaseTest, DefaultSizesTakeTheRestOfThePage) {
    auto step = std::make_shared<ScriptedStep>("Rest");
    auto control = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIListBox> list;
    step->build = [&](ScriptedStep& s) {
        s.SetLayoutY(100);
        list = s.AddListBox();
        s.AddUserControl(control, 0, 0, 0, 0);
    };
    Show(step);
    EXPECT_EQ(list->Bounds(), (platform::Rect{10, 100, 530, 440}));
    EXPECT_FALSE(list->AlternateRowColors());
    EXPECT_EQ(control->Bounds(), (platform::Rect{10, 100, 530, 440}));
    EXPECT_EQ(control->BackColor(), 0xF2F2F2u);
    EXPECT_EQ(step->LayoutY(), 550);
}

TEST_F(WizardStepBaseTest, ValidationMessagesShowOnlyForATrueCondition) {
    testsupport::ScopedDialogs dialogs;
    auto step = std::make_shared<ScriptedStep>("Check");
    EXPECT_TRUE(step->AbortIf(false, "never"));
    EXPECT_TRUE(step->WarnIf(false, "never"));
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_FALSE(step->AbortIf(true, "Enter a name."));
    dialogs->QueueAnswer(1);
    EXPECT_FALSE(step->WarnIf(true, "Replace it?"));
    dialogs->QueueAnswer(0);
    EXPECT_TRUE(step->WarnIf(true, "Replace it?"));
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].message, "Enter a name.");
    EXPECT_EQ(shown[1].buttons, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(WizardStepBaseTest, AStepWithoutValidationCannotBeLeftWithNext) {
    WizardStepBase plain;
    EXPECT_FALSE(plain.Validate());
    plain.ValidateHandlers().Add([](WizardStepBase&) { return true; });
    EXPECT_TRUE(plain.Validate());
}

} // namespace
