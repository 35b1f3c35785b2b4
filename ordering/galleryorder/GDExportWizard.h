#pragma once
// The gallery export and order wizard over the window: built by GDExportWizardFactory, added by
// its opener to the top-most object of the window's tree; it closes itself when it finishes or
// is cancelled.
#include "modules/wizard/WizardBase.h"

class GDExportWizardMainPanel;

class GDExportWizard : public WizardBase {
public:
    explicit GDExportWizard(std::shared_ptr<GDExportWizardMainPanel> panel);

    GDExportWizardMainPanel& ExportPanel() const;
};
