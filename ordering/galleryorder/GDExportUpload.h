#pragma once
// The last step of a gallery order: the order is made and its files are in its folder. The page
// says the upload manager takes over, lets the user look at the order's files first ("Review
// Design", which writes nothing), and on "Upload" writes the order's "manifest.json" with upload
// status pending and opens the upload manager, whose watch then finds the order. An order whose
// piece is missing from its folder, or whose manifest cannot be written, is reported and keeps the
// wizard on the step, so no order is handed over incomplete.
#include "ordering/galleryorder/GDExportStep.h"

#include <memory>

namespace v7Controls {
class CapsuleButton;
}

class GDExportUpload : public GDExportStep {
public:
    inline static constexpr const char* kTitle = "Almost Finished!";
    inline static constexpr const char* kBody =
        "We'll take you to the upload manager. While your files are uploading, feel free to design more in "
        "Orvix Vuzedido. Once the upload is finished, click \u2018Complete Order\u2019 in the upload manager "
        "and finish checking out.";
    inline static constexpr const char* kReviewFilesButtonText = "Review Design";
    inline static constexpr const char* kAgreeAndUpload = "Upload";
    inline static constexpr const char* kManifestFailed =
        "The order could not be handed to the upload manager: {0}";
    inline static constexpr const char* kFileMissing =
        "The file {0} of the order is no longer in its folder. Please cancel the order and order the gallery "
        "again.";

    GDExportUpload(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                   std::shared_ptr<const GalleryOrderServices> services);

    // Builds the manifest in memory and shows the order's files, after the explanation unless the
    // user asked not to see it again.
    void HandleReviewFilesClicked();

    // Nothing until the step opens.
    const std::shared_ptr<v7Controls::CapsuleButton>& ReviewFilesButton() const { return mReviewFilesButton; }

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    std::string GalleryName() const;
    // The display name of the first piece whose file is not in the order folder; empty when all are.
    std::string MissingPiece();
    bool HandOver();

    std::shared_ptr<v7Controls::CapsuleButton> mReviewFilesButton;
};
