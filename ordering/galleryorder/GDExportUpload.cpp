#include "ordering/galleryorder/GDExportUpload.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "gallery/data/GalleryData.h"
#include "online/orders/Manifest.h"
#include "online/orders/Order.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "ordering/orders/UploadHandOverPage.h"
#include "ordering/review/OrderReviewInformationPanel.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "ui/styled/CapsuleButton.h"

GDExportUpload::GDExportUpload(std::shared_ptr<GD::Data::GalleryData> gallery,
                               std::shared_ptr<GalleryOrder> order,
                               std::shared_ptr<const GalleryOrderServices> services)
    : GDExportStep(std::move(gallery), std::move(order), std::move(services)) {
    SetName(kAgreeAndUpload);
    SetNextButtonText(kAgreeAndUpload);
    SetFinishButtonText(kAgreeAndUpload);
    ValidateHandlers().Add([this](WizardStepBase&) { return HandOver(); });
}

std::string GDExportUpload::GalleryName() const {
    return Gallery() ? Gallery()->Name : std::string();
}

void GDExportUpload::Event_Open() {
    mReviewFilesButton = AddUploadHandOverPage(*this, kTitle, kBody, kReviewFilesButtonText,
                                               [this] { HandleReviewFilesClicked(); });
}

void GDExportUpload::Event_Closed() {
    mReviewFilesButton.reset();
}

void GDExportUpload::HandleReviewFilesClicked() {
    const auto& services = Services();
    if (OrderReviewInformationPanel::Wanted(*services.Settings) && services.ShowReviewInformation)
        services.ShowReviewInformation();
    try {
        Order()->CreateManifest(GalleryName());
        const auto order = std::make_shared<::Order>(Order()->Manifest());
        if (services.ShowOrderReview)
            services.ShowOrderReview(order);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("The order's files cannot be reviewed: ") + error.what());
        platform::Dialogs().ShowMessage(error.what());
    }
}

std::string GDExportUpload::MissingPiece() {
    const auto folder = Order()->OrderFolder();
    for (const auto& [pageId, file] : Order()->Files()) {
        const auto written = folder && !file.FileData.empty() ? folder->Child(file.FileData) : std::nullopt;
        if (!written || !written->Exists())
            return file.FileName.empty() ? pageId : file.FileName;
    }
    return {};
}

bool GDExportUpload::HandOver() {
    if (const auto missing = MissingPiece(); !missing.empty()) {
        AppLog::Error(this, "The order's file is missing: " + missing);
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kFileMissing, "{0}", missing));
        return false;
    }
    try {
        Order()->CreateManifest(GalleryName());
        Order()->WriteManifest();
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("The order's manifest was not written: ") + error.what());
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kManifestFailed, "{0}", error.what()));
        return false;
    }
    if (Services().ShowUploader)
        Services().ShowUploader();
    return true;
}
