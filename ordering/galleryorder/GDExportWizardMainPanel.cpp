#include "ordering/galleryorder/GDExportWizardMainPanel.h"

#include "core/log/AppLog.h"
#include "gallery/data/GalleryData.h"

GDExportWizardMainPanel::GDExportWizardMainPanel(std::string title, StepArray steps, std::any data,
                                                 std::shared_ptr<GalleryOrder> order,
                                                 CatalogueSyncSource sync)
    : WizardMainPanelBase(std::move(title), std::move(steps), data, nullptr, std::move(sync)),
      mOrder(std::move(order)) {
    const auto* gallery = std::any_cast<std::shared_ptr<GD::Data::GalleryData>>(&data);
    if (!gallery || !*gallery)
        AppLog::Error(this, kNoCurrentGallery);
}
