#include "ordering/albumorder/ExportStep.h"

#include "core/types/FException.h"

ABExportWizardMainPanel& ExportStep::Panel() const {
    auto* panel = dynamic_cast<ABExportWizardMainPanel*>(Parent().get());
    if (!panel)
        throw FException("An album order step reached the order while not shown in the ordering wizard");
    return *panel;
}
