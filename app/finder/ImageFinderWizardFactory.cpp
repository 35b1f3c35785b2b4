#include "app/finder/ImageFinderWizardFactory.h"

#include "app/finder/ImageFinderAction.h"
#include "app/finder/ImageFinderExecuteStep.h"
#include "app/finder/ImageFinderNewProjectAction.h"
#include "app/finder/ImageFinderReviewStep.h"
#include "app/finder/ImageFinderSearchList.h"
#include "app/finder/ImageFinderSearchLocation.h"
#include "modules/wizard/WizardBase.h"

namespace ImageFinderWizardFactory {
namespace {

// Every page after the first is the same in both variants.
WizardMainPanelBase::StepArray WithCommonSteps(std::shared_ptr<WizardStepBase> first,
                                               const std::shared_ptr<ImageFinderData>& data) {
    return {std::move(first), std::make_shared<ImageFinderSearchList>(data),
            std::make_shared<ImageFinderSearchLocation>(data), std::make_shared<ImageFinderReviewStep>(data),
            std::make_shared<ImageFinderExecuteStep>(data)};
}

} // namespace

std::shared_ptr<WizardBase> CreateWizard(const std::shared_ptr<ImageFinderData>& data, bool newProject) {
    return std::make_shared<WizardBase>(newProject ? kCreateProjectHeader : kWizardHeader,
                                        GetSteps(data, newProject), data, nullptr);
}

WizardMainPanelBase::StepArray GetSteps(const std::shared_ptr<ImageFinderData>& data, bool newProject) {
    return newProject ? GetNewProjectSteps(data) : GetFinderSteps(data);
}

WizardMainPanelBase::StepArray GetFinderSteps(const std::shared_ptr<ImageFinderData>& data) {
    return WithCommonSteps(std::make_shared<ImageFinderAction>(data), data);
}

WizardMainPanelBase::StepArray GetNewProjectSteps(const std::shared_ptr<ImageFinderData>& data) {
    return WithCommonSteps(std::make_shared<ImageFinderNewProjectAction>(data), data);
}

} // namespace ImageFinderWizardFactory
