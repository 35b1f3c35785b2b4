#include "app/OrderingServices.h"

#include "album/model/Album.h"
#include "app/App.h"
#include "app/WindowHelpers.h"
#include "app/mainwindow/MainFrame.h"
#include "model/project/ProjectManager.h"
#include "online/albumorder/ABExportWizard.h"
#include "online/orders/ui/OrderDataTemplate.h"
#include "online/review/OrderReviewInformationPanel.h"
#include "online/review/OrderReviewWindow.h"
#include "online/service/SystemConfig.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/dialogs/FlatUIDialogWindow.h"

namespace {

// Windows opened over the main window take its place on the desktop; without one, the
// primary screen's.
platform::Rect MainWindowArea() {
    if (const auto main = MainFrame::Current())
        return main->Bounds();
    const auto at = App::CentreOnMainScreen({1200, 800});
    return {at.X, at.Y, 1200, 800};
}

class AppOrderReviewHost final : public IOrderReviewHost {
public:
    void ShowReviewInformation() override {
        const auto window = FlatUIDialogWindow::Create(
            std::make_shared<OrderReviewInformationPanel>(SettingsManager::Instance()));
        const auto at = WindowHelpers::CentredIn(
            MainWindowArea(), {OrderReviewInformationPanel::kWidth, OrderReviewInformationPanel::kHeight});
        window->Move(at.X, at.Y);
        window->ShowModal();
    }
    void ShowOrderReview(const std::shared_ptr<Order>& order) override { ::ShowOrderReview(order); }
};

} // namespace

void OpenAlbumOrderWizard(FlatUIObject& host) {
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

void ShowOrderReview(const std::shared_ptr<Order>& order) {
    OrderReviewWindow::OrderReviewWindow::Create(order, true, MainWindowArea(), SettingsManager::Instance())
        ->ShowModal();
}

void RegisterOrderReviewHost() {
    OrderDataTemplate::SetReviewHost(std::make_shared<AppOrderReviewHost>());
}

void UnregisterOrderReviewHost() {
    OrderDataTemplate::SetReviewHost(nullptr);
}
