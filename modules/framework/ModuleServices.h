#pragma once
// What a design-module view needs of the layers above it: the main window makes one for each
// module view it makes, with the export panel of that module, and the view hands it on to what it
// creates. A service left empty is a command the program cannot run here: its button is not shown
// or its request does nothing beyond its log line. Main thread only.
#include <functional>
#include <memory>
#include <vector>

class FlatUIObject;
class IImageActions;
class Image;
class MainTopBar;
class ProjectSession;
namespace platform {
class DragItem;
class Picture;
} // namespace platform

struct ModuleServices {
    // Opens the copy list of file names of the images.
    using CopyListOpener = std::function<void(const std::vector<std::shared_ptr<Image>>& images)>;
    // The module's export panel for the session, not yet in a tree; nothing when the session has
    // nothing of the module's kind to export.
    using ExportPanelMaker = std::function<std::shared_ptr<FlatUIObject>(const ProjectSession& session)>;
    // Shares the picture the function renders (the design shown), offering the sign-in first.
    using ShareStarter = std::function<void(std::function<std::shared_ptr<platform::Picture>()> render)>;
    // Opens the image browser on the images, showing `start`.
    using ImageBrowserOpener = std::function<void(const std::vector<std::shared_ptr<Image>>& images,
                                                  const std::shared_ptr<Image>& start)>;
    // Imports the files (a folder stands for its contents) dropped on an image well into the open
    // project, returning once the import has ended.
    using FileDropImporter = std::function<void(const platform::DragItem& item)>;

    CopyListOpener OpenCopyList;
    ExportPanelMaker MakeExportPanel;
    ShareStarter Share;
    ImageBrowserOpener OpenImageBrowser;
    FileDropImporter ImportDroppedFiles;
    // The commands of the image wells' thumbnail menus; they outlive the view.
    IImageActions* ImageCommands = nullptr;
    // The main window's top bar, which the main window owns: the view lays itself out below it,
    // its design top bar hands it the Export, Order and Settings callbacks, and the album's size
    // button opens its album wizard. Nothing (a view made without the window): the view starts at
    // its host's top and those buttons do nothing.
    std::weak_ptr<MainTopBar> MainBar;
};
