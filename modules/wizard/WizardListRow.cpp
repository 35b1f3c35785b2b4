#include "modules/wizard/WizardListRow.h"

#include "ui/widgets/FlatUILabel.h"

WizardListRow::WizardListRow(const std::string& text)
    : mLabel(std::make_shared<FlatUILabel>(text, kFontSize, "")) {
    mLabel->SetTextColor(kTextColor);
    mLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
    mLabel->Reposition({kTextLeft, 0, 0, kRowHeight});
    SetHorizontalAlignment(UIConstants::HorizontalAlignment::Stretch);
    SetHeight(kRowHeight);
}

std::string WizardListRow::ToString() const {
    return mLabel->Text();
}

void WizardListRow::Event_Open() {
    AddChild(mLabel);
    FitLabel();
}

void WizardListRow::Event_Resized() {
    FitLabel();
}

void WizardListRow::FitLabel() {
    if (Width() > kTextLeft)
        mLabel->SetWidth(Width() - kTextLeft);
}
