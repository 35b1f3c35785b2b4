#include "album/wizard/WizardStep.h"

#include "album/wizard/WizardCustomSizeUIController.h"
#include "core/types/FException.h"
#include "persistence/settings/PrintSize.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/TileBox.h"

SettingsManager& WizardStep::Settings() const {
    return Panel().Settings();
}

WizardMainPanel& WizardStep::Panel() const {
    auto* panel = dynamic_cast<WizardMainPanel*>(Parent().get());
    if (!panel)
        throw FException("A new-album wizard step reached the album state while not shown in the wizard");
    return *panel;
}

std::shared_ptr<FlatUIRadioButton> WizardStep::AddRadioChoice(const std::string& title,
                                                              const std::string& subTitle,
                                                              const std::string& description,
                                                              RadioSelectedEvent handler,
                                                              const std::shared_ptr<LinkText>& link) {
    auto button = WizardStepBase::AddRadioChoice(title, subTitle, description, std::move(handler), link);
    if (const auto& panel = LastRadioChoice())
        SetLayoutY(panel->Bottom() + kChoiceGap);
    return button;
}

void WizardStep::AddCustomSizeEntry(const std::string& label, const std::shared_ptr<WizardSize>& size,
                                    const std::string& singleLabel,
                                    const std::shared_ptr<WizardSize>& singleSize) {
    WizardCustomSizeUIController::AddEntry(*this, label, size, singleLabel, singleSize);
}

std::shared_ptr<FlatUIListBox> WizardStep::AddCatalogueListBox() {
    auto list = AddListBox();
    ItemContainerProperties style;
    style.SelectionColor = kSelectedRowColor;
    style.MouseOverColor = kSelectedRowColor;
    style.UnselectedColor = kRowColor;
    list->SetItemContainerStyle(style);
    list->SetSelectionType(FlatUIListBox::SelectionKind::SelectionSingle);
    return list;
}

void WizardStep::TakeCatalogueSize(std::shared_ptr<::PrintSize> size) {
    if (const auto& current = PSize(); current && size && current->Id() == size->Id())
        size->CoverId = current->CoverId;
    SetPSize(std::move(size));
}

int WizardStep::SelectedTileIndex(const std::shared_ptr<TileBox>& box) {
    return box ? box->GetSelectedTileIndex() : -1;
}
