#include "app/finder/ImageFinderAction.h"

#include "core/config/InstallationSettings.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/TextCompare.h"
#include "model/project/ProjectManager.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/TextInputUserControl.h"
#include "ui/styled/InfoButton.h"

namespace {

constexpr int kInfoMargin = 10;

} // namespace

ImageFinderAction::ImageFinderAction(std::shared_ptr<ImageFinderData> data)
    : ProjectChoiceStep(std::move(data)) {
    SetName(kName);
    SetDescription(kDescription);
}

void ImageFinderAction::Event_Open() {
    AddHeader("");
    AddDescription();
    MakeProjectFields();

    mAddRadioButton = AddRadioChoice(
        kAddToProjRdoText, "", kAddToProjRdoDesc,
        [this](FlatUIRadioButton&) { Choose(Action::AddToProject); }, nullptr);
    mCreateProjectRadioButton = AddRadioChoice(
        kCreateProjRdoText, "", kCreateProjRdoDesc,
        [this](FlatUIRadioButton&) { Choose(Action::CreateNewProject); }, nullptr);
    mCopyRadioButton = AddRadioChoice(
        kCopyRdoText, "", kCopyRdoDesc, [this](FlatUIRadioButton&) { Choose(Action::CopyToFolder); },
        nullptr);
    mFavoriteRadioButton = AddRadioChoice(
        kSearchProjectFiles, "", kMarkAsFavorites,
        [this](FlatUIRadioButton&) { Choose(Action::SearchProjectFiles); }, nullptr);

    // Both work on the open project.
    if (!ImageFinderDataObject().Projects().CurrentProject()) {
        mAddRadioButton->SetEnabled(false);
        mFavoriteRadioButton->SetEnabled(false);
    }
    PlaceProjectFields();
    switch (ImageFinderDataObject().Action()) {
    case Action::CopyToFolder:
        mCopyRadioButton->SetSelected(true);
        break;
    case Action::SearchProjectFiles:
        mFavoriteRadioButton->SetSelected(true);
        break;
    default:
        mCreateProjectRadioButton->SetSelected(true);
        break;
    }

    auto info = std::make_shared<v7Controls::InfoButton>(v7Controls::InfoButtonStyle::ColorSetting::Black,
                                                         InstallationSettings::Value(kProductSiteSetting) +
                                                             kTutorialPath);
    info->Reposition({kInfoMargin, Height() - info->Height() - kInfoMargin, 0, 0});
    info->SetLocks(Anchors::Left | Anchors::Bottom);
    AddChild(info);
}

void ImageFinderAction::Choose(Action action) {
    ImageFinderDataObject().SetAction(action);
    const auto& name = ProjectNameInputControl();
    switch (action) {
    case Action::AddToProject:
        ShowCheckBoxInNamePlace();
        name->SetVisible(false);
        break;
    case Action::CreateNewProject:
        name->SetVisible(true);
        ShowCheckBoxBelowName();
        break;
    default:
        name->SetVisible(false);
        MarkAsFavoritesCheckbox()->SetVisible(false);
        break;
    }
}

bool ImageFinderAction::Validate() {
    auto& data = ImageFinderDataObject();
    data.SetMarkImportedImagesAsFavorites(MarkAsFavoritesCheckbox()->Selected());
    if (data.Action() != Action::CreateNewProject)
        return true;
    const std::string name = Extensions::TrimmedName(ProjectNameInputControl()->Text());
    return ValidateProjectName(name.empty() ||
                               EqualsIgnoringCase(name, ImageFinderData::kDefaultProjectName));
}
