#include "ordering/albumorder/ABExportUpload.h"

#include "album/model/Album.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "online/orders/Manifest.h"
#include "online/orders/Order.h"
#include "ordering/orders/UploadHandOverPage.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Dialogs.h"
#include "ui/styled/CapsuleButton.h"

ABExportUpload::ABExportUpload() {
    SetName(kAgreeAndUpload);
    ValidateHandlers().Add([this](WizardStepBase&) {
        try {
            CreateManifest();
            WriteManifest();
            return true;
        } catch (const std::exception& error) {
            AppLog::Error(this, std::string("The order's manifest was not written: ") + error.what());
            platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kManifestFailed, "{0}", error.what()));
            return false;
        }
    });
}

void ABExportUpload::Event_Open() {
    mReviewFilesButton = AddUploadHandOverPage(*this, kTitle, kStepBody, kReviewFilesButtonText,
                                               [this] { HandleReviewFilesClicked(); });
}

void ABExportUpload::Event_Closed() {
    mReviewFilesButton.reset();
}

void ABExportUpload::CreateManifest() {
    const auto& choices = Choices();
    const auto& album = Services().Album;
    auto manifest = std::make_shared<::Manifest>();
    manifest->OrderId = orderId();
    manifest->CompanyName = choices.PrintCompany ? choices.PrintCompany->Name : std::string();
    manifest->BookName = choices.PSize ? choices.PSize->Name : std::string();
    manifest->AlbumName = album ? album->Name : std::string();
    // The manifest goes into the folder that holds the print files.
    if (const auto& folder = exportFolder())
        manifest->SetFile(folder->Child(::Manifest::kFileName));

    int pageNumber = 1;
    for (auto& record : GetFilesData()) {
        auto json = record.ToJSON();
        json.SetValue("fileData", record.FileData);
        if (record.PageNumber != 0) {
            record.OrderItemId = GetAlbumOrderItemId();
            json.SetValue("pageNumber", pageNumber++);
            json.SetValue("orderItemId", record.OrderItemId);
        } else {
            record.OrderItemId = GetCoverOrderItemId();
            json.SetValue("orderItemId", record.OrderItemId);
        }
        manifest->Files.push_back(std::move(json));
    }
    mManifest = std::move(manifest);
}

void ABExportUpload::WriteManifest() {
    if (!mManifest)
        return;
    if (!exportFolder())
        throw FException("the order has no folder for its files");
    mManifest->WriteManifest(GlobalDefs::UploadStatus::Pending);
}

void ABExportUpload::HandleReviewFilesClicked() {
    try {
        CreateManifest();
        const auto order = std::make_shared<::Order>(mManifest);
        if (const auto& show = Services().ShowOrderReview)
            show(order);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("The order's files cannot be reviewed: ") + error.what());
        platform::Dialogs().ShowMessage(error.what());
    }
}
