// The table of the parts the application object and the main window take (AppParts), filled with
// the parts' own functions. Nothing includes this file: it is the one place that knows them all.
#include "app/AppParts.h"

#include "app/ExportPanelServices.h"
#include "app/GalleryServices.h"
#include "app/ImageServices.h"
#include "app/OrderingServices.h"
#include "app/ProjectImageServices.h"
#include "app/ShowAndShareServices.h"
#include "app/WindowHelpers.h"
#include "app/WizardServices.h"
#include "app/chrome/OpenSubProjectsMenu.h"
#include "app/chrome/RecentFilesMenu.h"
#include "app/commands/MainMenuCommands.h"
#include "app/dashboard/DashboardWindow.h"
#include "app/dashboard/NewProjectDialog.h"
#include "app/mainwindow/MainFrame.h"
#include "images/browser/ImagesHostPanel.h"
#include "ordering/orders/OrderReviewHost.h"

namespace {

// The services of the modules, in the order they are registered; each one's undoing, if any.
struct Service {
    void (*Register)(App& app);
    void (*Unregister)();
};
const Service kServices[] = {
    {[](App&) { RegisterGalleryOrderServices(); }, nullptr},
    {[](App&) { RegisterGalleryServices(); }, &UnregisterGalleryServices},
    {[](App&) { RegisterProjectImageServices(); }, &UnregisterProjectImageServices},
    {&RegisterImageServices, &UnregisterImageServices},
    {&RegisterShowAndShareServices, &UnregisterShowAndShareServices},
};

void RegisterServices(App& app) {
    for (const auto& service : kServices)
        service.Register(app);
}

void UnregisterServices() {
    for (auto service = std::rbegin(kServices); service != std::rend(kServices); ++service)
        if (service->Unregister)
            service->Unregister();
}

void AddRecentFile(std::shared_ptr<RecentFilesMenu>& menu, const platform::FolderItem& file) {
    if (!menu)
        menu = std::make_shared<RecentFilesMenu>();
    menu->AddFile(file);
}

void RefreshSubProjectsMenu(std::shared_ptr<OpenSubProjectsMenu>& menu) {
    if (!menu)
        menu = std::make_shared<OpenSubProjectsMenu>();
    menu->Refresh();
}

void CloseDashboard(std::shared_ptr<DashboardWindow>& kept) {
    if (!kept)
        return;
    kept->Close();
    kept.reset();
}

void ShowDashboard(std::shared_ptr<DashboardWindow>& kept, const platform::Rect& over, bool modal) {
    kept = std::make_shared<DashboardWindow>();
    kept->MoveTo(WindowHelpers::CentredIn(over, kept->Size()));
    kept->Show(modal);
}

} // namespace

const AppParts& TheAppParts() {
    static const AppParts parts{
        .RegisterServices = &RegisterServices,
        .UnregisterServices = &UnregisterServices,
        .StartImageWatcher = &StartImageWatcher,
        .RegisterNewProjectDialog = &NewProjectDialog::Register,
        .MakeMenuCommands =
            [](App& app, ProjectManager& projects) {
                return std::make_shared<MainMenuCommands>(app, projects);
            },
        .AddRecentFile = &AddRecentFile,
        .RefreshSubProjectsMenu = &RefreshSubProjectsMenu,
        .CloseDashboard = &CloseDashboard,
        .ShowDashboard = &ShowDashboard,
        .OpenMainWindow = []() -> std::shared_ptr<IMainWindow> { return MainFrame::Current(); },
        .MainWindow = []() -> std::shared_ptr<IMainWindow> { return MainFrame::Instance(); },
        .ImportDroppedFiles = &ImportDroppedFiles,
        .ImageCommands = &ImageCommands,
        .MetadataFileActions = &MetadataFileActions,
        .LaunchSlideshowOptions = &LaunchSlideshowOptions,
        .UploadReviewServices = &UploadReviewServices,
        .ExportPanelMakerFor = &ExportPanelMakerFor,
        .ShareOnFacebook = &ShareOnFacebook,
        .MakeGalleryViewServices = &MakeGalleryViewServices,
        .MainTopBarServices = &MainTopBarServices,
    };
    return parts;
}
