#include "modules/wizard/WizardStepListBase.h"

#include "modules/wizard/WizardStepBase.h"
#include "modules/wizard/WizardStepButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

WizardStepListBase::WizardStepListBase() {
    SetBackColor(0xFFFFFF);
}

void WizardStepListBase::BuildList(const StepArray& steps) {
    mSteps = steps;
    for (const auto& button : std::exchange(mStepButtons, {}))
        button->Close();
    for (std::size_t i = 0; i < mSteps.size(); ++i) {
        auto button = std::make_shared<WizardStepButton>(mSteps[i] ? mSteps[i]->Name() : std::string(),
                                                         static_cast<int>(i) + 1);
        button->Reposition({0, static_cast<int>(i) * kButtonHeight, Width(), kButtonHeight});
        // The buttons are the list's children, so their handlers may refer to the list directly.
        button->MouseDownHandlers().Add(
            [this](WizardStepButton& pressed, platform::Point) { return StepButtonMouseDown(pressed); });
        button->PaintHandlers().Add([this](WizardStepButton& painted, IGraphicsContext& g,
                                           const std::vector<Math::AABB>&) { StepButtonPaint(painted, g); });
        mStepButtons.push_back(button);
        AddChild(button);
    }
    Invalidate();
}

int WizardStepListBase::IndexOf(const WizardStepButton& button) const {
    const auto found = std::find_if(mStepButtons.begin(), mStepButtons.end(),
                                    [&](const auto& candidate) { return candidate.get() == &button; });
    return found == mStepButtons.end() ? -1 : static_cast<int>(found - mStepButtons.begin());
}

void WizardStepListBase::StepButtonPaint(WizardStepButton& button, IGraphicsContext& g) {
    const int i = IndexOf(button);
    const bool reached = i <= mCurrentStep;
    g.SetForeColor(i < mCurrentStep    ? mFinishedBackground
                   : i == mCurrentStep ? mActiveBackground
                                       : mIncompleteBackground);
    g.FillRect(0, 0, button.Width(), button.Height());
    // The labels paint after this handler: they take the state's colours from their next paint.
    if (const auto& label = button.Label();
        label && label->TextColor() != (reached ? kNameDone : kNameToCome)) {
        label->SetTextColor(reached ? kNameDone : kNameToCome);
        label->Invalidate();
    }
    if (const auto& number = button.Number(); number && number->TextColor() != kNumberColor) {
        number->SetTextColor(kNumberColor);
        number->Invalidate();
    }
    g.SetForeColor(reached ? kMarkerDone : kMarkerToCome);
    g.FillOval(kMarker.Left, kMarker.Top, kMarker.Width, kMarker.Height);
}

bool WizardStepListBase::StepButtonMouseDown(WizardStepButton& button) {
    if (!mAllowBackTracking)
        return true;
    const int i = IndexOf(button);
    if (i >= 0 && i < mCurrentStep && i < static_cast<int>(mSteps.size())) {
        // The handler may rebuild the list: keep the step alive through the call.
        const auto step = mSteps[static_cast<std::size_t>(i)];
        mChangeStep.Raise(*this, step);
        InvalidateAll();
    }
    return true;
}

void WizardStepListBase::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kOutlineColor);
    g.DrawRect(0, 0, Width(), Height());
}

void WizardStepListBase::Event_Open() {
    mOpen.Raise(*this);
}
