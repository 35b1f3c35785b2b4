#pragma once
// Wires the export panel of the album designer: the designer makes it on the export request,
// and the panel reaches the export quality of the online service, the album's order links, the
// ordering wizard, the Photoshop export and the page export run through the services registered
// here.

// At start-up, after the wizard services.
void RegisterExportPanelServices();
// When the application object goes.
void UnregisterExportPanelServices();
