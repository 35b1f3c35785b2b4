#include "app/App.h"

#include "album/model/AlbumModelRegistration.h"
#include "app/ImageServices.h"
#include "app/ProjectImageServices.h"
#include "app/Version.h"
#include "core/config/AppConfig.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/settings/SettingsHooks.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"
#include "platform/SpecialFolders.h"
#include "platform/db/SqlConnection.h"

namespace {
App* gInstance = nullptr;
} // namespace

App::App() {
    AppConfig::SetEnvironment(AppConfig::kProduction);
    AppConfig::SetInternalBuild(false);
    AppConfig::SetUserIdSource(&AccountIdentity::UserID);
    gInstance = this;
    DatabaseManager::SetRestoreUserDataSource([] {
        auto file = std::move(RestoreUserDataOnLoad);
        RestoreUserDataOnLoad.reset();
        return file;
    });
    platform::SetUnhandledExceptionHandler(
        [this](std::exception_ptr error) { Event_UnhandledException(error); });
    // Stored pages and project records must know their classes before the first project loads.
    RegisterProjectModel();
    RegisterAlbumModel();
    RegisterProjectImageServices();
    DropZone::SetCaptionPainter(&ImageHelper::OverlayCaption);
    RegisterImageServices(*this);

    mLogFlushTimer.SetAction([] { AppLog::Flush(); });
    mLogFlushTimer.SetPeriod(kLogFlushPeriod);
    mLogFlushTimer.SetMode(platform::Timer::Mode::Multiple);
}

App::~App() {
    UnregisterProjectImageServices();
    AppLog::Flush();
    UnregisterImageServices();
    platform::SetUnhandledExceptionHandler(nullptr);
    DatabaseManager::SetRestoreUserDataSource(nullptr);
    AppConfig::SetUserIdSource(nullptr);
    gInstance = nullptr;
}

void App::ClearAppDb() {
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
    if (!copy || !FileCopy::CopyThroughTemporary(database->NativePath(), copy->NativePath(), error)) {
        AppLog::Error("App", "Could not copy the application database before clearing it: " + error);
        return;
    }
    platform::CloseDatabaseConnections(database->NativePath());
    platform::FolderItem deleted = *database;
    if (!deleted.Delete()) {
        AppLog::Error("App",
                      "Could not delete the application database: " + Extensions::ErrorMessage(deleted));
        return;
    }
    AppLog::Info("App", "Cleared Application Database");
    RestoreUserDataOnLoad = *copy;
}

App* App::Instance() {
    return gInstance;
}

void App::ChooseEditor() {
    const auto chosen = platform::Dialogs().ChooseFile("Choose preferred image editor", "/usr/bin");
    if (!chosen || chosen->empty())
        return;
    UserPrefs.EditAppPath = *chosen;
    SettingsHooks::SetPreference("EditorPath", *chosen);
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
    if (AppLog::DebugSwitch())
        AppLog::ShowDebugWindow();
    AppLog::Purge();
    // A developer's local environment logs no start-up line.
    if (AppConfig::Environment() != AppConfig::kLocal || AppLog::DebugSwitch())
        AppLog::Info(this, StartupLine());
    DatabaseManager::Instance();
    // The pages, frames and image records of a project find what they ask for (images, print
    // and canvas sizes, background patterns) through the project manager from the start.
    ProjectManager::Instance();
    // The account identity reads its preferences through the settings manager and its cache.
    AccountIdentity::SetPreferenceReader([](const std::string& key) -> std::optional<std::string> {
        const Variant value = SettingsManager::Instance().GetPreference(key);
        if (value.IsNil())
            return std::nullopt;
        return value.ToText();
    });
    UserPrefs.EditAppPath = SettingsHooks::GetPreference("EditorPath");
    StartImageWatcher();
    // The catalogue is brought up to date only when the service answers at once.
    if (RestConnector::IsOnline())
        mDataSyncManager->StartSync();
}

void App::Event_UnhandledException(std::exception_ptr error) {
    Crashed = true;
    std::string message = "Unhandled exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message += ": " + std::string(e.what());
    } catch (...) {
        message += " of unknown type";
    }
    AppLog::Error(this, message);
    AppLog::Flush();
    platform::Application::Quit(1);
}
