#include "app/mainwindow/MainFrame.h"

#include "album/designer/AlbumZudodaduView.h"
#include "app/App.h"
#include "app/AppParts.h"
#include "app/EULAWindow.h"
#include "app/chrome/OpenSubProjectsMenu.h"
#include "app/chrome/RecentFilesMenu.h"
#include "app/dashboard/GetStartedView.h"
#include "app/mainwindow/ProjectHomeView.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "brander/view/ImageBranderView.h"
#include "collage/view/BlogCollageView.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "gallery/ui/MainView.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "model/project/WritesWaiting.h"
#include "modules/framework/MainTopBar.h"
#include "modules/framework/ModuleView.h"
#include "online/update/SimpleUpdater.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/Memory.h"
#include "platform/SurfaceControl.h"
#include "platform/db/SqlConnectionPool.h"
#include "platform/gl/GLSurface.h"
#include "ui/assets/ShippedFiles.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/popups/OrvixPopupLayer.h"

#include <utility>

namespace {
std::shared_ptr<MainFrame> gOpen;
} // namespace

std::shared_ptr<MainFrame> MainFrame::Instance() {
    if (gOpen)
        return gOpen;
    std::shared_ptr<MainFrame> frame(new MainFrame);
    // Known before the views are built: they find the top bar through the window.
    gOpen = frame;
    frame->Constructor();
    return frame;
}

std::shared_ptr<MainFrame> MainFrame::Current() {
    return gOpen;
}

void MainFrame::ReleaseInstance() {
    if (gOpen)
        ModuleManager::Instance().SetModuleViewLookup(nullptr);
    gOpen.reset();
}

MainFrame::MainFrame() {
    Layout();
    CreateControls();
    Event_Open();
}

MainFrame::~MainFrame() {
    mWindow.OnClosed = nullptr;
    mWindow.OnActivated = nullptr;
}

void MainFrame::Layout() {
    // The one menu bar of the run, as start-up bound it. Its Debug menu never shows.
    if (const App* app = App::Instance(); app && app->MenuBar()) {
        mMenuBar = app->MenuBar();
        if (const auto debug = DebugMenu())
            debug->SetVisible(false);
        // The shown bar follows its items at a refresh.
        mMenuBar->Refresh();
        mMenuBar->AttachTo(mWindow);
    }
    mWindow.SetTitle(kTitle);
    mWindow.Resize(kDesignSize.Width, kDesignSize.Height);
    mWindow.SetMinimumSize(kDesignSize.Width, kDesignSize.Height);
    mWindow.SetBackColor(kBackColor);
    mWindow.OnClosed = [this] { Event_Close(); };
    // The close box while the program is at work asks first (QuitDuringWork), once the desktop's
    // request has been handled; the window stays meanwhile.
    mWindow.OnCloseRequested = [this] {
        if (!QuitDuringWork::Current() || !QuitDuringWork::AtWork()) {
            mClosing = true;
            CloseTheProject();
            return true;
        }
        platform::PostToMainThread([] {
            if (auto* quit = QuitDuringWork::Current())
                quit->Asked();
        });
        return false;
    };
    mWindow.OnActivated = [this] { Event_Activate(); };
    mWindow.WatchMouseMoves([this](platform::Point at) { Event_MouseMove(at); });
}

void MainFrame::CreateControls() {
    // Where the desktop cannot show OpenGL in a window, the root's host paints the tree itself;
    // a surface made there anyway brought the run down once the event loop reached it.
    if (!platform::GLSurface::CanBeMade())
        return;
    mGLSurface = std::make_shared<FlatGLSurface>();
    // The interface starts under the menu bar, which it would otherwise cover.
    const int top = mMenuBar ? mMenuBar->AttachedHeight() : 0;
    mGLSurface->Control().EmbedWithin(mWindow, 0, top, kDesignSize.Width, kDesignSize.Height - top);
    mGLSurface->Control().FollowWindow();
    // A control made on its own stays hidden when embedded; this one shows with the window.
    mGLSurface->Control().SetVisible(true);
    mGLSurface->Control().OnPresented = [this] { FirstFrameShown(); };
}

void MainFrame::Event_Open() {
    if (!SettingsManager::Instance().GetBooleanPreference(EULAWindow::kAcceptedPreference, false)) {
        EULAWindow agreement(AssetLibrary::EulaHtml(),
                             AssetLibrary::UnreadableShippedFile(AssetLibrary::kEulaHtmlFile));
        const auto size = mWindow.ContentSize();
        agreement.Move(static_cast<int>(size.Width / 2.0 - EULAWindow::kSize.Width / 2.0),
                       static_cast<int>(size.Height / 2.0 - EULAWindow::kSize.Height / 2.0));
        agreement.ShowModalWithin(mWindow);
        if (agreement.Asked() && !agreement.EulaAccepted())
            platform::Application::Quit(0);
    }
    if (App* app = App::Instance()) {
        if (!app->RecentFiles())
            app->SetRecentFiles(std::make_shared<RecentFilesMenu>());
        if (!app->SubProjectsMenu())
            app->SetSubProjectsMenu(std::make_shared<OpenSubProjectsMenu>());
    }
}

void MainFrame::Constructor() {
    mWindow.Maximize();
    mWindow.SetVisible(false);
    const App* app = App::Instance();
    // A refused agreement quits as well: nothing is built for a run that is ending.
    if ((app && app->QuitBecauseUpdate()) || platform::Application::QuitRequested())
        return;
    if (app && SimpleUpdater::CheckForUpdates(false)) {
        AppLog::Info(this, kAbortingStartup);
        return;
    }
    if (auto* bus = EventManager::Current()) {
        bus->AddEventListener(EventListener::ForMethod(EventIds::kProjectLoaded, shared_from_this(),
                                                       &MainFrame::OnProjectLoaded),
                              false);
        bus->AddEventListener(EventListener::ForMethod(EventIds::kProjectUnloading, shared_from_this(),
                                                       &MainFrame::OnProjectUnloading),
                              false);
        for (const auto id :
             {EventIds::kModuleIsolate, EventIds::kSubProjectLoaded, EventIds::kImageImportComplete})
            bus->AddEventListener(
                EventListener::ForMethod(id, shared_from_this(), &MainFrame::OnViewsSwitched), false);
    }
    mLeftViewsTimer = std::make_unique<platform::Timer>();
    mLeftViewsTimer->SetPeriod(kLeftViewsMilliseconds);
    mLeftViewsTimer->SetAction([this] { LetGoOfWhatTheLeftViewsDrew(); });
    mFirstFrameTimer = std::make_unique<platform::Timer>();
    mFirstFrameTimer->SetPeriod(kFirstFrameWaitMilliseconds);
    mFirstFrameTimer->SetAction([this] { FirstFrameShown(); });
    PersistenceManager::Instance().Kept().SetListener([weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->OnWritesWaitingChanged();
    });
    mImageFileCheck = std::make_unique<ImageFileCheck>(
        [] {
            auto& projects = ProjectManager::Instance();
            return projects.CurrentProject() ? projects.Images() : ImageFileCheck::ImageList();
        },
        [this](const std::string& notice) {
            if (mFlatUI && mFlatUI->FlatUI())
                mFlatUI->FlatUI()->FireNotification(notice, ImageFileCheck::kNoticeSeconds);
        });
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    if (mGLSurface)
        mGLSurface->SetFlatUI(mFlatUI);
    const auto size = mWindow.ContentSize();
    auto& projects = ProjectManager::Instance();
    const ProjectSession session(projects, SettingsManager::Instance(), ImageGroupManager::Instance());
    mMainNavBar =
        std::make_shared<MainTopBar>(projects, session.Settings(), TheAppParts().MainTopBarServices());
    MainTopBar::SetInstance(mMainNavBar);
    mMainNavBar->SetWidth(size.Width);
    using GlobalDefs::EnumModuleView;
    AddModuleView(std::make_shared<ProjectHomeView>(session, ServicesFor(EnumModuleView::ProjectHome)));
    AddModuleView(std::make_shared<AlbumZudodaduView>(session, ServicesFor(EnumModuleView::AlbumZudodadu)));
    AddModuleView(std::make_shared<BlogCollageView>(session, ServicesFor(EnumModuleView::BlogCollage)));
    AddModuleView(std::make_shared<ImageBranderView>(session, ServicesFor(EnumModuleView::ImageBrander)));
    AddModuleView(std::make_shared<GD::UI::MainView>(session, ServicesFor(EnumModuleView::GalleryZudodadu),
                                                     TheAppParts().MakeGalleryViewServices()));
    AddModuleView(std::make_shared<GetStartedView>(session, ServicesFor(EnumModuleView::GetStarted)));
    mFlatUI->AddChild(mMainNavBar);
    ModuleManager::Instance().SetModuleViewLookup(
        [weak = weak_from_this()](EnumModuleView module) -> std::shared_ptr<IModuleView> {
            const auto self = weak.lock();
            return self ? self->GetModuleView(module) : nullptr;
        });
    ModuleManager::Instance().IsolateModule(EnumModuleView::ProjectHome);
    // Embedded after the surface, so the host lies over it and takes the pointer and the keys
    // while the surface (if any) shows what the tree paints.
    const int top = mMenuBar ? mMenuBar->AttachedHeight() : 0;
    mFlatUI->Host().EmbedWithin(mWindow, {0, top, size.Width, size.Height - top});
    Show();
}

void MainFrame::OnProjectLoaded(const std::shared_ptr<EventObject>& e) {
    const auto loaded = std::dynamic_pointer_cast<ProjectLoadedEvent>(e);
    const auto project = loaded ? loaded->Project : nullptr;
    // The title names the file that is open: a copy of a project's file keeps the name stored in
    // it, which would name the original.
    mTitledProject = !project                 ? std::string()
                     : project->ProjectDbFile ? project->ProjectDbFile->NativePath().stem().string()
                                              : project->Name;
    ShowTitle();
    AwaitFirstFrame();
}

void MainFrame::AwaitFirstFrame() {
    mAwaitingFirstFrame = true;
    // The open's check is due at once; it and any other asked for before the frame (the window
    // coming to the front as it shows the project) start as one once the frame is shown.
    if (mImageFileCheck) {
        mImageFileCheck->Hold();
        CheckImageFiles();
    }
    if (mGLSurface && mFirstFrameTimer && mWindow.IsVisible()) {
        ProjectManager::Instance().Thumbnails().Hold();
        mFirstFrameTimer->SetMode(platform::Timer::Mode::Single);
        return;
    }
    FirstFrameShown();
}

void MainFrame::FirstFrameShown() {
    if (!std::exchange(mAwaitingFirstFrame, false))
        return;
    if (mFirstFrameTimer)
        mFirstFrameTimer->SetMode(platform::Timer::Mode::Off);
    ProjectManager::Instance().Thumbnails().Release();
    if (mImageFileCheck)
        mImageFileCheck->Release();
}

void MainFrame::CheckImageFiles() {
    if (mImageFileCheck && ProjectManager::Instance().CurrentProject())
        mImageFileCheck->Check();
}

void MainFrame::ShowTitle() {
    mWindow.SetTitle(mTitledProject.empty()
                         ? kTitle
                         : mTitledProject + (mWritesWaiting ? kNotSaved : "") + " - " + kTitle);
}

void MainFrame::OnWritesWaitingChanged() {
    const auto problems = PersistenceManager::Instance().Kept().Problems();
    const bool waiting = !problems.empty();
    const bool started = waiting && !mWritesWaiting;
    const bool ended = !waiting && mWritesWaiting;
    mWritesWaiting = waiting;
    ShowTitle();
    if (!mFlatUI || !mFlatUI->FlatUI() || (!started && !ended))
        return;
    mFlatUI->FlatUI()->FireNotification(
        started ? WritesWaiting::Message(problems.front()) : kEveryChangeSaved, kWritesNoticeSeconds);
}

void MainFrame::OnViewsSwitched(const std::shared_ptr<EventObject>&) {
    ViewsSwitched();
}

void MainFrame::ViewsSwitched() {
    mSwitchMark = DecodedThumbnails::Shared().MarkNow();
    if (mLeftViewsTimer)
        mLeftViewsTimer->SetMode(platform::Timer::Mode::Single);
}

void MainFrame::LetGoOfWhatTheLeftViewsDrew() {
    // And what the switch's saves of the views left behind read into this thread's connections.
    ProjectManager::Instance().Storage().Connections->ReleaseConnectionCachesOfThisThread();
    DecodedThumbnails::Shared().LetGoOfUnusedSince(mSwitchMark);
    // The views left behind let go of what they drew as they were hidden (a planner's rooms).
    platform::ReturnFreedMemory();
}

void MainFrame::OnProjectUnloading(const std::shared_ptr<EventObject>&) {
    mTitledProject.clear();
    mWindow.SetTitle(kTitle);
    // A check due for the project leaving is dropped before its hold goes; the next project's
    // open awaits a frame of its own.
    if (mImageFileCheck)
        mImageFileCheck->Stop();
    if (std::exchange(mAwaitingFirstFrame, false)) {
        mFirstFrameTimer->SetMode(platform::Timer::Mode::Off);
        ProjectManager::Instance().Thumbnails().Release();
        if (mImageFileCheck)
            mImageFileCheck->Release();
    }
}

void MainFrame::Event_Activate() {
    HandleActivation();
    if (mFlatUI)
        mFlatUI->WindowActivated();
    CheckImageFiles();
}

ModuleServices MainFrame::ServicesFor(GlobalDefs::EnumModuleView module) const {
    ModuleServices services;
    services.MainBar = mMainNavBar;
    services.OpenCopyList = [](const std::vector<std::shared_ptr<Image>>& images) {
        if (auto* app = App::Instance())
            app->ShowCopyList(images);
    };
    const auto& parts = TheAppParts();
    services.MakeExportPanel = parts.ExportPanelMakerFor(module);
    services.Share = parts.ShareOnFacebook;
    services.OpenImageBrowser = [](const std::vector<std::shared_ptr<Image>>& images,
                                   const std::shared_ptr<Image>& start) {
        if (auto* app = App::Instance())
            app->ShowImageBrowser(images, start);
    };
    services.ImportDroppedFiles = parts.ImportDroppedFiles;
    services.ImageCommands = parts.ImageCommands();
    return services;
}

void MainFrame::AddModuleView(const std::shared_ptr<ModuleView>& view) {
    mFlatUI->AddChild(view);
    mModuleViews[view->ModuleType()] = view;
}

std::shared_ptr<ModuleView> MainFrame::GetModuleView(GlobalDefs::EnumModuleView module) const {
    const auto found = mModuleViews.find(module);
    return found == mModuleViews.end() ? nullptr : found->second;
}

// --- Popups -----------------------------------------------------------------------------------

void MainFrame::AddPopup(const std::shared_ptr<OrvixPopup>& popup) {
    if (mFlatUI)
        mPopups.AddPopup(*mFlatUI, popup);
}

void MainFrame::ClosePopupLayer() {
    if (const auto main = Current())
        main->mPopups.ClosePopupLayer();
}

// --- Window events ----------------------------------------------------------------------------

void MainFrame::HandleActivation() {
    const App* app = App::Instance();
    if (!mInitialized && !(app && app->SuppressDashboard())) {
        mDashboardTImer = std::make_unique<platform::Timer>();
        mDashboardTImer->SetAction([this] { HandleDasboardTimerTick(*mDashboardTImer); });
        mDashboardTImer->SetPeriod(kDashboardDelay);
        mDashboardTImer->SetMode(platform::Timer::Mode::Single);
    }
    mInitialized = true;
}

void MainFrame::HandleDasboardTimerTick(platform::Timer& timer) {
    timer.SetMode(platform::Timer::Mode::Off);
    if (App* app = App::Instance())
        app->ShowDashboard(true);
}

void MainFrame::Show() {
    mWindow.ShowMaximized();
}

void MainFrame::Close() {
    if (std::exchange(mClosing, true))
        return;
    CloseTheProject();
    mWindow.Close();
}

void MainFrame::CloseTheProject() {
    const App* app = App::Instance();
    // Saved (or asked about) and let go of: the next open need not read the whole file again.
    if (!app || !app->Crashed())
        ProjectManager::Instance().CloseProject();
}

void MainFrame::Event_Close() {
    // The window goes once this handler has returned; until then it keeps itself.
    const auto self = gOpen;
    ReleaseInstance();
    CloseTheProject();
    AppLog::Info(this, kShutDown);
    platform::Application::Quit(0);
}

int MainFrame::WhereAmI(const std::vector<platform::Rect>& screens, const platform::Rect& window) {
    const double centre = window.Left + window.Width / 2.0;
    int found = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].Left < centre && centre < screens[i].Right())
            found = static_cast<int>(i);
    return found;
}

int MainFrame::WhereAmI() const {
    return WhereAmI(platform::ScreenBounds(), mWindow.Bounds());
}
