#pragma once
// Wires the image record to the decoders of the imaging layer and to the application's editor
// preference, and keeps the application's image watcher. Also the import of files dropped on an
// image well, which the main window and the image browser hand to the wells they make.
class App;
namespace platform {
class DragItem;
}

// At start-up, before the first project loads.
void RegisterImageServices(App& app);
// In the open handler: the watcher of images handed to the editor, kept for the run.
void StartImageWatcher();
// When the application object goes.
void UnregisterImageServices();
// Imports the dropped files (a folder stands for its contents) into the open project through the
// import window; returns once the import has ended.
void ImportDroppedFiles(const platform::DragItem& item);
