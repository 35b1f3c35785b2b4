#include "album/wizard/WizardStep.h"

#include "album/wizard/WizardCustomSizeUIController.h"
#include "core/types/FException.h"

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
