#include "app/finder/ImageFinderStepBase.h"

#include "core/types/FException.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "ui/styled/CapsuleButton.h"

ImageFinderStepBase::ImageFinderStepBase(std::shared_ptr<ImageFinderData> data) {
    if (!data)
        throw FException("ImageFinderStepBase: no image finder data given.");
    SetDataObject(std::move(data));
}

ImageFinderData& ImageFinderStepBase::ImageFinderDataObject() const {
    return *std::any_cast<const std::shared_ptr<ImageFinderData>&>(DataObject());
}

void ImageFinderStepBase::Open() {
    WizardStepBase::Open();
    const auto panel = MainPanel();
    if (!panel || HideNextOnStart())
        return;
    // Shown without taking the keyboard from the page.
    panel->NextButton()->SetEnabled(true);
    panel->NextButton()->SetVisible(true);
}

std::shared_ptr<WizardMainPanelBase> ImageFinderStepBase::MainPanel() const {
    return std::dynamic_pointer_cast<WizardMainPanelBase>(Parent());
}
