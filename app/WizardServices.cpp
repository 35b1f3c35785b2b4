#include "app/WizardServices.h"

#include "modules/wizard/WizardMainPanelBase.h"
#include "online/service/DataSyncManager.h"

void RegisterWizardServices() {
    WizardMainPanelBase::SetSyncingSource([] { return DataSyncManager::Syncing(); });
}

void UnregisterWizardServices() {
    WizardMainPanelBase::SetSyncingSource(nullptr);
}
