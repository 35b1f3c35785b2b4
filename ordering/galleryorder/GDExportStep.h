#pragma once
// The base of every step of the gallery export and order wizard. All steps of one wizard share
// the gallery, the one GalleryOrder and the services the wizard was opened with. Cancelling the
// wizard on a step cancels the order through it (an order through the ordering service is marked
// "CANCELLED" and its folder deleted; an export keeps the files already written).
//
// A step builds its page in Event_Open every time it is shown. Made with std::make_shared by a
// subclass; main thread only.
#include "modules/wizard/WizardStepBase.h"
#include "ordering/galleryorder/GalleryOrderServices.h"
#include "platform/FolderItem.h"

#include <memory>
#include <optional>

class GalleryOrder;
class WizardMainPanelBase;

class GDExportStep : public WizardStepBase {
public:
    GDExportStep(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                 std::shared_ptr<const GalleryOrderServices> services);

    const std::shared_ptr<GD::Data::GalleryData>& Gallery() const { return mGallery; }
    const std::shared_ptr<GalleryOrder>& Order() const { return mOrder; }
    const GalleryOrderServices& Services() const { return *mServices; }

    // True once Cancel has run; a step with running work stops it.
    bool Cancelled() const { return mCancelled; }
    void Cancel() override;

    // Where this step's files go: the order's own folder for an order, the chosen destination for
    // an export; created when missing. Asked afresh each time, so it follows the order when the
    // user went back and a new order was made. Nothing for an order not made yet.
    std::optional<platform::FolderItem> ExportFolder() const;

protected:
    // The main panel showing the step; nullptr while the step is not shown.
    WizardMainPanelBase* Panel() const;

private:
    std::shared_ptr<GD::Data::GalleryData> mGallery;
    std::shared_ptr<GalleryOrder> mOrder;
    std::shared_ptr<const GalleryOrderServices> mServices;
    bool mCancelled = false;
};
