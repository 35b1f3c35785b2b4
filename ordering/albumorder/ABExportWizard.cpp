#include "ordering/albumorder/ABExportWizard.h"

#include "ordering/albumorder/ABExportWizardMainPanel.h"

ABExportWizard::ABExportWizard(AlbumOrderServices services)
    : WizardBase(std::make_shared<ABExportWizardMainPanel>(std::move(services))) {}

ABExportWizardMainPanel& ABExportWizard::OrderPanel() const {
    return static_cast<ABExportWizardMainPanel&>(*MainPanel());
}
