#include "app/WizardServices.h"

#include "album/model/Album.h"
#include "album/wizard/AlbumWizard.h"
#include "app/OrderingServices.h"
#include "app/ProgramCatalogueSync.h"
#include "app/dashboard/InputWindow.h"
#include "app/finder/ImageFinderWizardFactory.h"
#include "gallery/data/GalleryData.h"
#include "gallery/wizard/GalleryWizard.h"
#include "images/finder/ImageFinderData.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/WizardBase.h"
#include "online/orders/ProjectItemOrders.h"
#include "online/service/RestConnector.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"

MainTopBar::Services MainTopBarServices() {
    MainTopBar::Services services;
    services.OpenAlbumWizard = [](FlatUIObject& host, const std::shared_ptr<ProjectItem>& album, bool direct,
                                  MainTopBar::AlbumWizardFinished finished) {
        const auto wizard =
            std::make_shared<AlbumWizard>(ProjectManager::Instance(), std::dynamic_pointer_cast<Album>(album),
                                          direct, ProgramCatalogueSync());
        wizard->AlbumWizardFinished().Add(
            [finished = std::move(finished)](AlbumWizard&, const MainTopBar::AlbumWizardResult& result) {
                if (finished)
                    finished(result);
            });
        host.AddChild(wizard);
    };
    services.ApplyAlbumWizard = [](ProjectItem& item, const MainTopBar::AlbumWizardResult& result) {
        if (auto* album = dynamic_cast<Album*>(&item))
            album->UpdateAlbumFromWizard(result.PageSize, result.CoverSize, result.CoverPath, result.Name);
    };
    services.OpenGalleryWizard = [](FlatUIObject& host, const std::shared_ptr<ProjectItem>& gallery,
                                    bool direct, MainTopBar::GalleryWizardFinished finished) {
        GD::GalleryWizard::Wizard::Show(
            ProjectManager::Instance(), host, std::dynamic_pointer_cast<GD::Data::GalleryData>(gallery),
            direct,
            [finished = std::move(finished)](const auto& made) {
                if (finished)
                    finished(made);
            },
            ProgramCatalogueSync());
    };
    services.OpenImageFinder = [](FlatUIObject& host, bool newProject) {
        host.AddChild(ImageFinderWizardFactory::CreateWizard(
            std::make_shared<ImageFinderData>(ProjectManager::Instance()), newProject));
    };
    // Names of new sub-projects are asked over the main window; a cancel asks nothing more.
    services.AskName = [](const std::string& prompt) { return InputWindow::Ask(prompt); };
    services.OpenAlbumOrderWizard = &OpenAlbumOrderWizard;
    services.HasDirectLab = [](GlobalDefs::EnumSubProjects kind) {
        auto& settings = SettingsManager::Instance();
        return kind == GlobalDefs::EnumSubProjects::Gallery ? !settings.GetCanvasPrintCompanies(true).empty()
                                                            : !settings.GetAlbumCompanies(true).empty();
    };
    services.IsOnline = [] { return RestConnector::IsOnline(); };
    services.GetOrderState = [](const std::string& projectItemId) {
        auto& files = ProjectManager::Instance().Storage().Records.Access();
        const auto db = files.ProjectDb();
        // Without the project's database the links cannot be read, so nothing is known of them.
        return db ? ProjectItemOrders::GetOrderState(files, db, projectItemId)
                  : ProjectItemOrderState::Unknown;
    };
    AddGalleryOrderServices(services);
    return services;
}
