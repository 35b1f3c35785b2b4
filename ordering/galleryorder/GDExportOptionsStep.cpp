#include "ordering/galleryorder/GDExportOptionsStep.h"

#include "core/reflection/Variant.h"
#include "export/run/ReplacedFiles.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "persistence/settings/SettingsManager.h"

GDExportOptionsStep::GDExportOptionsStep(std::shared_ptr<GD::Data::GalleryData> gallery,
                                         std::shared_ptr<GalleryOrder> order,
                                         std::shared_ptr<const GalleryOrderServices> services)
    : GDExportStep(std::move(gallery), std::move(order), std::move(services)) {
    SetName(kName);
    SetDescription(kDescription);
    ValidateHandlers().Add([this](WizardStepBase&) { return StoreFolder(); });
}

void GDExportOptionsStep::Event_Open() {
    AddHeader("");
    AddDescription();
    mDestinationFolderControl = AddFolderSelectionControl(kExportLocation, "");
    mDestinationFolderControl->SetFolder(Order()->OrdersFolder());
}

void GDExportOptionsStep::Event_Closed() {
    mDestinationFolderControl.reset();
}

bool GDExportOptionsStep::StoreFolder() {
    const auto folder = mDestinationFolderControl ? mDestinationFolderControl->Folder() : std::nullopt;
    SetValid(AbortIf(!folder, kProvideExportFolder));
    if (!Valid())
        return false;
    // Another folder is chosen on this step, so both other answers keep it.
    if (ReplacedFiles::Ask(*folder, GDExportFiles::FilesIn(*folder, *Order())) !=
        ReplacedFiles::Answer::Replace) {
        SetValid(false);
        return false;
    }
    Order()->SetOrdersFolder(*folder);
    Services().Settings->SetPreference(kLastUsedExportLocation, Variant(folder->NativePath().string()));
    return true;
}
