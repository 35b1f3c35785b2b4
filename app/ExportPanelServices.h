#pragma once
// Wires the export panels of the design modules: the views make them on the export request with
// the maker the main window handed them, and the album panel reaches the export quality of the
// online service, the album's order links, the ordering wizard, the Photoshop export and the page
// export run through the services registered here.
#include "model/project/ProjectKinds.h"
#include "modules/framework/ModuleServices.h"

// At start-up, after the wizard services.
void RegisterExportPanelServices();
// The export panel of the module's view; nothing for a module without one.
ModuleServices::ExportPanelMaker ExportPanelMakerFor(GlobalDefs::EnumModuleView module);
// When the application object goes.
void UnregisterExportPanelServices();
