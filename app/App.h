#pragma once
// The application object: made once by the start-up sequence (main.cpp), it owns the program-wide
// services for the whole run, keeps the program to one running copy, answers the application's
// events (open, open document, close, unhandled exception), makes the command objects of the
// main menu and binds them to the menu bar, and carries the window helpers. What it makes, opens
// and asks of the parts of app/ that stand on it (the modules' services, the command objects, the
// File menu's lists, the dashboard, the main window) it takes from their table (AppParts), never
// from their own files. Main thread only.
#include "core/events/EventManager.h"
#include "core/types/Preferences.h"
#include "core/work/RunningWork.h"
#include "online/orders/OrderUploadService.h"
#include "online/orders/QueueProcessingThread.h"
#include "online/service/DataSyncManager.h"
#include "platform/FolderItem.h"
#include "platform/Geometry.h"
#include "platform/InstanceLock.h"
#include "platform/MenuBar.h"
#include "platform/Timer.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Random;
class DashboardWindow;
class Image;
class LightroomCopyList;
class OpenSubProjectsMenu;
class RecentFilesMenu;
namespace ImageViewHostWindow {
class ImageViewHostWindow;
}
namespace platform {
class SqlConnectionPool;
}

class OrderUploadService;
class OrderWatch;
class OrvixDirectUploadWindow;
struct MainMenuCommands;

class App {
public:
    inline static constexpr const char* kAppName = "Orvix Vuzedido";
    // The log is written out this often, so a run that ends abruptly loses little of it.
    inline static constexpr int kLogFlushPeriod = 5000;
    // The system-wide lock that keeps the program to one running copy per user.
    inline static constexpr const char* kInstanceLockName = "OrvixV7AppInstance";
    // The only kind of file the program opens as a project.

    inline static constexpr const char* kAppAlreadyRunning =
        "Orvix Vuzedido is already running.  Only one application instance can run at a time.  Exiting...";
    inline static constexpr const char* kClearAppDbWarning =
        "Clear Orvix Vuzedido data before startup?\n\nThis will require you to login again. The list of "
        "print companies and their supported products will be reset and may be out of date for a minute "
        "or two while we update them.\n\nYour saved projects and associated data will not be affected.";
    inline static constexpr const char* kUnhandledErrorText =
        "Orvix Vuzedido quit unexpectedly.\n\nIf this problem persists, please contact Support via the help "
        "menu or at:\n\n$SUPPORTURL";
    inline static constexpr const char* kErrorHasBeenLogged = "This error has been logged.";
    // A first start that cannot read the program's own files; {0} names them.
    inline static constexpr const char* kUnreadableProgramFiles =
        "Orvix Vuzedido cannot start: its own file {0} cannot be read by your user account.\n\nPlease ask "
        "whoever installed the program to make its files readable by every user, or install it again.";
    // The installation setting with the address of the support web page.
    inline static constexpr const char* kSupportSiteSetting = "support.site";
    inline static constexpr const char* kChooseEditor = "Choose preferred image editor";
    // A kept project offered back: "{0}" its name, "{1}" the file its changes could not reach.
    inline static constexpr const char* kKeptProject =
        "When Orvix Vuzedido last ended, your changes to the project \"{0}\" could not be saved into "
        "its file {1}, so the project was kept, with every change, in Orvix Vuzedido's own folder.";
    inline static constexpr const char* kKeptProjectAdvice =
        "Choose Save Elsewhere and a place for the project: it is saved there with your changes and "
        "opens. Not Now asks again at the next start. Discard throws the kept project away, and your "
        "changes with it.";
    inline static constexpr const char* kDiscard = "Discard";
    inline static constexpr const char* kDiscardKeptProject =
        "Throw away the kept project \"{0}\" and your changes in it?";
    inline static constexpr const char* kDiscardKeptProjectAdvice = "They cannot be brought back.";
    inline static constexpr const char* kCancel = "Cancel";

    // Sets the environment to production, offers to clear the application database while the
    // Option key is held, and creates the program-wide services and the menus' command objects;
    // starts the order queue thread. Instance() does not return the object until Register. The
    // storage engine is made with `connections`, the process's pool of database connections.
    explicit App(std::shared_ptr<platform::SqlConnectionPool> connections);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The registered application object, or nullptr before Register (and after it is gone).
    static App* Instance();
    // Makes this the application object of the run: Instance() returns it and unhandled
    // exceptions reach Event_UnhandledException from here on.
    void Register();

    // The platform's application events.
    void Event_Activate() {}
    // Releases the single-instance lock.
    void Event_Close();
    // Start-up once registered: takes the single-instance lock (a second copy says so and quits,
    // doing nothing more), purges an over-long log, logs the start-up line, starts the image
    // watcher, opens the application database, reads the editor path, starts the catalogue sync
    // when the service answers its health check, and logs "App Started".
    void Event_Open();
    // A file handed over by the desktop: keeps the dashboard from opening over it, closes the
    // extra windows and opens it as a project. Anything but a project file (".osd") is refused
    // with a message and opens nothing.
    void Event_OpenDocument(const platform::FolderItem& item);
    // The crash report: on the first call it reports the exception (log file and online service,
    // never a secret), tells the user and quits; answers true. A later call only releases the
    // single-instance lock and answers false.
    bool Event_UnhandledException(std::exception_ptr error);

    // Keeps a copy of the application database as "Backup_<name>_Manual.osa", deletes the
    // database so that the next start makes it anew, and names the copy in
    // RestoreUserDataOnLoad so the user's own data return into the new one. Does nothing when
    // there is no database. The database's idle connections of `connections` close first.
    static void ClearAppDb(platform::SqlConnectionPool& connections);
    // Closes every open window but the main window and the debug window.
    void CloseExtraneousWindows();
    // Closes the main window as its close box does (the project saved, then noted as let go of
    // cleanly, then the program ends); false when there is no main window.
    bool CloseMainWindow();
    // The File menu's "Open Recent" and "Open Subproject" follow every project the project
    // manager opens or creates (each made on first use).
    void ConnectFileMenuToProjects();
    // What the program left undone when it last ended, however it ended (the record of running
    // work), told once.
    void TellWhatWasLeftUndone();
    // What the next start tells of each piece of work the record kept, in its order: how far
    // it came and what to do, in the words of the work's own kind.
    static std::vector<std::string> LeftUndoneLines(const std::vector<RunningWork::Note>& notes);
    // Each project the program kept in its data folder when it last ended, because its changes
    // could not reach its file and nobody was there to answer (KeptProjects), offered back: saved
    // elsewhere, where the photographer chooses, and opened once the main window is up; left for
    // the next start; or thrown away once the photographer has said so twice.
    void OfferKeptProjects();

    // Window helpers.
    // Asks for the photographer's image editor (an open dialog in the system's programs folder);
    // a chosen program becomes UserPrefs.EditAppPath and the preference "EditorPath". Cancelling
    // changes nothing.
    void ChooseEditor();
    // Closes the dashboard shown last and shows a new one centred over the main window, modal or
    // not; nothing without a main window.
    void ShowDashboard(bool modal);
    // Opens the image browser window over the main window (made when there is none) on the images,
    // starting on one of them, and shows it; an open browser window comes to the front with the
    // images it was opened with. At most one browser window exists; closing it lets it go.
    void ShowImageBrowser(const std::vector<std::shared_ptr<Image>>& images,
                          const std::shared_ptr<Image>& start);
    // The open image browser window, or nothing.
    const std::shared_ptr<ImageViewHostWindow::ImageViewHostWindow>& ImageBrowser() const {
        return mImageBrowser;
    }
    // Shows a copy list of the images' file names in a window of its own, replacing the copy list
    // shown before; the window is kept until the next one or the program ends.
    void ShowCopyList(const std::vector<std::shared_ptr<Image>>& images);
    const std::unique_ptr<LightroomCopyList>& CopyList() const { return mCopyList; }
    // The index of the screen that shows the main window; 0 without one.
    static int WhereAmI();
    // Where a window of `size` goes to sit in the middle of the main window's screen.
    static platform::Point CentreOnMainScreen(platform::Size size);
    // Display switches, stored inverted as the preferences "HideGDShadows", "HideGDSizes" and
    // "HideWarnings" (missing: shown). The two gallery switches are read once per run; setting
    // the sizes fires "Toggle Visible Sizes", setting the warnings fires event 17, each on every
    // set.
    bool ShowGDShadows();
    void SetShowGDShadows(bool show);
    bool ShowGDSizes();
    void SetShowGDSizes(bool show);
    bool ShowWarnings() const;
    void SetShowWarnings(bool show);

    // "Orvix Vuzedido Startup: " + version + environment suffix ("-Dev", "-Test", "-Pro").
    static std::string StartupLine();

    // The event bus of the run, made before every other service and kept to the end.
    ::EventManager& EventManager() { return *mEventManager; }
    // Keeps the print-lab catalogue in step with the online service.
    ::DataSyncManager& DataSyncManager() { return *mDataSyncManager; }
    const std::shared_ptr<OrderUploadService>& OrderService() const { return mOrderService; }
    const std::shared_ptr<QueueProcessingThread>& BackgroundQueueProcessor() const {
        return mBackgroundQueueProcessor;
    }
    const std::shared_ptr<Random>& Randomizer() const { return mRandomizer; }
    const std::shared_ptr<DashboardWindow>& OrvixDashboard() const { return mOrvixDashboard; }

    // The preferences of the run, made with their defaults by the constructor; "EditorPath" fills
    // EditAppPath at the open event and ChooseEditor changes it.
    const Preferences& UserPrefs() const { return mUserPrefs; }
    void SetUserPrefs(Preferences prefs) { mUserPrefs = std::move(prefs); }
    // Set once an unhandled exception has started the crash report, never reset: the shutdown
    // then saves nothing and background work on the interface stops.
    bool Crashed() const { return mCrashed; }
    void MarkCrashed() { mCrashed = true; }
    // Set by the update check before it quits to install; the main window then builds nothing.
    bool QuitBecauseUpdate() const { return mQuitBecauseUpdate; }
    void SetQuitBecauseUpdate(bool quit) { mQuitBecauseUpdate = quit; }
    // Set when a document was opened by the desktop: the dashboard stays closed.
    bool SuppressDashboard() const { return mSuppressDashboard; }
    void SetSuppressDashboard(bool suppress) { mSuppressDashboard = suppress; }
    // The File menu's recent projects, made when the main window opens.
    const std::shared_ptr<RecentFilesMenu>& RecentFiles() const { return mRecentFiles; }
    void SetRecentFiles(std::shared_ptr<RecentFilesMenu> menu) { mRecentFiles = std::move(menu); }
    // The File menu's sub-projects of the open project, made when the first project opens.
    const std::shared_ptr<OpenSubProjectsMenu>& SubProjectsMenu() const { return mSubProjectsMenu; }
    void SetSubProjectsMenu(std::shared_ptr<OpenSubProjectsMenu> menu) { mSubProjectsMenu = std::move(menu); }
    // The copy of a former application database whose user data return into the new one that
    // the database manager makes next; it takes (and clears) the value.
    static const std::optional<platform::FolderItem>& RestoreUserDataOnLoad() {
        return sRestoreUserDataOnLoad;
    }
    static void SetRestoreUserDataOnLoad(std::optional<platform::FolderItem> copy) {
        sRestoreUserDataOnLoad = std::move(copy);
    }

    // The main menu: the captions of its menus and items, the bar and its binding. Each menu's
    // commands are an object of their own (app/commands/), made with the application and bound
    // here under their item names. Main thread only.
    inline static constexpr const char* kFileMenu = "File";
    inline static constexpr const char* kFileOpen = "Open";
    inline static constexpr const char* kFileNewProject = "New Project";
    inline static constexpr const char* kFileNewSubProject = "New Subproject";
    inline static constexpr const char* kFileNewAlbumBuilder = "Vevez Uruduve";
    inline static constexpr const char* kFileNewImageBrander = "Image Brander";
    inline static constexpr const char* kFileNewBlogCollage = "Blog Collage";
    inline static constexpr const char* kFileNewGalleryZudodadu = "Zivurad Adaverov";
    inline static constexpr const char* kFileSaveProject = "Save";
    inline static constexpr const char* kFileQuit = "&Quit";
    inline static constexpr const char* kFileOpenRecentProject = "Open Recent";
    inline static constexpr const char* kFileOpenSubProject = "Open Subproject";
    inline static constexpr const char* kEditMenu = "Edit";
    inline static constexpr const char* kEditUndo = "Undo";
    inline static constexpr const char* kEditRedo = "Redo";
    inline static constexpr const char* kEditImageExternally = "Edit Image Externally";
    inline static constexpr const char* kEditChooseEditor = "Choose External Editor";
    inline static constexpr const char* kEditDuplicateSpread = "Duplicate Spread";
    inline static constexpr const char* kEditDuplicateDropZone = "Duplicate Drop Zone";
    inline static constexpr const char* kEditDeleteImage = "Delete Image";
    inline static constexpr const char* kEditAlbumSize = "Album Size Settings";
    inline static constexpr const char* kEditExportUserData = "Export User Data";
    inline static constexpr const char* kEditImportUserData = "Import User Data";
    inline static constexpr const char* kImages = "Images";
    inline static constexpr const char* kImagesAddImagesToProject = "Add Images To Current Project";
    inline static constexpr const char* kImagesAddAndUpdateImages = "Add && Update Images";
    inline static constexpr const char* kImagesReSyncImages = "Re-Sync Images";
    inline static constexpr const char* kImagesRebuildProxyImages = "Rebuild Project Images";
    inline static constexpr const char* kImagesReadMetaData = "Read Ratings And Keywords From Files";
    inline static constexpr const char* kImagesWriteMetaData = "Write Ratings And Keywords To Files";
    inline static constexpr const char* kImagesExportImagesInAlbum = "Export Images In Use";
    inline static constexpr const char* kImagesExportListOfImagesInAlbum = "Export List Of Images In Use";
    inline static constexpr const char* kImagesDeleteUnusedImages = "Delete Unused Images";
    inline static constexpr const char* kImagesCopyListForLightroom = "Copy List For Lightroom";
    inline static constexpr const char* kImagesFindImages = "Find Images";
    inline static constexpr const char* kImagesNewProjectFromImages = "New Project From Images";
    inline static constexpr const char* kViewMenu = "View";
    inline static constexpr const char* kViewFileNames = "Toggle File Names";
    inline static constexpr const char* kViewWarnings = "Toggle Warnings";
    inline static constexpr const char* kViewGuides = "Toggle Guides";
    inline static constexpr const char* kViewSizes = "Toggle Visible Sizes";
    inline static constexpr const char* kViewShowDashboard = "Show Dashboard";
    inline static constexpr const char* kMyOrders = "My Orders";
    inline static constexpr const char* kOrvixDirectOrderAlbumMenu = "Order Current Album";
    inline static constexpr const char* kOrvixDirectOrderGalleryMenu = "Order Current Gallery";
    inline static constexpr const char* kOrvixDirectCheckOrdersMenu = "Check Orders";
    inline static constexpr const char* kMyOrdersUploadManager = "Upload Manager";
    inline static constexpr const char* kMyOrdersClientInvoice = "Client Invoice Form";
    inline static constexpr const char* kMyOrdersProductPricing = "Product Pricing";
    inline static constexpr const char* kMyOrdersHelp = "My Orders Help";
    inline static constexpr const char* kHelpMenu = "Help";
    inline static constexpr const char* kHelpTutorials = "Tutorials";
    inline static constexpr const char* kHelpAbout = "About";
    inline static constexpr const char* kHelpContactSupport = "Contact Support";
    inline static constexpr const char* kHelpCheckForUpdates = "Check for Updates";
    inline static constexpr const char* kHelpUpdatePrintSizeLibrary = "Update Print Size Library";
    inline static constexpr const char* kHelpLogOut = "Log Out";

    // The bar of the run; start-up sets it (MainMenuBar::Instance) and then binds it.
    const std::shared_ptr<platform::MenuBar>& MenuBar() const { return mMenuBar; }
    void SetMenuBar(std::shared_ptr<platform::MenuBar> bar) { mMenuBar = std::move(bar); }
    // Registers every command handler of the menus' command objects with the menu bar under its
    // item name; nothing else, and nothing without a bar.
    void AddMenuHandlers();
    // Raised by the menu bar before its menus are shown or an item is acted on: enables and
    // shows the items whose state follows the project, the sub-project and the album designer.
    void Event_EnableMenuItems();

    // Starts watching the order folders the first time, closes the upload manager opened before
    // and shows a new one centred on the main window's screen.
    void ShowOrvixDirectUploader();
    // Empty until the upload manager is first opened; then kept for the run.
    const std::shared_ptr<::OrderWatch>& OrderWatcher() const { return mOrderWatcher; }
    // The upload manager opened last, until the next opening replaces it.
    const std::shared_ptr<OrvixDirectUploadWindow>& DirectUploadsWindow() const {
        return mDirectUploadsWindow;
    }

private:
    // Releases the single-instance lock; a lock not held is logged and ignored.
    void ReleaseAppInstanceMutex();

    // Declared first: the bus exists before anything else the application object makes.
    std::unique_ptr<::EventManager> mEventManager;
    Preferences mUserPrefs;
    bool mCrashed = false;
    bool mQuitBecauseUpdate = false;
    bool mSuppressDashboard = false;
    std::shared_ptr<RecentFilesMenu> mRecentFiles;
    std::shared_ptr<OpenSubProjectsMenu> mSubProjectsMenu;
    inline static std::optional<platform::FolderItem> sRestoreUserDataOnLoad;
    std::shared_ptr<Random> mRandomizer;
    std::unique_ptr<::DataSyncManager> mDataSyncManager;
    std::shared_ptr<OrderUploadService> mOrderService;
    std::shared_ptr<QueueProcessingThread> mBackgroundQueueProcessor;
    std::unique_ptr<platform::InstanceLock> mSingleAppInstanceMutex;
    std::shared_ptr<DashboardWindow> mOrvixDashboard;
    std::shared_ptr<ImageViewHostWindow::ImageViewHostWindow> mImageBrowser;
    std::unique_ptr<LightroomCopyList> mCopyList;
    std::optional<bool> mShowGDShadows;
    std::optional<bool> mShowGDSizes;
    platform::Timer mLogFlushTimer;
    std::shared_ptr<platform::MenuBar> mMenuBar;
    std::shared_ptr<MainMenuCommands> mMenuCommands;
    std::shared_ptr<::OrderWatch> mOrderWatcher;
    std::shared_ptr<OrvixDirectUploadWindow> mDirectUploadsWindow;
};
