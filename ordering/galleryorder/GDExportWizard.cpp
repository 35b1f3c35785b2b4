#include "ordering/galleryorder/GDExportWizard.h"

#include "ordering/galleryorder/GDExportWizardMainPanel.h"

GDExportWizard::GDExportWizard(std::shared_ptr<GDExportWizardMainPanel> panel)
    : WizardBase(std::move(panel)) {}

GDExportWizardMainPanel& GDExportWizard::ExportPanel() const {
    return static_cast<GDExportWizardMainPanel&>(*MainPanel());
}
