#pragma once
// The application object: created once at start-up, it owns the program-wide services for the
// whole run.
#include "core/events/EventManager.h"
#include "core/types/Preferences.h"
#include "online/service/DataSyncManager.h"
#include "platform/FolderItem.h"
#include "platform/Timer.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

class App {
public:
    inline static constexpr const char* kAppName = "Orvix Vuzedido";
    // The log is written out this often, so a run that ends abruptly loses little of it.
    inline static constexpr int kLogFlushPeriod = 5000;

    // Fixes the environment to production and creates the program-wide services.
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The running application object, or nullptr while there is none.
    static App* Instance();

    // Start-up once the event loop exists: purges an over-long log, logs the start-up line and
    // opens (creating or migrating) the application database.
    void Event_Open();
    // Logs an exception that reached the event loop, writes the log out and ends the run.
    void Event_UnhandledException(std::exception_ptr error);

    // Keeps a copy of the application database as "Backup_<name>_Manual.osa", deletes the
    // database so that the next start makes it anew, and names the copy in
    // RestoreUserDataOnLoad so the user's own data return into the new one. Does nothing when
    // there is no database.
    static void ClearAppDb();

    // Asks for the photographer's image editor (an open dialog in the system's programs folder);
    // a chosen program becomes UserPrefs.EditAppPath and the preference "EditorPath". Cancelling
    // changes nothing.
    void ChooseEditor();

    // "Orvix Vuzedido Startup: " + version + environment suffix ("-Dev", "-Test", "-Pro").
    static std::string StartupLine();

    // The event bus of the run, made before every other service and kept to the end.
    ::EventManager& EventManager() { return *mEventManager; }

private:
    // Declared first: the bus exists before anything else the application object makes.
    std::unique_ptr<::EventManager> mEventManager = std::make_unique<::EventManager>();

public:
    Preferences UserPrefs;
    // Set once an unhandled exception has started the crash report; work on the interface stops.
    bool Crashed = false;
    // The copy of a former application database whose user data return into the new one that
    // the database manager makes next; it takes (and clears) the value.
    inline static std::optional<platform::FolderItem> RestoreUserDataOnLoad;

    // Keeps the print-lab catalogue in step with the online service.
    ::DataSyncManager& DataSyncManager() { return *mDataSyncManager; }

private:
    std::unique_ptr<::DataSyncManager> mDataSyncManager =
        std::make_unique<::DataSyncManager>(mEventManager.get());
    platform::Timer mLogFlushTimer;
};
