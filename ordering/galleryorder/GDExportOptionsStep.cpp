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
    // Choose Another Folder opens the row's chooser; a cancelled chooser or question keeps the step,
    // and so does a folder that cannot take the files, told with the reason.
    const auto answers = ExportRun::AnswerFolder(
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
    const auto& folder = answers.Folder;
    if (!folder) {
        SetValid(false);
        return false;
    }
    Order()->SetOrdersFolder(*folder);
    Services().Settings->SetPreference(kLastUsedExportLocation, Variant(folder->NativePath().string()));
    return true;
}
