#include "ordering/review/OrderReviewInformationPanel.h"

#include "persistence/settings/SettingsManager.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"

OrderReviewInformationPanel::OrderReviewInformationPanel(SettingsManager& settings) : mSettings(settings) {
    SetHeight(kHeight);
    SetWidth(kWidth);
    AddOkButton([this](v7Controls::Button&) { RaiseCloseRequest(); }, OKButtonText);

    mInfoLabel = std::make_shared<FlatUILabel>(kInfo, 16, "");
    mInfoLabel->SetMultiline(true);
    mInfoLabel->Reposition({20, 80, kWidth - 40, 300});
    mInfoLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    mInfoLabel->SetTextColor(0x000000);

    mDontShowCheckBox = std::make_shared<FlatUICheckBox>(kDontShow, 12);
    mDontShowCheckBox->SetTextColor(0x000000);
    mDontShowCheckBox->Reposition({20, kHeight - 50, 300, 20});
    mDontShowCheckBox->SetSelected(mSettings.GetBooleanPreference(kDontShowOrderReviewInfoKey, false));
    // Hooked after the first state, so showing the dialog stores nothing.
    mDontShowCheckBox->SelectedChanged().Add([this](FlatUICheckBox& box) {
        mSettings.SetPreference(kDontShowOrderReviewInfoKey, box.Selected());
    });
}

void OrderReviewInformationPanel::HandleOpen() {
    FlatUIDialogPanelBase::HandleOpen();
    SetHeader(AddHeader(kHeaderText, 15));
    AdoptChild(mInfoLabel);
    AdoptChild(mDontShowCheckBox);
}

bool OrderReviewInformationPanel::Wanted(SettingsManager& settings) {
    return !settings.GetBooleanPreference(kDontShowOrderReviewInfoKey, false);
}
