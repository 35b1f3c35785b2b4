#include "app/App.h"
#include "app/commands/ProjectDocuments.h"
#include "online/update/SimpleUpdater.h"

#include "album/model/AlbumModelRegistration.h"
#include "app/AppParts.h"
#include "app/CrashReport.h"
#include "app/ImportRun.h"
#include "app/StorageWiring.h"
#include "app/Version.h"
#include "app/WindowHelpers.h"
#include "app/dashboard/LightroomCopyList.h"
#include "app/mainwindow/FileCheckWindow.h"
#include "app/mainwindow/IMainWindow.h"
#include "brander/model/Brander.h"
#include "canvas/controls/CanvasTextControl.h"
#include "canvas/controls/DropZoneControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/preview/SpinnerProgress.h"
#include "collage/model/CollageModelRegistration.h"
#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/events/EventId.h"
#include "core/events/EventObject.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/log/DebugWindow.h"
#include "core/math/Random.h"
#include "core/types/TextCompare.h"
#include "export/run/ExportRun.h"
#include "gallery/data/GalleryModelRegistration.h"
#include "images/browser/ImageViewHostWindow.h"
#include "images/finder/FileCopyTask.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "imaging/helpers/XMPData.h"
#include "looks/drawing/BranderLookServices.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PlacedFrame.h"
#include "model/project/ImageTasks.h"
#include "model/project/KeptProjects.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/WritesWaiting.h"
#include "online/orders/OrderDataService.h"
#include "online/orders/OrderWatch.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "ordering/orders/OrvixDirectUploadWindow.h"
#include "ordering/update/DownloadWindow.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/databases/FileTypes.h"
#include "persistence/settings/SettingsHooks.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"
#include "platform/SpecialFolders.h"
#include "platform/db/SqlConnectionPool.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/TouchUI.h"

#include <string_view>

// The Edit menu fires its image commands under the texts the image-frame editor listens for.
static_assert(std::string_view(App::kEditDeleteImage) == EventIds::kEditDeleteImage);
static_assert(std::string_view(App::kEditImageExternally) == EventIds::kEditImageExternally);

namespace {
App* gInstance = nullptr;

} // namespace

App::App(std::shared_ptr<platform::SqlConnectionPool> connections) {
    const auto storage = MakeStorageEngine(std::move(connections));
    AppConfig::SetEnvironment(AppConfig::kProduction);
    AppConfig::SetInternalBuild(false);
    // Read from the keyboard itself: a key pressed before the program started has left no event.
    if (platform::OptionKeyDown() && platform::Dialogs().Ask(kClearAppDbWarning, {}, {"OK", "Cancel"}) == 0)
        ClearAppDb(*storage.Connections);
    mEventManager = std::make_unique<::EventManager>();
    mRandomizer = std::make_shared<Random>();
    Random::SetShared(mRandomizer);
    mUserPrefs = Preferences{};
    // The database side reads and writes its preferences through the program's settings.
    SettingsHooks::Register(SettingsManager::Instance());
    mDataSyncManager = std::make_unique<::DataSyncManager>(SettingsManager::Instance(), mEventManager.get());
    mOrderService =
        std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(), std::make_shared<OrderDataService>());
    mBackgroundQueueProcessor = std::make_shared<QueueProcessingThread>(mOrderService);
    mBackgroundQueueProcessor->Start();

    AppConfig::SetUserIdSource(&AccountIdentity::UserID);
    TouchUI::SetMultiplierSource([this] { return mUserPrefs.TouchUIMultiplier; });
    // A file dropped on a window counts by the program's type of its name.
    FlatUIRoot::FlatUIRoot::SetFileTypeNamer(&FileTypes::TypeNameOf);
    DatabaseManager::SetRestoreUserDataSource([] {
        auto file = std::move(sRestoreUserDataOnLoad);
        sRestoreUserDataOnLoad.reset();
        return file;
    });
    // Stored pages and project records must know their classes before the first project loads.
    RegisterProjectModel();
    RegisterAlbumModel(ProjectManager::Instance());
    RegisterCollageModel(ProjectManager::Instance());
    RegisterBranderModel(ProjectManager::Instance());
    BranderLookServices::Register();
    RegisterGalleryModel(ProjectManager::Instance(),
                         [] { return SettingsManager::Instance().GetGalleryWallTemplates(); });
    const auto& parts = TheAppParts();
    parts.RegisterServices(*this);
    PlacedZone::SetCaptionPainter(&ImageHelper::OverlayCaption);
    PlacedFrame::SetWarningIcon(AssetLibrary::WarningIcon());
    // Selecting a text item, a drop zone or an image frame on a design canvas puts its editor
    // over it.
    RegisterCanvasTextControl();
    DropZoneControl::RegisterMaker();
    ImageFrameControl::RegisterMaker();

    mMenuCommands = parts.MakeMenuCommands(*this, ProjectManager::Instance());

    mLogFlushTimer.SetAction([] { AppLog::Flush(); });
    mLogFlushTimer.SetPeriod(kLogFlushPeriod);
    mLogFlushTimer.SetMode(platform::Timer::Mode::Multiple);
}

App::~App() {
    const auto& parts = TheAppParts();
    parts.CloseDashboard(mOrvixDashboard);
    AppLog::Flush();
    if (gInstance == this) {
        platform::SetUnhandledExceptionHandler(nullptr);
        SimpleUpdater::SetApplication(nullptr);
        gInstance = nullptr;
    }
    DatabaseManager::SetRestoreUserDataSource(nullptr);
    AppConfig::SetUserIdSource(nullptr);
    TouchUI::SetMultiplierSource(nullptr);
    parts.UnregisterServices();
    SettingsHooks::Register(nullptr, nullptr, nullptr);
    if (mBackgroundQueueProcessor)
        mBackgroundQueueProcessor->Stop();
    Random::SetShared(nullptr);
}

App* App::Instance() {
    return gInstance;
}

namespace {

// What the update check needs of the running program.
class UpdaterApplication final : public SimpleUpdater::IApplication {
public:
    std::string CurrentVersion() const override { return AppVersion::kLongVersion; }
    bool QuitBecauseUpdate() const override {
        const App* app = App::Instance();
        return app && app->QuitBecauseUpdate();
    }
    void SetQuitBecauseUpdate(bool quit) override {
        if (App* app = App::Instance())
            app->SetQuitBecauseUpdate(quit);
    }
    void Quit() override { platform::Application::Quit(0); }
    platform::Size MainWindowSize() const override {
        if (const auto main = TheAppParts().OpenMainWindow()) {
            const auto bounds = main->Bounds();
            return {bounds.Width, bounds.Height};
        }
        return {};
    }
    std::shared_ptr<SimpleUpdater::IInstallerDownload> MakeDownloadWindow(const std::string& url) override {
        return DownloadWindow::DownloadWindow::Create(url);
    }
};

} // namespace

void App::Register() {
    gInstance = this;
    platform::SetUnhandledExceptionHandler(
        [this](std::exception_ptr error) { Event_UnhandledException(error); });
    SimpleUpdater::SetApplication(std::make_shared<UpdaterApplication>());
}

void App::ClearAppDb(platform::SqlConnectionPool& connections) {
    constexpr const char* kDataPath = "OrvixSoftware/OrvixZudodadu/Data";
    const auto base = platform::SpecialFolders::ApplicationData();
    if (!Extensions::ChildPathExists(base, kDataPath))
        return;
    const platform::FolderItem folder(base->NativePath() / kDataPath);
    const auto database = folder.Child(AppConfig::AppDatabaseName());
    if (!database || !database->Exists())
        return;
    const auto copy = folder.Child(DatabaseManager::BackupFileName(database->Name(), "_Manual"));
    std::string error;
    // The database goes only once its copy is complete: the copy is all that holds the user's data.
    if (!copy || !FileCopy::CopyThroughTemporary(database->NativePath(), copy->NativePath(), error,
                                                 platform::FileAccess::OwnerOnly)) {
        AppLog::Error("App", "Could not copy the application database before clearing it: " + error);
        return;
    }
    connections.CloseDatabaseConnections(database->NativePath());
    platform::FolderItem deleted = *database;
    if (!deleted.Delete()) {
        AppLog::Error("App",
                      "Could not delete the application database: " + Extensions::ErrorMessage(deleted));
        return;
    }
    AppLog::Info("App", "Cleared Application Database");
    sRestoreUserDataOnLoad = *copy;
}

std::string App::StartupLine() {
    std::string suffix;
    switch (AppConfig::Environment()) {
    case AppConfig::kDevelopment:
        suffix = "-Dev";
        break;
    case AppConfig::kTest:
        suffix = "-Test";
        break;
    case AppConfig::kProduction:
        suffix = "-Pro";
        break;
    default:
        break;
    }
    return std::string("Orvix Vuzedido Startup: ") +
           (AppLog::DebugSwitch() ? "Debug" : AppVersion::kLongVersion + suffix);
}

void App::Event_Open() {
    mSingleAppInstanceMutex = std::make_unique<platform::InstanceLock>(kInstanceLockName);
    if (!mSingleAppInstanceMutex->TryEnter()) {
        platform::Dialogs().ShowMessage(kAppAlreadyRunning);
        // Nothing more of the start-up runs: the running copy keeps its database and log.
        platform::Application::Quit(0);
        return;
    }
    if (AppLog::DebugSwitch())
        AppLog::ShowDebugWindow();
    AppLog::Purge();
    // A developer's local environment logs no start-up line.
    if (AppConfig::Environment() != AppConfig::kLocal || AppLog::DebugSwitch())
        AppLog::Info(this, StartupLine());
    // Before the first request: an installation pointed at a staging server may name its authority.
    RestConnector::TrustInstallationAuthority();
    TheAppParts().StartImageWatcher();
    if (const auto unreadable = DatabaseManager::UnreadableSeedForFirstStart()) {
        AppLog::Error(this, "Cannot read " + *unreadable + ": the application database cannot be made");
        platform::Dialogs().ShowMessage(
            Extensions::ReplaceFirst(kUnreadableProgramFiles, "{0}", *unreadable));
        platform::Application::Quit(1);
        return;
    }
    DatabaseManager::Instance();
    AppLog::Debug(DatabaseManager::Instance().IsInitialized() ? "Databases Active and Healthy"
                                                              : "Databases Are Not Initialized");
    // Before anything reads or writes a photograph: a rating write the last run was cut short in.
    ImageHelper::XMPData::RecoverInterruptedWrites();
    // The pages, frames and image records of a project find what they ask for (images, print
    // and canvas sizes, background patterns) through the project manager from the start.
    ProjectManager::Instance();
    TellWhatWasLeftUndone();
    TheAppParts().RegisterNewProjectDialog(ProjectManager::Instance());
    // Every project made or opened goes to the top of the recent list, the File menu's and the
    // dashboard's.
    ConnectFileMenuToProjects();
    OfferKeptProjects();
    // The account identity reads and writes its preferences through the settings manager and its
    // cache: without the writer a sign-in could not keep the account.
    AccountIdentity::SetPreferenceReader([](const std::string& key) -> std::optional<std::string> {
        const Variant value = SettingsManager::Instance().GetPreference(key);
        if (value.IsNil())
            return std::nullopt;
        return value.ToText();
    });
    AccountIdentity::SetPreferenceWriter([](const std::string& key, const std::string& value) {
        SettingsManager::Instance().SetPreference(key, Variant(value));
    });
    mUserPrefs.EditAppPath = SettingsHooks::GetPreference("EditorPath");
    // The catalogue is brought up to date only when the service answers its health check.
    if (RestConnector::IsOnline())
        mDataSyncManager->StartSync();
    AppLog::Info(this, "App Started");
}

void App::TellWhatWasLeftUndone() {
    auto left = ProjectManager::Instance().Work().ReadLeftUndone();
    const auto lines = LeftUndoneLines(left.Notes());
    if (lines.empty())
        return;
    std::string told;
    for (const auto& line : lines)
        told += (told.empty() ? "" : "\n\n") + line;
    AppLog::Info(this, "Left undone when the program last ended: " + told);
    // Only the photographer's OK clears the notes: a notice the program's end took away unread
    // (logging out, Ctrl+Q while it showed) is told again at the next start, as is one a kill left
    // on screen.
    if (platform::Dialogs().ShowNotice(RunningWork::kLeftUndoneHeadline, told))
        left.Told();
    else
        AppLog::Info(this, "The notice of work left undone was not read: it is told again at the next start");
}

void App::OfferKeptProjects() {
    using Extensions::ReplaceFirst;
    auto& projects = ProjectManager::Instance();
    for (const auto& kept : KeptProjects::List()) {
        const auto message = ReplaceFirst(ReplaceFirst(kKeptProject, "{0}", kept.Name), "{1}",
                                          kept.From.empty() ? kept.File.Name() : kept.From);
        AppLog::Info(this, message);
        const int answer =
            platform::Dialogs().Ask(message, kKeptProjectAdvice, {kSaveElsewhere, kNotNow, kDiscard});
        // A start ended under the question offers it again at the next.
        if (platform::Application::QuitRequested() || platform::Application::EndRequested())
            return;
        if (answer == 2) {
            if (platform::Dialogs().Ask(ReplaceFirst(kDiscardKeptProject, "{0}", kept.Name),
                                        kDiscardKeptProjectAdvice, {kCancel, kDiscard}) == 1) {
                KeptProjects::Forget(kept);
                AppLog::Info(this, "The kept project " + kept.Name + " is thrown away");
            }
            continue;
        }
        if (answer != 0)
            continue;
        const auto saved = projects.SaveKeptProjectElsewhere(kept);
        if (!saved)
            continue;
        KeptProjects::Forget(kept);
        // Opened in the main window, which the start makes next: no dashboard over it.
        mSuppressDashboard = true;
        platform::Timer::CallLater(0, [file = *saved] {
            if (App* app = App::Instance())
                app->Event_OpenDocument(file);
        });
    }
}

std::vector<std::string> App::LeftUndoneLines(const std::vector<RunningWork::Note>& notes) {
    std::vector<std::string> lines;
    for (const auto& note : notes) {
        std::string line;
        if (note.Kind == ImportWindow::ImportRun::kRecordKind)
            line = ImportWindow::ImportRun::LeftUndoneLine(note);
        else if (note.Kind == ExportRun::kRecordKind)
            line = ExportRun::LeftUndoneLine(note);
        else if (note.Kind == MetaDataWriteTask::kRecordKind)
            line = MetaDataWriteTask::LeftUndoneLine(note);
        else if (note.Kind == FileCheckWindow::kRecordKind)
            line = FileCheckWindow::LeftUndoneLine(note);
        else if (note.Kind == FileCopyTask::kRecordKind)
            line = FileCopyTask::LeftUndoneLine(note);
        else
            line = RunningWork::LeftUndoneLine(note);
        // Which project, and which design of it: the photographer may have several open in turn.
        if (const auto where = RunningWork::WhereLine(note); !where.empty())
            line = where + "\n" + line;
        lines.push_back(std::move(line));
    }
    return lines;
}

void App::ConnectFileMenuToProjects() {
    auto& shell = ProjectManager::Instance().Shell();
    // Every way of opening a project asks through the same dialog: the dashboard's Open Project
    // as much as File > Open.
    if (!shell.ChooseProjectFile)
        shell.ChooseProjectFile = &ChooseProjectDocument;
    shell.AddRecentFile = [this](const platform::FolderItem& file) {
        TheAppParts().AddRecentFile(mRecentFiles, file);
    };
    // A save blocks the main thread: the open main window shows the spinner over the project's
    // preview until the save is done. Without a main window the save goes on without one.
    shell.ShowProgress = [](const std::string& text) -> std::function<void()> {
        const auto frame = TheAppParts().OpenMainWindow();
        if (!frame)
            return nullptr;
        auto panel = SpinnerProgress::SpinnerProgress::Create(
            frame->Window(), text, ProjectManager::Instance().CurrentProjectPreview());
        return [panel]() mutable { panel.reset(); };
    };
    // A project file read through whole before it opens says so, and how far it has come.
    shell.WaitForWholeFileCheck = [](const std::string& fileName, const std::function<double()>& progress,
                                     const std::function<bool()>& done) {
        FileCheckWindow::WaitForCheck(ProjectManager::Instance().Work(), fileName, progress, done);
    };
    shell.RefreshSubProjectsMenu = [this] { TheAppParts().RefreshSubProjectsMenu(mSubProjectsMenu); };
}

void App::Event_OpenDocument(const platform::FolderItem& item) {
    mSuppressDashboard = true;
    // Whatever the desktop hands over would otherwise be opened as a project database.
    if (!IsProjectDocument(item)) {
        AppLog::Info(this, "Not opened, not a project file: " + item.Name());
        platform::Dialogs().ShowMessage(kNotAProjectDocument);
        return;
    }
    CloseExtraneousWindows();
    ProjectManager::Instance().Open(item, false);
}

void App::Event_Close() {
    ReleaseAppInstanceMutex();
}

void App::ReleaseAppInstanceMutex() {
    if (!mSingleAppInstanceMutex)
        return;
    try {
        mSingleAppInstanceMutex->Leave();
    } catch (const platform::IllegalLockingException&) {
        AppLog::Info(this, "IllegalLockingException caught and ignored");
    }
}

bool App::CloseMainWindow() {
    const auto main = TheAppParts().OpenMainWindow();
    if (!main)
        return false;
    main->Close();
    return true;
}

void App::CloseExtraneousWindows() {
    const auto main = TheAppParts().OpenMainWindow();
    const auto debug = AppLog::CurrentDebugWindow();
    // The list is taken once: closing a window shifts the windows after it to lower places, so
    // walking the live list by index would pass over every other window.
    for (const auto& window : platform::OpenWindows()) {
        if (main && main->IsWindow(window))
            continue;
        if (debug && window.Is(debug->Output()))
            continue;
        window.Close();
    }
}

void App::ChooseEditor() {
    const auto chosen = platform::Dialogs().ChooseFile(kChooseEditor, "/usr/bin");
    if (!chosen || chosen->empty())
        return;
    mUserPrefs.EditAppPath = *chosen;
    SettingsHooks::SetPreference("EditorPath", *chosen);
}

void App::ShowDashboard(bool modal) {
    const auto& parts = TheAppParts();
    parts.CloseDashboard(mOrvixDashboard);
    const auto main = parts.OpenMainWindow();
    if (!main)
        return;
    parts.ShowDashboard(mOrvixDashboard, main->Bounds(), modal);
}

void App::ShowCopyList(const std::vector<std::shared_ptr<Image>>& images) {
    if (mCopyList)
        mCopyList->Close();
    mCopyList = std::make_unique<LightroomCopyList>(images);
    mCopyList->Show();
}

void App::ShowImageBrowser(const std::vector<std::shared_ptr<Image>>& images,
                           const std::shared_ptr<Image>& start) {
    const auto& parts = TheAppParts();
    const auto mainWindow = parts.MainWindow();
    if (!mainWindow)
        return;
    if (!mImageBrowser) {
        ImagesHostPanel::Services services;
        // A double-clicked thumbnail of the browser's own film strips opens it again on their
        // images, as one of the main window's wells does.
        services.Wells.OpenImageBrowser = [this](const std::vector<std::shared_ptr<Image>>& shown,
                                                 const std::shared_ptr<Image>& first) {
            ShowImageBrowser(shown, first);
        };
        services.Wells.ImportDroppedFiles = parts.ImportDroppedFiles;
        services.Wells.ImageCommands = parts.ImageCommands();
        services.Metadata = parts.MetadataFileActions();
        services.LaunchSlideshow = [this](FlatUIObject&) { TheAppParts().LaunchSlideshowOptions(*this); };
        mImageBrowser = ImageViewHostWindow::ImageViewHostWindow::Create(
            ProjectManager::Instance(), images, start, 0, mainWindow->Bounds(), std::move(services));
        // The next opening makes a new window, which opens on the view used last. The main window
        // takes the keyboard back, so its shortcuts (Save, Quit) answer again, and what only the
        // browser drew (the thumbnails of a shoot scrolled through) is let go of as at a switch
        // of views.
        mImageBrowser->Closed = [this](ImageViewHostWindow::ImageViewHostWindow& closed) {
            if (mImageBrowser.get() == &closed)
                mImageBrowser.reset();
            if (const auto main = TheAppParts().MainWindow()) {
                main->Window().Activate();
                main->ViewsSwitched();
            }
        };
    }
    mImageBrowser->Show();
}

// The first opening starts the watch of the order folders, which is what uploads the orders; it
// goes on for the rest of the run, whatever becomes of the window.
void App::ShowOrvixDirectUploader() {
    if (!OrderService())
        return;
    if (!mOrderWatcher) {
        mOrderWatcher = std::make_shared<OrderWatch>(OrderService());
        mOrderWatcher->StartWatching();
    }
    if (mDirectUploadsWindow)
        mDirectUploadsWindow->Close();
    mDirectUploadsWindow =
        OrvixDirectUploadWindow::Create(OrderService(), TheAppParts().UploadReviewServices());
    mDirectUploadsWindow->MoveTo(CentreOnMainScreen(mDirectUploadsWindow->Size()));
    mDirectUploadsWindow->Show();
}

int App::WhereAmI() {
    const auto main = TheAppParts().OpenMainWindow();
    if (!main)
        return 0;
    return main->WhereAmI();
}

platform::Point App::CentreOnMainScreen(platform::Size size) {
    const auto screens = platform::ScreenBounds();
    const auto index = static_cast<std::size_t>(WhereAmI());
    if (index >= screens.size())
        return {};
    return WindowHelpers::CentredIn(screens[index], size);
}

namespace {

// A gallery switch is read from its preference once per run and then held.
bool CachedShowSwitch(std::optional<bool>& cache, const char* hideKey) {
    if (!cache)
        cache = !SettingsManager::Instance().GetBooleanPreference(hideKey, false);
    return *cache;
}

void StoreShowSwitch(std::optional<bool>& cache, const char* hideKey, bool show) {
    cache = show;
    SettingsManager::Instance().SetPreference(hideKey, Variant(!show));
}

} // namespace

bool App::ShowGDShadows() {
    return CachedShowSwitch(mShowGDShadows, "HideGDShadows");
}

void App::SetShowGDShadows(bool show) {
    StoreShowSwitch(mShowGDShadows, "HideGDShadows", show);
}

bool App::ShowGDSizes() {
    return CachedShowSwitch(mShowGDSizes, "HideGDSizes");
}

void App::SetShowGDSizes(bool show) {
    StoreShowSwitch(mShowGDSizes, "HideGDSizes", show);
    mEventManager->FireEvent(std::make_shared<EventObject>(std::string(EventIds::kViewSizes)));
}

bool App::ShowWarnings() const {
    return !SettingsManager::Instance().GetBooleanPreference("HideWarnings", false);
}

void App::SetShowWarnings(bool show) {
    SettingsManager::Instance().SetPreference("HideWarnings", Variant(!show));
    mEventManager->FireEvent(std::make_shared<EventObject>(EventIds::kWarningsToggled));
}

bool App::Event_UnhandledException(std::exception_ptr error) {
    if (mCrashed) {
        // Whatever went wrong while reporting, the next start of the program must not be refused.
        ReleaseAppInstanceMutex();
        return false;
    }
    MarkCrashed();
    const auto facts = CrashReport::Describe(error);
    std::string report = CrashReport::Report(facts, CrashReport::TimeOfDay());
    // The lines of this run are written out first, so the tail shows what led to the crash.
    AppLog::Flush();
    const auto lines = CrashReport::ReadLogLines();
    const std::string tail = CrashReport::LogTail(lines);
    std::string message = kUnhandledErrorText;
    const std::string support = InstallationSettings::Value(kSupportSiteSetting);
    if (support.empty())
        // An installation whose settings name no support site: the sentence ends at the menu.
        message.replace(message.find(" or at:"), std::string::npos, ".");
    else
        message.replace(message.find("$SUPPORTURL"), std::string("$SUPPORTURL").size(), support);
    try {
        if (RestConnector::SubmitErrorLog(AccountIdentity::UserID(),
                                          std::string("OD ") + AppVersion::kShortVersion, facts.TypeName,
                                          CrashReport::WithoutSecrets(report + tail)))
            message += std::string("\n\n") + kErrorHasBeenLogged;
    } catch (const std::runtime_error&) {
        report += "(Exception thrown while sending user log)";
    }
    AppLog::Error(this, CrashReport::WithoutSecrets(report));
    AppLog::Flush();
    platform::Dialogs().ShowMessage(message);
    platform::Application::Quit(1);
    return true;
}
