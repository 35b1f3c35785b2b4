#include "app/ExportPanelServices.h"

#include "album/designer/AlbumZudodaduView.h"
#include "core/types/FException.h"
#include "export/album/ABExporterPanel.h"
#include "modules/framework/MainTopBar.h"
#include "online/orders/ProjectItemOrders.h"
#include "online/service/SystemConfig.h"
#include "persistence/databases/DatabaseManager.h"

void RegisterExportPanelServices() {
    ABExporterPanel::Services services;
    services.DirectExportQuality = [] { return SystemConfig::Instance().DirectExportQuality(); };
    services.CountOrders = [](const std::string& albumId) {
        const auto db = DatabaseManager::Instance().ProjectDb();
        // Without the project's database the album's orders are unknown, which is no answer of 0.
        if (!db)
            throw FException("The project database is not open, so the album's orders cannot be read.");
        return ProjectItemOrders::CountOrders(db, albumId);
    };
    services.OpenAlbumOrderWizard = MainTopBar::GetServices().OpenAlbumOrderWizard;
    ABExporterPanel::SetServices(std::move(services));
    AlbumZudodaduView::SetExportPanelMaker([] { return std::make_shared<ABExporterPanel>(); });
}

void UnregisterExportPanelServices() {
    AlbumZudodaduView::SetExportPanelMaker(nullptr);
    ABExporterPanel::SetServices({});
}
