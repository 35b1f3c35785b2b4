#include "app/App.h"
#include "app/MainFrame.h"
#include "app/Version.h"
#include "persistence/databases/FileTypes.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    platform::Application application(argc, argv, App::kAppName, AppVersion::kLongVersion);
    FileTypes::Init();
    App app;
    app.Event_Open();
    MainFrame frame;
    frame.OnClosed = [] { platform::Application::Quit(0); };
    frame.Show();
    return application.Run();
}
