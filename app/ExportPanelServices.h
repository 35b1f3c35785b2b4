#pragma once
// Wires the export panels of the album designer and of the blog collage: the views make them on
// the export request,
// and the panel reaches the export quality of the online service, the album's order links, the
// ordering wizard, the Photoshop export and the page export run through the services registered
// here.

// At start-up, after the wizard services.
void RegisterExportPanelServices();
// When the application object goes.
void UnregisterExportPanelServices();
