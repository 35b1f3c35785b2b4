#include "album/wizard/WizardStep.h"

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
