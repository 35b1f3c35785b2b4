#include "gallery/wizard/GalleryReviewStep.h"

#include "core/extensions/TextExtensions.h"
#include "core/types/TextCompare.h"
#include "gallery/data/GalleryData.h"
#include "gallery/ui/GalleryCanvasSizes.h"
#include "gallery/wizard/CompanyStep.h"
#include "gallery/wizard/TypeStep.h"
#include "model/project/ProjectKinds.h"
#include "model/project/ProjectManager.h"
#include "modules/wizard/AlbumType.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

namespace GD::GalleryWizard {

namespace {

constexpr platform::Colour kInk = 0x000000;

} // namespace

ReviewStep::ReviewStep(std::shared_ptr<Data::GalleryData> gallery, ProjectManager& projects,
                       const std::shared_ptr<Data::GalleryData>& edited)
    : StepBase(std::move(gallery)), mProjects(projects),
      mEdited(edited ? std::optional<Guid>(edited->Id()) : std::nullopt), mEditedGallery(edited) {
    SetName(kReview);
}

void ReviewStep::Event_Open() {
    const auto gallery = Gallery();
    AddHeader("");
    AddReviewPanel();
    const bool direct = gallery && gallery->Direct();
    AddData(TypeStep::kGalleryType,
            {direct ? AlbumTypeCaptions::kOrvixDirectTitle : AlbumTypeCaptions::kPresetTitle});
    const auto lab = gallery ? gallery->Company(mProjects.Settings()) : nullptr;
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
    const std::string name = Extensions::TrimmedName(mNameField ? mNameField->Text() : std::string());
    // A name of blanks alone names nothing the user can tell apart in the gallery list.
    if (name.empty())
        return AbortIf(true, kNeedName);
    if (CatalogueSync().CurrentProgress().Syncing)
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
    if (!AcceptLostProducts())
        return false;
    if (const auto gallery = Gallery())
        gallery->Name = name;
    return true;
}

bool ReviewStep::AcceptLostProducts() {
    const auto edited = mEditedGallery.lock();
    const auto copy = Gallery();
    if (!edited || !copy)
        return true;
    auto& settings = mProjects.Settings();
    const auto lab = copy->Company(settings);
    const auto before = edited->Company(settings);
    const bool sameLab = lab && before && lab->Id() == before->Id();
    if (!lab || (sameLab && copy->Direct() == edited->Direct()))
        return true;
    const auto lost = UI::GalleryCanvasSizes(settings).ProductsLostTo(*edited, *lab, copy->Direct());
    if (lost.empty())
        return true;
    int frames = 0;
    std::string lines;
    for (const auto& product : lost) {
        frames += product.Frames;
        lines += (lines.empty() ? "" : "\n") + product.Name + " (" + std::to_string(product.Frames) + ")";
    }
    std::string message = Extensions::ReplaceAll(kProductsLost, "{0}", lab->Name);
    message = Extensions::ReplaceAll(message, "{1}", std::to_string(frames));
    message = Extensions::ReplaceAll(message, "{2}", lines);
    // Keeping the gallery is the default: an Enter never changes its products.
    return platform::Dialogs().Ask(message, {}, {kKeepGallery, kChangeGallery}) == 1;
}

} // namespace GD::GalleryWizard
