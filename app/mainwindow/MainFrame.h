#pragma once
// The program's one document window, in which every module runs. Its only control is an OpenGL
// surface filling the window, on which the root of the flat interface tree renders (where the
// desktop cannot show OpenGL, the root's host paints the tree in software); the tree holds
// one module view per module number (of which the module manager shows exactly one at a time),
// the main top bar over them and, while popups show, the popup layer over everything.
//
// Instance() makes the window on first use: the base construction lays the window out, creates
// the surface and settles the end-user agreement (a refusal quits); the construction then
// maximises and hides the window, runs the start-up update check, builds the tree with all module
// views, isolates the project home and shows the window, unless an update is being installed.
// The first activation (or pointer move) opens the dashboard 250 ms later; closing the window
// saves the open project and ends the run. Main thread only.
#include "app/ImageFileCheck.h"
#include "app/mainwindow/IMainWindow.h"
#include "app/mainwindow/MainMenuEntries.h"
#include "model/project/DecodedThumbnails.h"
#include "model/project/ProjectKinds.h"
#include "model/project/WritesWaiting.h"
#include "modules/framework/ModuleServices.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "ui/popups/PopupHost.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class EventObject;
class FlatGLSurface;
class MainTopBar;
class ModuleView;
class OrvixPopup;
namespace FlatUIRoot {
class FlatUIRoot;
}

class MainFrame : public std::enable_shared_from_this<MainFrame>, public MainMenuEntries, public IMainWindow {
public:
    inline static constexpr const char* kTitle = "Orvix Vuzedido";
    // After the project's name while changes wait for its file.
    inline static constexpr const char* kNotSaved = " (not saved)";
    inline static constexpr const char* kEveryChangeSaved = ::kEveryChangeSaved;
    inline static constexpr double kWritesNoticeSeconds = 8;
    // How long after a switch of module or sub-project (or the end of an import) the views shown
    // have had to draw themselves, before what only the views left behind drew is let go.
    inline static constexpr int kLeftViewsMilliseconds = 2000;
    // How long a project just opened waits at most for the window's first frame of it before the
    // thumbnails' reading and the check of its files start anyway (a window hidden or minimised
    // presents none).
    inline static constexpr int kFirstFrameWaitMilliseconds = 1000;
    inline static constexpr const char* kShutDown = "Orvix Vuzedido has shut down";
    inline static constexpr const char* kAbortingStartup = "Aborting startup due to update";
    static constexpr platform::Size kDesignSize{1200, 600};
    static constexpr platform::Colour kBackColor = 0xCCCCCC;
    // The dashboard opens this long after the first activation.
    static constexpr int kDashboardDelay = 250;

    // The open main window, else a new one (built and shown unless an update is being installed).
    // The window keeps itself while it is open; every later call returns the same window.
    static std::shared_ptr<MainFrame> Instance();
    // The open main window, or nullptr; never makes one.
    static std::shared_ptr<MainFrame> Current();
    // Lets go of the main window at the end of the run, before the event loop's objects go.
    static void ReleaseInstance();
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // The window's OpenGL surface, on which the flat interface renders; nothing where the
    // desktop cannot show one (the root's host then paints the interface in software).
    const std::shared_ptr<FlatGLSurface>& GLSurface() const { return mGLSurface; }
    // The check of the open project's files, made with the interface tree.
    const ImageFileCheck* FileCheck() const { return mImageFileCheck.get(); }
    // The root of the interface tree, the top bar and the module views by module number: nothing
    // when the construction stopped for an update.
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    const std::shared_ptr<MainTopBar>& MainNavBar() const { return mMainNavBar; }
    const std::map<GlobalDefs::EnumModuleView, std::shared_ptr<ModuleView>>& ModuleViews() const {
        return mModuleViews;
    }
    // The view of that module; nothing for a module without a view (2, 5, any other number).
    std::shared_ptr<ModuleView> GetModuleView(GlobalDefs::EnumModuleView module) const;

    // Another module or sub-project shown, an import ended or a window of views closed (the
    // image browser's): once the views shown have drawn themselves, the decoded thumbnails that
    // only the views left behind (or the import) drew or made are let go (DecodedThumbnails) and
    // the memory they and the views hidden freed goes back to the system, so a day through every
    // module, or a shoot of thousands scrolled through, does not pile up pictures.
    void ViewsSwitched() override;

    // --- Popups -------------------------------------------------------------------------------

    // The popup layer while popups show.
    std::shared_ptr<OrvixPopupLayer> PopupLayer() const { return mPopups.PopupLayer(); }
    // Shows the popup over the whole interface: in the open layer in place of its panel, or in a
    // new layer laid over the top bar and the views. Nothing before the tree is built.
    void AddPopup(const std::shared_ptr<OrvixPopup>& popup);
    // Closes the popup layer of the main window with its panel; nothing without one.
    static void ClosePopupLayer();

    // --- Window events ------------------------------------------------------------------------

    // The first activation (or reported pointer move) starts the dashboard timer, unless the
    // program was asked to open a document before; later ones start nothing.
    void HandleActivation();
    // Switches the timer off and shows the dashboard modally.
    void HandleDasboardTimerTick(platform::Timer& timer);
    bool Initialized() const { return mInitialized; }
    // The dashboard timer once the first activation started it.
    const std::unique_ptr<platform::Timer>& DashboardTImer() const { return mDashboardTImer; }

    void Show();
    // The program's end by the main window: the open project saved (or asked about) while the
    // window still shows it, then the window closed.
    void Close() override;
    bool IsVisible() const { return mWindow.IsVisible(); }
    std::string Title() const { return mWindow.Title(); }
    platform::Rect Bounds() const override { return mWindow.Bounds(); }
    platform::Size ContentSize() const { return mWindow.ContentSize(); }
    bool IsWindow(const platform::OpenWindow& window) override { return window.Is(mWindow); }
    // The window itself, as the parent of the program's modal dialogs.
    platform::Window& Window() override { return mWindow; }

    // The index of the screen that shows the window, of `screens` given in index order: the last
    // one whose left edge lies left of the window's horizontal centre and whose right edge lies
    // right of it, both strictly; 0 when none does.
    static int WhereAmI(const std::vector<platform::Rect>& screens, const platform::Rect& window);
    int WhereAmI() const override;

    // The bar the window shows: the application's, as start-up bound it; nothing without one.
    std::shared_ptr<platform::MenuBar> OwnMenuBar() const override { return mMenuBar; }

private:
    // The base construction: Layout, CreateControls, then the window's open event.
    MainFrame();
    // Maximises and hides the window, runs the update check and, unless it stops the start-up,
    // builds the interface tree and shows the window.
    void Constructor();
    // The menu bar and the design properties.
    void Layout();
    // The OpenGL surface over the whole window, where the desktop can show one.
    void CreateControls();
    // Settles the end-user agreement (a refusal quits) and creates the File menu's recent-projects
    // and sub-projects submenus.
    void Event_Open();
    // Also looks for the open project's photographs again: their files may have gone while
    // another program was in front.
    void Event_Activate();
    void Event_MouseMove(platform::Point) { HandleActivation(); }
    // Saves the open project unless the run crashed, or asks about what its file cannot take.
    // It runs before the window's controls learn of its closing, which empties them: a question
    // asked after would stand over a black window.
    void CloseTheProject();
    // Closes the project where nothing closed it before (CloseTheProject), logs the shutdown and
    // ends the run.
    void Event_Close();
    // Creates the view, adds it to the root and files it under its module number.
    void AddModuleView(const std::shared_ptr<ModuleView>& view);
    // What the module's view needs of the application: the copy list, the module's export panel,
    // sharing and the window's top bar (made before the views).
    ModuleServices ServicesFor(GlobalDefs::EnumModuleView module) const;
    // The title names the open project ("Wedding - Orvix Vuzedido"), or only the program while
    // none is open or the open one is closing.
    void OnProjectLoaded(const std::shared_ptr<EventObject>& e);
    void OnProjectUnloading(const std::shared_ptr<EventObject>& e);
    // The bus's news of a switch of views: ViewsSwitched.
    void OnViewsSwitched(const std::shared_ptr<EventObject>& e);
    void LetGoOfWhatTheLeftViewsDrew();
    // What a project just opened needs only after the window has shown it (the reading of every
    // thumbnail, the check of its files) waits for the window's first frame of it, so that its
    // threads do not take the cores from that frame; without an OpenGL surface it starts at once.
    void AwaitFirstFrame();
    void FirstFrameShown();
    // The one way a check of the open project's files is asked for; while its first frame is
    // awaited the check holds it until that frame is shown.
    void CheckImageFiles();
    // While changes wait for their file (PendingWrites) the title says the project is not saved;
    // a notice tells when they start waiting, and why, and when they are all saved.
    void OnWritesWaitingChanged();
    void ShowTitle();

    platform::Window mWindow;
    std::shared_ptr<FlatGLSurface> mGLSurface;
    std::unique_ptr<platform::Timer> mDashboardTImer;
    // One shot, kLeftViewsMilliseconds after the last switch of views.
    std::unique_ptr<platform::Timer> mLeftViewsTimer;
    // One shot, kFirstFrameWaitMilliseconds after a project opened, while its first frame is awaited.
    std::unique_ptr<platform::Timer> mFirstFrameTimer;
    bool mAwaitingFirstFrame = false;
    DecodedThumbnails::Mark mSwitchMark = 0;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    bool mInitialized = false;
    std::shared_ptr<MainTopBar> mMainNavBar;
    std::map<GlobalDefs::EnumModuleView, std::shared_ptr<ModuleView>> mModuleViews;
    PopupHost mPopups;
    std::shared_ptr<platform::MenuBar> mMenuBar;
    std::unique_ptr<ImageFileCheck> mImageFileCheck;
    // The name of the project the title shows; empty while none is open.
    std::string mTitledProject;
    bool mWritesWaiting = false;
    // Set once the window's close has begun: a second request meanwhile (Ctrl+Q pressed again
    // under the project's question) waits for the first.
    bool mClosing = false;
};
