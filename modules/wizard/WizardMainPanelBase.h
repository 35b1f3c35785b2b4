#pragma once
// The panel that runs a wizard: 820 x 690 with a dark header band holding the title and a close
// button, the step list on the left, the current step on the right (260, 40, W - 270, H - 90),
// and a bottom row with a Back arrow and a Next capsule whose caption becomes the step's finish
// text on the last step.
//
// The panel owns the navigation: Next validates the current step before moving on and honours a
// one-shot redirection (WizardRedirectIndex); Back and the step list go back without validating
// while back-tracking is allowed; Next on the last step closes it and raises WizardFinished; the
// close button and Escape cancel the current step, close it and raise CancelWizard. A step is
// closed once, whichever path leaves it.
//
// The keyboard works it as any desktop's wizard: the panel is a keyboard scope whose default
// button is Next (Return presses it, and so Next, Create Album or Export on the last step), Tab
// and Shift-Tab go round the controls of the step, Back and Next and the close button, and each
// step opens with the focus on its first control that holds a choice or takes typing (else on
// Next). A catalogue synchronisation seen running while the
// wizard is open is reported once to the current step (PostSyncUpdate) when it ends; the panel
// sees it through the source its maker hands it, which its steps read too.
//
// The wizard frame (WizardBase) holds the panel and turns its two endings into its own. Steps
// reach the panel through their Parent while shown. Made with std::make_shared; main thread only.
// Raises FException when given no step.
#include "modules/wizard/CatalogueSyncSource.h"
#include "modules/wizard/WizardStepListBase.h"
#include "ui/core/FlatUIObject.h"

#include <any>
#include <memory>
#include <string>

class FlatUIImageButton;
class FlatUILabel;
class OrvixPushButton;
class WizardStepBase;
namespace v7Controls {
class CapsuleButton;
class CloseButton;
} // namespace v7Controls

class WizardMainPanelBase : public FlatUIObject {
public:
    using StepArray = WizardStepListBase::StepArray;

    inline static constexpr const char* kNext = "Next";
    inline static constexpr const char* kFinish = "Finish";
    inline static constexpr const char* kCancel = "Cancel";
    inline static constexpr const char* kLoadingText = "Loading...";
    static constexpr int kWidth = 820;
    static constexpr int kHeight = 690;
    static constexpr int kHeaderHeight = 30;
    static constexpr int kStepListWidth = 250;
    static constexpr platform::Colour kHeaderColor = 0x333333;
    static constexpr platform::Colour kContentColor = 0xF2F2F2;

    // `stepList` may be nothing: the panel makes a plain WizardStepListBase. `steps` must hold at
    // least one step; the first shows when the panel opens. Without a `sync` source no catalogue
    // synchronisation is ever seen.
    WizardMainPanelBase(std::string title, StepArray steps, std::any data,
                        std::shared_ptr<WizardStepListBase> stepList, CatalogueSyncSource sync = {});
    // Detaches from a step list the caller may keep.
    ~WizardMainPanelBase() override;

    const std::string& HeaderText() const { return mHeaderText; }
    const StepArray& Steps() const { return mSteps; }
    // The caller's data object; the panel never reads it.
    const std::any& WizardData() const { return mWizardData; }
    // Nothing until the panel opens; after the end still the last step, closed.
    const std::shared_ptr<WizardStepBase>& CurrentStep() const { return mCurrentStep; }
    const std::shared_ptr<WizardStepListBase>& StepList() const { return mStepList; }
    const std::shared_ptr<FlatUILabel>& HeaderLabel() const { return mHeaderLabel; }
    const std::shared_ptr<v7Controls::CapsuleButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<v7Controls::CloseButton>& CloseButton() const { return mCloseButton; }
    const std::shared_ptr<FlatUIImageButton>& BackButton() const { return mBackButton; }

    // The step list's switch.
    bool AllowBacktracking() const;
    void SetAllowBacktracking(bool allow);
    // The step index the next accepted Next goes to instead of the following step; -1 for none.
    // Used once: it is -1 again after that Next. Negative values other than -1 are taken as -1.
    int WizardRedirectIndex() const { return mWizardRedirectIndex; }
    void SetWizardRedirectIndex(int index) { mWizardRedirectIndex = index < 0 ? -1 : index; }
    // True while a catalogue synchronisation is seen running.
    bool DataSyncIncomplete() const { return mDataSyncIncomplete; }
    // Where the wizard sees the catalogue synchronisation; its steps read it while shown.
    const CatalogueSyncSource& CatalogueSync() const { return mSync; }

    // --- Navigation --------------------------------------------------------------------------

    // Shows the step at `index` without validating the current one; an index past the last
    // finishes the wizard. A negative index is refused (logged) and changes nothing.
    virtual void GotoStep(int index);
    // Exactly what a press of Next does, validation included.
    virtual void GotoNextStep();
    // Shows `step` (closing the current one); also the step list's ChangeStep handler.
    virtual void ChangeStep(WizardStepListBase& list, const std::shared_ptr<WizardStepBase>& step);
    virtual void NextPressed(v7Controls::CapsuleButton& button);
    virtual void BackButtonPressed(FlatUIImageButton& button);
    // Cancels: the current step's Cancel, then its closing, then CancelWizard.
    virtual void ClosePressed(v7Controls::CloseButton& button);
    // Escape: what the close button does.
    void Dismiss() override;
    // The same for a cancel push button a subclass adds.
    virtual void CancelPressed(OrvixPushButton& button);

    // --- The Next button, for steps ----------------------------------------------------------

    virtual void HideNextButton();
    // Enables, shows and focuses it.
    virtual void ShowNextButton();
    // The count is not used.
    virtual void SetNextButtonText(const std::string& text, int n);
    // The button keeps its theme style.
    virtual void SetNextButtonColor(platform::Colour colour);
    // Its Reposition (a size of 0 or less keeps that size); note the order of the arguments.
    virtual void RepostitionNextButton(int width, int height, int left, int top);
    virtual void PositionControls();

    // --- Events ------------------------------------------------------------------------------

    Delegates<WizardMainPanelBase&>& CancelWizard() { return mCancelWizard; }
    Delegates<WizardMainPanelBase&, const std::shared_ptr<WizardStepBase>&>& StepChanged() {
        return mStepChanged;
    }
    Delegates<WizardMainPanelBase&>& WizardFinished() { return mWizardFinished; }

protected:
    // The step shown when the panel opens: the first one. A wizard that resumes an earlier run
    // opens on another.
    virtual std::shared_ptr<WizardStepBase> OpeningStep() const { return mSteps.front(); }
    // Asked after the last step validated, before the wizard finishes; false keeps the wizard on
    // that step (the panel tells the user why).
    virtual bool MayFinish() { return true; }

    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;
    void Event_Tick(double dt) override;

private:
    // Closes the current step unless it is closed already.
    void CloseCurrentStep();
    void Finish();

    std::string mHeaderText;
    StepArray mSteps;
    std::any mWizardData;
    std::shared_ptr<WizardStepBase> mCurrentStep;
    std::shared_ptr<WizardStepListBase> mStepList;
    int mChangeStepHandler = 0;
    std::shared_ptr<FlatUILabel> mHeaderLabel;
    std::shared_ptr<v7Controls::CapsuleButton> mNextButton;
    std::shared_ptr<v7Controls::CloseButton> mCloseButton;
    std::shared_ptr<FlatUIImageButton> mBackButton;
    int mWizardRedirectIndex = -1;
    CatalogueSyncSource mSync;
    bool mDataSyncIncomplete = false;
    std::shared_ptr<void> mSyncStarts; // held while the panel hears of synchronisations starting
    Delegates<WizardMainPanelBase&> mCancelWizard;
    Delegates<WizardMainPanelBase&, const std::shared_ptr<WizardStepBase>&> mStepChanged;
    Delegates<WizardMainPanelBase&> mWizardFinished;
};
