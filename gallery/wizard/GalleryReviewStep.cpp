#include "gallery/wizard/GalleryReviewStep.h"

#include "album/wizard/PickAlbumType.h"
#include "core/types/TextCompare.h"
#include "gallery/data/GalleryData.h"
#include "gallery/wizard/CompanyStep.h"
#include "gallery/wizard/TypeStep.h"
#include "model/project/ProjectKinds.h"
#include "model/project/ProjectManager.h"
#include "modules/wizard/DataSyncPanel.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

namespace GD::GalleryWizard {

namespace {

constexpr platform::Colour kInk = 0x000000;

} // namespace

ReviewStep::ReviewStep(std::shared_ptr<Data::GalleryData> gallery, ProjectManager& projects,
                       std::optional<Guid> edited)
    : StepBase(std::move(gallery)), mProjects(projects), mEdited(std::move(edited)) {
    SetName(kReview);
}

void ReviewStep::Event_Open() {
    const auto gallery = Gallery();
    AddHeader("");
    AddReviewPanel();
    const bool direct = gallery && gallery->Direct();
    AddData(TypeStep::kGalleryType,
            {direct ? PickAlbumType::kOrvixDirectTitle : PickAlbumType::kPresetTitle});
    const auto lab = gallery ? gallery->Company(SettingsManager::Instance()) : nullptr;
    AddData(CompanyStep::kPrintCompany, {lab ? lab->Name : std::string(kNoLabYet)});
    AddNameField();
}

void ReviewStep::AddReviewPanel() {
    mReviewPanel = std::make_shared<WizardSummaryPanel>();
    mReviewPanel->Reposition({10, LayoutY(), Width() - 20, 0});
    AddChild(mReviewPanel);
}

void ReviewStep::AddData(const std::string& label, const std::vector<std::string>& values) {
    mReviewPanel->AddData(label, values);
    SetLayoutY(mReviewPanel->Bottom() + WizardSummaryPanel::kMargin);
}

void ReviewStep::AddNameField() {
    auto label = std::make_shared<FlatUILabel>(kNameLabel, 18, "");
    label->SetTextColor(kInk);
    label->Reposition({Width() - label->Width() - 10, Height() - 70, 0, 0});
    AddChild(label);
    mNameField = std::make_shared<FlatUITextField>(false);
    const auto gallery = Gallery();
    mNameField->SetText(gallery ? gallery->Name : std::string());
    mNameField->Reposition({Width() - 310, Height() - 40, 300, 26});
    mNameField->SetCueText(kNameCueText);
    AddChild(mNameField);
}

bool ReviewStep::Validate() {
    const std::string name = mNameField ? mNameField->Text() : std::string();
    // A name of blanks alone names nothing the user can tell apart in the gallery list.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos)
        return AbortIf(true, kNeedName);
    if (DataSyncPanel::CurrentProgress().Syncing)
        return AbortIf(true, kWaitForDataSync);
    const auto& map = mProjects.SubProjectList().Map();
    if (const auto galleries = map.find(static_cast<std::int32_t>(GlobalDefs::EnumSubProjects::Gallery));
        galleries != map.end()) {
        for (const auto& item : galleries->second) {
            if (!item || (mEdited && item->Id() == *mEdited))
                continue;
            if (EqualsIgnoringCase(item->Name, name))
                return AbortIf(true, kDuplicateName);
        }
    }
    if (const auto gallery = Gallery())
        gallery->Name = name;
    return true;
}

} // namespace GD::GalleryWizard
