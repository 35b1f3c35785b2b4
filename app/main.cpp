// The program's way in and out. Start-up runs in this order, each step on what the one before
// left: the allocator's bound for blocks on pages of their own, the event loop, the file types,
// the application object (constructed, then registered), its menu handlers, its open event, the
// main window; then the event loop runs until the program quits, and the close event releases
// what the run held.
#include "app/App.h"
#include "app/Version.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/FileTypes.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/Memory.h"
#include "platform/db/SqlConnectionPool.h"

#include <exception>
#include <memory>

int main(int argc, char** argv) {
    platform::KeepLargeBlocksOnPagesOfTheirOwn();
    platform::Application application(argc, argv, App::kAppName, AppVersion::kLongVersion);
    FileTypes::Init();
    // An exception in the constructor comes before registration: no crash report can be made
    // then, and the run ends with the exception. The program's one pool of database connections
    // and derived keys, which its storage engine is made with.
    App app(std::make_shared<platform::SqlConnectionPool>());
    app.Register();
    // Logging out asks the program to end (SIGTERM), from whichever window is in front: it shuts
    // down as when its main window is closed, the open project saved.
    // The work going on ends first, at the item in hand (an import with what it has stored handed
    // to the project that is then saved), and the next start tells how far it came.
    platform::Application::SetTerminationHandler([] { QuitDuringWork::StopAndQuit(); });
    // Ctrl+Q, File > Quit or a close box while the program is at work, in whatever window.
    QuitDuringWork quitDuringWork([] {
        if (const auto main = MainFrame::Current())
            main->Close();
    });
    int exitCode = 0;
    try {
        app.SetMenuBar(MainMenuBar::Instance());
        app.AddMenuHandlers();
        app.Event_Open();
        // A second running copy (or a failed start) has asked to quit: no main window.
        if (!platform::Application::QuitRequested())
            MainFrame::Instance();
        exitCode = application.Run();
    } catch (...) {
        // The crash report has told the user; the program ends without entering the loop.
        platform::ReportUnhandledException(std::current_exception());
        exitCode = 1;
    }
    // Ratings and keywords still being written into their files stop at the file in hand; what
    // is left is told at the next start.
    ProjectManager::Instance().ImageRecords().StopMetaDataTasks();
    app.Event_Close();
    MainFrame::ReleaseInstance();
    // The thumbnail workers stop before the application object goes.
    platform::RunEndingStops();
    return exitCode;
}
