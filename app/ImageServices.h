#pragma once
// Wires the image record to the decoders of the imaging layer and to the application's editor
// preference, and keeps the application's image watcher. Also the import of files dropped on an
// image well, the thumbnails' image commands and the review views' metadata file actions, which
// the main window and the image browser hand to the wells, grids and views they make.
class App;
class IImageActions;
struct ImageMetadataFiles;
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
// The application's image service, which the thumbnails' menus run; it lives for the run.
IImageActions* ImageCommands();
// The rating and keywords written into an image's file, or read from it into the record.
ImageMetadataFiles MetadataFileActions();
