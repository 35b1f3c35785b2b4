#pragma once
// The album ordering wizard: the wizard frame over the whole window (dimming it, taking every
// click outside the panel) holding the ordering panel, ABExportWizardMainPanel. Whoever opens
// it checks first that the album is an Orvix Direct album and confirms an additional order, then
// adds the wizard to the top-most object of the interface tree; the wizard closes itself when
// the order is handed to the upload manager or cancelled. Made with std::make_shared; main
// thread only.
#include "modules/wizard/WizardBase.h"
#include "ordering/albumorder/AlbumOrderServices.h"

class ABExportWizardMainPanel;

class ABExportWizard : public WizardBase {
public:
    explicit ABExportWizard(AlbumOrderServices services);

    ABExportWizardMainPanel& OrderPanel() const;
};
