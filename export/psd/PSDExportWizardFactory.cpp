#include "export/psd/PSDExportWizardFactory.h"

#include "export/psd/PSDExportConfirmationStep.h"
#include "export/psd/PSDExportOptions.h"
#include "export/psd/PSDExportOptionsStep.h"
#include "export/psd/PsdStepList.h"
#include "modules/wizard/WizardBase.h"

namespace PSDExportWizardFactory {

std::shared_ptr<WizardBase> CreateWizard(const std::shared_ptr<PSDExportOptions>& options,
                                         const std::shared_ptr<PsdAlbumExporter>& exporter) {
    WizardMainPanelBase::StepArray steps{std::make_shared<PSDExportOptionsStep>(options, exporter),
                                         std::make_shared<PSDExportConfirmationStep>(options, exporter)};
    return std::make_shared<WizardBase>(kWizardHeader, std::move(steps), options,
                                        std::make_shared<PsdStepList>());
}

} // namespace PSDExportWizardFactory
