#pragma once
// The last step of the album ordering wizard, "Upload": it says the upload manager takes over,
// offers a review of the print files, and on the wizard's Next writes the order folder's
// "manifest.json", the whole hand-over to the upload service, which takes no folder without one.
// The manifest lists the files the print files step wrote: the cover file (page 0) under the
// cover's order line, the page files numbered 1, 2, 3 ... in order under the album's order line.
// A manifest that cannot be written is shown with its reason and keeps the wizard on the step.
#include "ordering/albumorder/ExportStep.h"

#include <memory>

class Manifest;
namespace v7Controls {
class CapsuleButton;
}

class ABExportUpload : public ExportStep {
public:
    inline static constexpr const char* kAgreeAndUpload = "Upload";
    inline static constexpr const char* kReviewFilesButtonText = "Review Design";
    inline static constexpr const char* kStepBody =
        "We'll take you to the upload manager. While your files are uploading, feel free to design more in "
        "Orvix Vuzedido. Once the upload is finished, click \u2018Complete Order\u2019 in the upload manager "
        "and finish checking out.";
    inline static constexpr const char* kTitle = "Almost Finished!";
    inline static constexpr const char* kManifestFailed =
        "The order could not be handed to the upload manager: {0}";

    ABExportUpload();

    // The manifest built last; nothing before the first build.
    const std::shared_ptr<::Manifest>& Manifest() const { return mManifest; }
    const std::shared_ptr<v7Controls::CapsuleButton>& ReviewFilesButton() const { return mReviewFilesButton; }

    // A new manifest from the order state, kept in Manifest; writes nothing.
    void CreateManifest();
    // Writes the manifest built last, pending upload; nothing without one. Raises FException
    // when it cannot be written.
    void WriteManifest();
    // Builds the manifest (not written) and shows the order's files for review.
    void HandleReviewFilesClicked();

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    std::shared_ptr<::Manifest> mManifest;
    std::shared_ptr<v7Controls::CapsuleButton> mReviewFilesButton;
};
