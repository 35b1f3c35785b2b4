#pragma once
// Wires the export panels of the design modules: the views make them on the export request with
// the maker the main window handed them, and the maker hands each panel what it reaches above
// itself: the album panel the export quality of the online service, the album's order links, the
// ordering wizards and the Photoshop export; the brander's panel the reading of outside
// photographs.
#include "export/album/ABExporterPanel.h"
#include "export/batch/IBExporterPanel.h"
#include "model/project/ProjectKinds.h"
#include "modules/framework/ModuleServices.h"

// What the album and gallery export panel is handed.
ABExporterPanel::Services AlbumExportPanelServices();
// What the brander's batch export panel is handed.
IBExporterPanel::Services BranderExportPanelServices();
// The export panel of the module's view; nothing for a module without one.
ModuleServices::ExportPanelMaker ExportPanelMakerFor(GlobalDefs::EnumModuleView module);
