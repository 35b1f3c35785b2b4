#pragma once
// The column at the left of a wizard's main panel listing the wizard's steps, one numbered
// WizardStepButton per step, 60 pixels high each, and showing how far the user has come: steps
// done, the current step and steps to come in three backgrounds, with a round marker behind each
// number that is blue up to the current step. While back-tracking is allowed, a click on an
// earlier step raises ChangeStep with it; the list never moves a wizard forward.
//
// The panel sets the list's width, calls BuildList once with the wizard's steps and writes
// CurrentStep after every change. A wizard may bring a subclass. Made with std::make_shared;
// main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class WizardStepBase;
class WizardStepButton;

class WizardStepListBase : public FlatUIObject {
public:
    using StepArray = std::vector<std::shared_ptr<WizardStepBase>>;

    static constexpr int kButtonHeight = 60;
    static constexpr platform::Colour kOutlineColor = 0xF2F2F2;
    static constexpr platform::Colour kMarkerDone = 0x63A7C1;
    static constexpr platform::Colour kMarkerToCome = 0xF2F2F2;
    static constexpr platform::Colour kNameDone = 0x000000;
    static constexpr platform::Colour kNameToCome = 0xAEA1A0;
    static constexpr platform::Colour kNumberColor = 0xFFFFFF;
    static constexpr platform::Rect kMarker{15, 17, 26, 26};

    // White, with the three state backgrounds at their defaults.
    WizardStepListBase();

    // Replaces the buttons with one per step, each as wide as the list is now (they keep that
    // width), button i at top 60 x i.
    virtual void BuildList(const StepArray& steps);

    const StepArray& Steps() const { return mSteps; }
    const std::vector<std::shared_ptr<WizardStepButton>>& StepButtons() const { return mStepButtons; }
    // The index of the step shown; the panel writes it and repaints the list.
    int CurrentStep() const { return mCurrentStep; }
    void SetCurrentStep(int step) { mCurrentStep = step; }
    bool AllowBackTracking() const { return mAllowBackTracking; }
    void SetAllowBackTracking(bool allow) { mAllowBackTracking = allow; }
    platform::Colour ActiveBackground() const { return mActiveBackground; }
    void SetActiveBackground(platform::Colour colour) { mActiveBackground = colour; }
    platform::Colour FinishedBackground() const { return mFinishedBackground; }
    void SetFinishedBackground(platform::Colour colour) { mFinishedBackground = colour; }
    platform::Colour IncompleteBackground() const { return mIncompleteBackground; }
    void SetIncompleteBackground(platform::Colour colour) { mIncompleteBackground = colour; }

    // Raised with the list and the earlier step the user clicked while back-tracking is allowed.
    Delegates<WizardStepListBase&, const std::shared_ptr<WizardStepBase>&>& ChangeStep() {
        return mChangeStep;
    }
    // Raised when the list opens, for subclasses and owners that act then.
    Delegates<WizardStepListBase&>& OpenHandlers() { return mOpen; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    // Every press on a button is taken, whatever it does.
    bool StepButtonMouseDown(WizardStepButton& button);
    void StepButtonPaint(WizardStepButton& button, IGraphicsContext& g);
    int IndexOf(const WizardStepButton& button) const;

    StepArray mSteps;
    std::vector<std::shared_ptr<WizardStepButton>> mStepButtons;
    int mCurrentStep = 0;
    bool mAllowBackTracking = true;
    platform::Colour mActiveBackground = 0xF2F2F2;
    platform::Colour mFinishedBackground = 0xB3B3B3;
    platform::Colour mIncompleteBackground = 0xFFFFFF;
    Delegates<WizardStepListBase&, const std::shared_ptr<WizardStepBase>&> mChangeStep;
    Delegates<WizardStepListBase&> mOpen;
};
