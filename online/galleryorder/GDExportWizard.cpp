#include "online/galleryorder/GDExportWizard.h"

#include "online/galleryorder/GDExportWizardMainPanel.h"

GDExportWizard::GDExportWizard(std::shared_ptr<GDExportWizardMainPanel> panel)
    : WizardBase(std::move(panel)) {}

GDExportWizardMainPanel& GDExportWizard::ExportPanel() const {
    return static_cast<GDExportWizardMainPanel&>(*MainPanel());
}
