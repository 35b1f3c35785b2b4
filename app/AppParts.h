#pragma once
// What the application object, and the main window it opens, take from the parts of app/ that
// stand on them: the services that wire the modules into the program, the menus' command objects,
// the File menu's lists, the dashboard, the main window itself, and what the image browser, the
// upload manager and the module views are handed. Each of those parts asks the application object
// (App::Instance) or places its windows over the main window, so neither of the two includes a
// part: both take them from this table, which AppPartsTable.cpp fills with the parts' own
// functions, one entry each. Main thread only.
#include "model/project/ProjectKinds.h"
#include "modules/framework/MainTopBar.h"
#include "modules/framework/ModuleServices.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>

class App;
class DashboardWindow;
class IImageActions;
class IMainWindow;
class OpenSubProjectsMenu;
class ProjectManager;
class RecentFilesMenu;
struct ImageMetadataFiles;
struct MainMenuCommands;
struct OrderReviewServices;
namespace GD::UI {
struct GalleryViewServices;
} // namespace GD::UI
namespace platform {
class DragItem;
class FolderItem;
class Picture;
} // namespace platform

struct AppParts {
    // --- What the application object makes and lets go of --------------------------------------

    // The services of the modules: the gallery's pricing dialogs, the gallery's rooms, the readers
    // of image files, the image record's decoders and editor, the slideshow and sharing; registered
    // in that order once the project model is, and let go of in the reverse order as the
    // application object goes.
    void (*RegisterServices)(App& app);
    void (*UnregisterServices)();
    // At the open event: the watcher of the images handed to the editor, kept for the run
    // (StartImageWatcher); the new-project dialog registered with the project manager
    // (NewProjectDialog::Register).
    void (*StartImageWatcher)();
    void (*RegisterNewProjectDialog)(ProjectManager& projects);
    // The menus' command objects (MainMenuCommands), made with the application object.
    std::shared_ptr<MainMenuCommands> (*MakeMenuCommands)(App& app, ProjectManager& projects);
    // The File menu's lists, each made in `menu` when it holds none yet: the file put at the top of
    // "Open Recent" (RecentFilesMenu::AddFile); "Open Subproject" read again from the open project
    // (OpenSubProjectsMenu::Refresh).
    void (*AddRecentFile)(std::shared_ptr<RecentFilesMenu>& menu, const platform::FolderItem& file);
    void (*RefreshSubProjectsMenu)(std::shared_ptr<OpenSubProjectsMenu>& menu);
    // The dashboard: closed and let go of (nothing when `kept` holds none); a new one kept in
    // `kept`, centred over `over` and then shown, modal or not (a modal one returns once closed).
    void (*CloseDashboard)(std::shared_ptr<DashboardWindow>& kept);
    void (*ShowDashboard)(std::shared_ptr<DashboardWindow>& kept, const platform::Rect& over, bool modal);

    // --- The main window --------------------------------------------------------------------------

    // The open main window, or nothing (MainFrame::Current); the open one, else a new one
    // (MainFrame::Instance).
    std::shared_ptr<IMainWindow> (*OpenMainWindow)();
    std::shared_ptr<IMainWindow> (*MainWindow)();

    // --- What the windows hand their views ---------------------------------------------------------

    // The import of files dropped on an image well, the thumbnails' image commands and the review
    // views' metadata file actions (ImageServices), for the module views and the image browser.
    void (*ImportDroppedFiles)(const platform::DragItem& item);
    IImageActions* (*ImageCommands)();
    ImageMetadataFiles (*MetadataFileActions)();
    // The image browser's slideshow button (LaunchSlideshowOptions).
    void (*LaunchSlideshowOptions)(App& app);
    // What the upload manager's rows show an order's files with (UploadReviewServices).
    OrderReviewServices (*UploadReviewServices)();
    // The export panel of a module's view (ExportPanelMakerFor) and the sharing of what a design
    // module shows (ShareOnFacebook).
    ModuleServices::ExportPanelMaker (*ExportPanelMakerFor)(GlobalDefs::EnumModuleView module);
    void (*ShareOnFacebook)(std::function<std::shared_ptr<platform::Picture>()> render);
    // What the gallery's module view is handed (MakeGalleryViewServices), and the main top bar's
    // wizards and service checks (MainTopBarServices).
    GD::UI::GalleryViewServices (*MakeGalleryViewServices)();
    MainTopBar::Services (*MainTopBarServices)();
};

// The program's one table, filled once.
const AppParts& TheAppParts();
