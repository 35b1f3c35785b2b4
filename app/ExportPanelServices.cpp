#include "app/ExportPanelServices.h"

#include "app/OrderingServices.h"

#include "album/model/Album.h"
#include "app/ImageRecordFiles.h"
#include "app/OrderingServices.h"
#include "app/WindowHelpers.h"
#include "app/mainwindow/MainFrame.h"
#include "core/types/FException.h"
#include "export/collage/BCExporterPanel.h"
#include "export/psd/PSDExportOptions.h"
#include "export/psd/PSDExportWizardFactory.h"
#include "export/psd/PsdAlbumExporter.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectSession.h"
#include "modules/wizard/WizardBase.h"
#include "online/orders/ProjectItemOrders.h"
#include "online/service/SystemConfig.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"

ABExporterPanel::Services AlbumExportPanelServices() {
    ABExporterPanel::Services services;
    services.DirectExportQuality = [] { return SystemConfig::Instance().DirectExportQuality(); };
    services.CountOrders = [](const std::string& albumId) {
        auto& files = ProjectManager::Instance().Storage().Records.Access();
        const auto db = files.ProjectDb();
        // Without the project's database the album's orders are unknown, which is no answer of 0.
        if (!db)
            throw FException("The project database is not open, so the album's orders cannot be read.");
        return ProjectItemOrders::CountOrders(files, db, albumId);
    };
    services.OpenAlbumOrderWizard = &OpenAlbumOrderWizard;
    // The Photoshop export of the album, its options loaded from the preferences.
    const auto exporterFor =
        [](const std::shared_ptr<ProjectItem>& item) -> std::shared_ptr<PsdAlbumExporter> {
        const auto album = std::dynamic_pointer_cast<Album>(item);
        if (!album)
            return nullptr;
        return std::make_shared<PsdAlbumExporter>(
            album, std::make_shared<PSDExportOptions>(album, SettingsManager::Instance()),
            ProjectManager::Instance().Work());
    };
    services.VerifyPhotoshopExport = [exporterFor](const std::shared_ptr<ProjectItem>& album) {
        const auto exporter = exporterFor(album);
        return exporter && exporter->VerifyExportConditions();
    };
    services.CreatePhotoshopWizard =
        [exporterFor](const std::shared_ptr<ProjectItem>& album) -> std::shared_ptr<FlatUIObject> {
        const auto exporter = exporterFor(album);
        return exporter ? PSDExportWizardFactory::CreateWizard(exporter->Options(), exporter) : nullptr;
    };
    services.CreateGalleryExportWizard = &CreateGalleryExportWizard;
    services.DialogPosition = [](platform::Size size) -> std::optional<platform::Point> {
        if (const auto main = MainFrame::Current())
            return WindowHelpers::CentredIn(main->Bounds(), size);
        return std::nullopt;
    };
    return services;
}

IBExporterPanel::Services BranderExportPanelServices() {
    IBExporterPanel::Services services;
    services.ImportImage = [](const platform::FolderItem& file) {
        return ImageHelper::MakeImageFromFile(file);
    };
    return services;
}

ModuleServices::ExportPanelMaker ExportPanelMakerFor(GlobalDefs::EnumModuleView module) {
    using GlobalDefs::EnumModuleView;
    switch (module) {
    case EnumModuleView::AlbumZudodadu:
    case EnumModuleView::GalleryZudodadu:
        return [](const ProjectSession& session) {
            return std::make_shared<ABExporterPanel>(session.Projects(), AlbumExportPanelServices());
        };
    case EnumModuleView::BlogCollage:
        return [](const ProjectSession& session) -> std::shared_ptr<FlatUIObject> {
            return session.Projects().CurrentCollage() ? BCExporterPanel::Create(session) : nullptr;
        };
    case EnumModuleView::ImageBrander:
        return [](const ProjectSession& session) {
            return std::make_shared<IBExporterPanel>(session, BranderExportPanelServices());
        };
    default:
        return nullptr;
    }
}
