#pragma once
// The new-gallery wizard's last page, "Review": what the earlier pages chose (the gallery's kind
// and its print lab) and the gallery's name. Finishing refuses a name that is empty or only
// blanks, refuses while the print-lab catalogue is still being synchronised, and refuses a name
// another gallery of the open project has (letter case aside, blanks counting); the gallery being
// edited, and only it, is not compared with. When the gallery being edited is given another lab or
// kind, and the new lab does not offer products its canvases use, the page says which and how many
// and goes on only when the user agrees; cancelling stays on the page. Only then is the name
// written into the working copy.
// Made with std::make_shared; main thread only.
#include "core/types/Guid.h"
#include "gallery/wizard/GalleryStepBase.h"
#include "modules/wizard/WizardSummaryPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FlatUITextField;
class ProjectManager;

namespace GD::GalleryWizard {

class ReviewStep : public StepBase {
public:
    inline static constexpr const char* kReview = "Review";
    inline static constexpr const char* kNameLabel = "Gallery Name";
    inline static constexpr const char* kNameCueText = "Enter a name for this gallery";
    inline static constexpr const char* kNeedName = "Please give this gallery a name.";
    inline static constexpr const char* kWaitForDataSync =
        "Zivurad Adaverov must download the latest print sizes before you can continue. Please wait for Data "
        "Sync to complete.";
    inline static constexpr const char* kDuplicateName =
        "The name you have entered is already in use by another gallery attached to this project.";
    // {0} the lab, {1} how many canvases, {2} one line per product with its count.
    inline static constexpr const char* kProductsLost =
        "{0} does not offer the products of {1} canvases of this gallery:\n\n{2}\n\nThese canvases will "
        "take the nearest size {0} offers, or show \"Not Found\" where it offers none, and their prices "
        "change. Change the gallery anyway?";
    inline static constexpr const char* kChangeGallery = "Change Gallery";
    inline static constexpr const char* kKeepGallery = "Cancel";

    // Compares names with the galleries of the open project of `projects`, which outlives the
    // page; `edited` is the gallery the wizard edits (nothing for a new gallery).
    ReviewStep(std::shared_ptr<Data::GalleryData> gallery, ProjectManager& projects,
               const std::shared_ptr<Data::GalleryData>& edited);

    bool Validate() override;

    // The form while the page shows.
    const std::shared_ptr<WizardSummaryPanel>& ReviewPanel() const { return mReviewPanel; }
    const std::shared_ptr<FlatUITextField>& NameField() const { return mNameField; }

protected:
    void Event_Open() override;

private:
    void AddReviewPanel();
    void AddData(const std::string& label, const std::vector<std::string>& values);
    void AddNameField();
    // Whether the edited gallery may take the working copy's lab and kind: true when they are
    // unchanged or lose no product, else the user's answer.
    bool AcceptLostProducts();

    ProjectManager& mProjects;
    std::optional<Guid> mEdited;
    std::weak_ptr<Data::GalleryData> mEditedGallery;
    std::shared_ptr<WizardSummaryPanel> mReviewPanel;
    std::shared_ptr<FlatUITextField> mNameField;
};

} // namespace GD::GalleryWizard
