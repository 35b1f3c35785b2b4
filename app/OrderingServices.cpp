#include "app/OrderingServices.h"

#include "album/model/Album.h"
#include "app/App.h"
#include "app/ProgramCatalogueSync.h"
#include "app/ShowAndShareServices.h"
#include "app/WindowHelpers.h"
#include "app/mainwindow/MainFrame.h"
#include "core/types/GlobalDefs.h"
#include "gallery/data/GalleryData.h"
#include "gallery/pricing/EditProductPricingPanel.h"
#include "gallery/pricing/PricingDialogs.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "online/service/DataSyncManager.h"
#include "online/service/RestConnector.h"
#include "online/service/SystemConfig.h"
#include "ordering/albumorder/ABExportWizard.h"
#include "ordering/galleryorder/GDExportWizard.h"
#include "ordering/galleryorder/GDExportWizardFactory.h"
#include "ordering/orders/OrderDataTemplate.h"
#include "ordering/review/OrderReviewInformationPanel.h"
#include "ordering/review/OrderReviewWindow.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "ui/dialogs/FlatUIDialogWindow.h"

#include <thread>

namespace {

// Windows opened over the main window take its place on the desktop; without one, the
// primary screen's.
platform::Rect MainWindowArea() {
    if (const auto main = MainFrame::Current())
        return main->Bounds();
    const auto at = App::CentreOnMainScreen({1200, 800});
    return {at.X, at.Y, 1200, 800};
}

void ShowReviewInformation() {
    const auto window = FlatUIDialogWindow::Create(
        std::make_shared<OrderReviewInformationPanel>(SettingsManager::Instance()));
    const auto at = WindowHelpers::CentredIn(
        MainWindowArea(), {OrderReviewInformationPanel::kWidth, OrderReviewInformationPanel::kHeight});
    window->Move(at.X, at.Y);
    window->ShowModal();
}

// The health check takes up to 3 seconds: it runs beside the interface, which then starts the
// synchronisation when the service answered.
void RequestCatalogueSync() {
    std::thread([] {
        if (!RestConnector::IsOnline())
            return;
        platform::PostToMainThread([] {
            if (auto* app = App::Instance())
                app->DataSyncManager().StartSync();
        });
    }).detach();
}

GalleryOrderServices GalleryServices(const std::shared_ptr<GD::Data::GalleryData>& gallery) {
    GalleryOrderServices services;
    services.Gallery = gallery;
    services.Projects = &ProjectManager::Instance();
    services.Settings = &SettingsManager::Instance();
    services.CatalogueSync = ProgramCatalogueSync();
    services.RequestSync = &RequestCatalogueSync;
    services.DirectExportQuality = [] { return SystemConfig::Instance().DirectExportQuality(); };
    services.ShowUploader = [] {
        if (auto* app = App::Instance())
            app->ShowOrvixDirectUploader();
    };
    services.ShowReviewInformation = &ShowReviewInformation;
    services.ShowOrderReview = &ShowOrderReview;
    return services;
}

class AppOrderReviewHost final : public IOrderReviewHost {
public:
    void ShowReviewInformation() override { ::ShowReviewInformation(); }
    void ShowOrderReview(const std::shared_ptr<Order>& order) override { ::ShowOrderReview(order); }
};

void AddAlbumOrderWizard(FlatUIObject& host) {
    AlbumOrderServices services;
    auto& projects = ProjectManager::Instance();
    services.Album = std::dynamic_pointer_cast<Album>(projects.CurrentAlbum());
    services.Projects = &projects;
    services.Settings = &SettingsManager::Instance();
    if (auto* app = App::Instance())
        services.OrderService = app->OrderService();
    services.ProjectDb = [] { return DatabaseManager::Instance().ProjectDb(); };
    services.DirectExportQuality = [] { return SystemConfig::Instance().DirectExportQuality(); };
    services.ShowUploader = [] {
        if (auto* app = App::Instance())
            app->ShowOrvixDirectUploader();
    };
    services.ShowOrderReview = &ShowOrderReview;
    host.AddChild(std::make_shared<ABExportWizard>(std::move(services)));
}

} // namespace

void OpenAlbumOrderWizard(FlatUIObject& host) {
    // An order is made for the signed-in account: nobody signed in is asked to sign in first.
    WhenSignedInOnMainWindow([weakHost = host.weak_from_this()] {
        if (const auto host = weakHost.lock())
            AddAlbumOrderWizard(*host);
    });
}

std::shared_ptr<FlatUIObject> CreateGalleryExportWizard(const std::shared_ptr<ProjectItem>& item,
                                                        GlobalDefs::EnumExportType kind) {
    const auto gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(item);
    if (!gallery)
        return nullptr;
    return GDExportWizardFactory::CreateWizard(GalleryServices(gallery), kind);
}

void OpenProductPricingEditor(const std::shared_ptr<Company>& lab) {
    PricingDialogs::Show(std::make_shared<EditProductPricingPanel>(lab, SettingsManager::Instance()));
}

void RegisterGalleryOrderServices() {
    PricingDialogs::SetPlacer([](FlatUIDialogWindow& window) {
        const auto bounds = window.Bounds();
        const auto at = App::CentreOnMainScreen({bounds.Width, bounds.Height});
        window.Move(at.X, at.Y);
    });
}

void AddGalleryOrderServices(MainTopBar::Services& topBar) {
    topBar.IsDirectGallery = [](const ProjectItem& item) {
        const auto* gallery = dynamic_cast<const GD::Data::GalleryData*>(&item);
        return gallery && gallery->Direct();
    };
    topBar.OpenGalleryOrderWizard = [](FlatUIObject& host, const std::shared_ptr<ProjectItem>& gallery) {
        WhenSignedInOnMainWindow([weakHost = host.weak_from_this(), gallery] {
            const auto host = weakHost.lock();
            if (!host)
                return;
            if (auto wizard = CreateGalleryExportWizard(gallery, GlobalDefs::EnumExportType::DirectOrder))
                host->AddChild(wizard);
        });
    };
}

void ShowOrderReview(const std::shared_ptr<Order>& order) {
    OrderReviewWindow::OrderReviewWindow::Create(order, true, MainWindowArea(), SettingsManager::Instance())
        ->ShowModal();
}

OrderReviewServices UploadReviewServices() {
    return {std::make_shared<AppOrderReviewHost>(), &SettingsManager::Instance()};
}
