#include "ordering/galleryorder/GDExportOptionsStep.h"

#include "core/reflection/Variant.h"
#include "export/run/ExportRun.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"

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
    const auto shown = mDestinationFolderControl ? mDestinationFolderControl->Folder() : std::nullopt;
    SetValid(AbortIf(!shown, kProvideExportFolder));
    if (!Valid())
        return false;
    const auto plan = GDExportFiles::Plan(Services(), *Order());
    // Choose Another Folder opens the row's chooser; a cancelled chooser or question keeps the step.
    const auto folder = ExportRun::ConfirmFolder(
        shown,
        [this]() -> std::optional<platform::FolderItem> {
            const auto current = mDestinationFolderControl->Folder();
            const auto chosen = platform::Dialogs().ChooseFolder(
                kExportLocation, current ? current->NativePathText() : std::string());
            if (!chosen)
                return std::nullopt;
            mDestinationFolderControl->SetFolder(platform::FolderItem(*chosen));
            return mDestinationFolderControl->Folder();
        },
        plan);
    if (!folder) {
        SetValid(false);
        return false;
    }
    // A folder that cannot take the files is told now, with the reason, and another one chosen.
    if (auto refusal = ExportRun::PrepareFolder(*folder, plan); !refusal.empty()) {
        ExportRun::Outcome refused;
        refused.Status = ExportRun::Result::FolderRefused;
        refused.Folder = folder;
        refused.Reason = std::move(refusal);
        ExportRun::Tell(refused);
        SetValid(false);
        return false;
    }
    Order()->SetOrdersFolder(*folder);
    Services().Settings->SetPreference(kLastUsedExportLocation, Variant(folder->NativePath().string()));
    return true;
}
