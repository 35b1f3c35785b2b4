#include "ordering/galleryorder/GDExportWizardFactory.h"

#include "core/config/AppConfig.h"
#include "core/types/FException.h"
#include "gallery/data/GalleryData.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GDExportOptionsStep.h"
#include "ordering/galleryorder/GDExportReview.h"
#include "ordering/galleryorder/GDExportRoomSelect.h"
#include "ordering/galleryorder/GDExportUpload.h"
#include "ordering/galleryorder/GDExportVerify.h"
#include "ordering/galleryorder/GDExportWizard.h"
#include "ordering/galleryorder/GDExportWizardMainPanel.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SpecialFolders.h"

namespace GDExportWizardFactory {

namespace {

template <typename... Steps>
WizardMainPanelBase::StepArray Make(const std::shared_ptr<const GalleryOrderServices>& services,
                                    const std::shared_ptr<GalleryOrder>& order) {
    return {std::make_shared<Steps>(services->Gallery, order, services)...};
}

} // namespace

WizardMainPanelBase::StepArray GetSteps(const std::shared_ptr<const GalleryOrderServices>& services,
                                        const std::shared_ptr<GalleryOrder>& order) {
    switch (order->ExportType()) {
    case GlobalDefs::EnumExportType::DirectOrder:
        return Make<GDExportRoomSelect, GDExportReview, GDExportVerify, GDExportFiles, GDExportUpload>(
            services, order);
    case GlobalDefs::EnumExportType::Print:
        return Make<GDExportRoomSelect, GDExportOptionsStep, GDExportReview, GDExportVerify, GDExportFiles>(
            services, order);
    default:
        return Make<GDExportRoomSelect, GDExportOptionsStep, GDExportVerify, GDExportFiles>(services, order);
    }
}

std::shared_ptr<GDExportWizard> CreateWizard(const GalleryOrderServices& given,
                                             GlobalDefs::EnumExportType kind) {
    if (!given.Gallery || !given.Projects || !given.Settings)
        throw FException("The gallery export needs a gallery, its project and the catalogue");
    const auto services = std::make_shared<const GalleryOrderServices>(given);
    const bool order = kind == GlobalDefs::EnumExportType::DirectOrder;
    auto folder = AppConfig::OrdersFolder();
    if (!folder.Exists())
        folder.CreateAsFolder(platform::FileAccess::OwnerOnly);
    if (!order) {
        if (auto saved = services->Settings->GetSavedFolder(GDExportOptionsStep::kLastUsedExportLocation,
                                                            std::nullopt))
            folder = *saved;
    }
    const auto& gallery = services->Gallery;
    // Every room carries its own number into its files' names before any is planned.
    gallery->NumberRooms();
    auto galleryOrder =
        std::make_shared<GalleryOrder>(gallery->Company(*services->Settings), folder, gallery->Walls, kind);
    auto panel = std::make_shared<GDExportWizardMainPanel>(order ? kOrderHeader : kExportHeader,
                                                           GetSteps(services, galleryOrder), gallery,
                                                           galleryOrder, services->CatalogueSync);
    return std::make_shared<GDExportWizard>(std::move(panel));
}

} // namespace GDExportWizardFactory
