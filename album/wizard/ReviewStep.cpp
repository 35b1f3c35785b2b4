#include "album/wizard/ReviewStep.h"

#include "core/extensions/TextExtensions.h"
#include "core/types/TextCompare.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectKinds.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Picture.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"

namespace {

constexpr platform::Colour kReviewStepInk = 0x000000;
constexpr platform::Colour kLinkColor = 0xFFFFFF;

std::string Number(double value) {
    return FlatUINumberField::NumberText(value);
}

// "24in x 12in @ 300dpi"
std::string SizeText(double width, double height, int dpi, const std::string& units) {
    return Number(width) + units + " x " + Number(height) + units + " @ " + std::to_string(dpi) + "dpi";
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ReviewStep::ReviewStep(ProjectManager& projects) : mProjects(projects) {
    SetName(kReview);
}

void ReviewStep::Event_Open() {
    AddHeader("");
    AddReviewPanel();

    const PrintSize& page = *PSize();
    const std::string units = page.GetShortUnits();
    const std::string spread =
        std::string(kSpread) + " - " + SizeText(page.Width(), page.Height(), page.Dpi(), units);
    const std::string single =
        std::string(kSingle) + " - " + SizeText(page.SingleWidth, page.SingleHeight, page.Dpi(), units);
    const std::string companyName = PrintCompany() ? PrintCompany()->Name : std::string();

    std::vector<std::string> coverValues;
    if (const auto& cover = CoverSize()) {
        const std::string coverText =
            SizeText(cover->Width(), cover->Height(), cover->Dpi(), cover->GetShortUnits());
        if (CoverImg())
            coverValues = {std::string(kTemplate) + " - " + FileNameOf(CoverPath()),
                           std::string(kSize) + " - " + coverText};
        else
            coverValues = {std::string(kCustom) + " - " + coverText};
    }

    if (page.VendorId.IsEmpty()) {
        AddData(kAlbumType, {kCustomSizeType});
        if (page.SingleFirstLast)
            AddData(kAlbumSize, {kRightStart, spread, single});
        else
            AddData(kAlbumSize, {kLeftStart, spread});
        if (page.CoverId)
            AddData(kCoverType, coverValues);
    } else if (page.Direct) {
        AddData(kAlbumType, {kDirectSizeType});
        AddData(kAlbumCompany, {companyName});
        if (!page.GroupTag.empty())
            AddData(kBookLine, {page.GroupTag});
        AddData(kAlbumSize, {page.Name});
        AddData(kCoverType, {CoverSize() ? CoverSize()->Name : std::string()});
    } else {
        AddData(kAlbumType, {kBasicSizeType});
        AddData(kAlbumCompany, {companyName});
        if (!page.GroupTag.empty())
            AddData(kBookLine, {page.GroupTag});
        if (page.SingleFirstLast)
            AddData(kAlbumSize, {page.Name, spread, single});
        else
            AddData(kAlbumSize, {page.Name, spread});
        if (page.CoverId)
            AddData(kCoverType, coverValues);
        AddCustomizeLinkText();
    }
    AddNameField();
}

void ReviewStep::AddReviewPanel() {
    mReviewPanel = std::make_shared<WizardSummaryPanel>();
    mReviewPanel->Reposition({10, LayoutY(), Width() - 20, 0});
    AddChild(mReviewPanel);
}

void ReviewStep::AddData(const std::string& label, const std::vector<std::string>& values) {
    mReviewPanel->AddData(label, values);
    SetLayoutY(mReviewPanel->Bottom() + kSummaryMargin);
}

void ReviewStep::AddCustomizeLinkText() {
    mCustomizeLink = std::make_shared<LinkText>(kLinkLabel, 12, "");
    mCustomizeLink->SetTextColor(kLinkColor);
    mCustomizeLink->Reposition({Width() - mCustomizeLink->Width() - 10, LayoutY(), 0, 0});
    mCustomizeLink->Action().Add([this](LinkText&) { SwitchToCustomize(); });
    AddChild(mCustomizeLink);
    SetLayoutY(LayoutY() + kLineHeight);
}

void ReviewStep::AddNameField() {
    auto label = std::make_shared<FlatUILabel>(kAlbumNameLabel, 18, "");
    label->SetTextColor(kReviewStepInk);
    label->Reposition({Width() - label->Width() - 10, Height() - 70, 0, 0});
    AddChild(label);
    mNameField = std::make_shared<FlatUITextField>(false);
    mNameField->SetText(AlbumName());
    mNameField->Reposition({Width() - 310, Height() - 40, 300, 26});
    mNameField->SetCueText(kAlbumNameCueText);
    AddChild(mNameField);
}

bool ReviewStep::Validate() {
    const std::string name = Extensions::TrimmedName(mNameField ? mNameField->Text() : std::string());
    if (name.empty())
        return AbortIf(true, kNeedName);

    auto& manager = mProjects;
    const auto current = NewAlbum() ? nullptr : manager.CurrentAlbum();
    const auto& map = manager.SubProjectList().Map();
    if (const auto albums = map.find(static_cast<std::int32_t>(GlobalDefs::EnumSubProjects::Album));
        albums != map.end()) {
        for (const auto& item : albums->second) {
            if (!item || (current && item->Id() == current->Id()))
                continue;
            if (EqualsIgnoringCase(item->Name, name))
                return AbortIf(true, kDuplicateName);
        }
    }
    SetAlbumName(name);
    return true;
}

void ReviewStep::SwitchToCustomize() {
    // Closing this step below also closes the link whose press runs this: keep both alive.
    const auto keepStep = shared_from_this();
    const auto keepLink = mCustomizeLink;
    auto copy = std::static_pointer_cast<PrintSize>(PSize()->CloneDeep());
    // The cover belongs to the album, not to the catalogue size: the copy keeps it.
    copy->CoverId = PSize()->CoverId;
    copy->VendorId = Guid(true);
    SetPSize(copy);
    WizardMainPanel& panel = Panel();
    panel.ChangeAlbumType(AlbumType::Custom);
    if (panel.CustomList().size() > 1)
        panel.ChangeStep(*panel.StepList(), panel.CustomList()[1]);
}
