#include "ordering/galleryorder/GDExportStep.h"

#include "core/types/FException.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "ordering/galleryorder/GalleryOrder.h"

GDExportStep::GDExportStep(std::shared_ptr<GD::Data::GalleryData> gallery,
                           std::shared_ptr<GalleryOrder> order,
                           std::shared_ptr<const GalleryOrderServices> services)
    : mGallery(std::move(gallery)), mOrder(std::move(order)), mServices(std::move(services)) {
    if (!mOrder || !mServices)
        throw FException("A gallery export step needs its order and services");
    SetDataObject(mGallery);
}

void GDExportStep::Cancel() {
    mCancelled = true;
    mOrder->Cancel();
}

std::optional<platform::FolderItem> GDExportStep::ExportFolder() const {
    if (mOrder->IsDirectOrder())
        return mOrder->OrderFolder();
    auto folder = mOrder->OrdersFolder();
    if (!folder.Exists())
        folder.CreateAsFolder();
    return folder;
}

WizardMainPanelBase* GDExportStep::Panel() const {
    return dynamic_cast<WizardMainPanelBase*>(Parent().get());
}
