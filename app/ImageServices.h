#pragma once
// Wires the image record to the decoders of the imaging layer and to the application's editor
// preference, and keeps the application's image watcher.
class App;

// At start-up, before the first project loads.
void RegisterImageServices(App& app);
// In the open handler: the watcher of images handed to the editor, kept for the run.
void StartImageWatcher();
// When the application object goes.
void UnregisterImageServices();
