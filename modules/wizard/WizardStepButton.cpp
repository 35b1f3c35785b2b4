#include "modules/wizard/WizardStepButton.h"

#include "ui/widgets/FlatUILabel.h"

WizardStepButton::WizardStepButton(std::string name, int stepNumber)
    : mName(std::move(name)), mStepNumber(stepNumber) {}

void WizardStepButton::Event_Open() {
    mLabel = std::make_shared<FlatUILabel>(mName, kFontSize, "");
    mLabel->SetMultiline(true);
    mLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
    mLabel->Reposition({60, 0, Width() - 70, 60});
    AddChild(mLabel);
    mNumber = std::make_shared<FlatUILabel>(std::to_string(mStepNumber), kFontSize, "");
    mNumber->SetTextAlign(FlatUILabel::Alignment::Centre);
    mNumber->SetTextColor(kNumberColor);
    mNumber->Reposition({14, 21, 29, 0});
    AddChild(mNumber);
}

void WizardStepButton::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    mPaint.Raise(*this, g, areas);
}

bool WizardStepButton::Event_MouseDown(const MouseEvent& e) {
    return mMouseDown.Raise(*this, e.Position);
}
