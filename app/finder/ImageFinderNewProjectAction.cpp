#include "app/finder/ImageFinderNewProjectAction.h"

#include "modules/wizard/WizardMainPanelBase.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/TextInputUserControl.h"

ImageFinderNewProjectAction::ImageFinderNewProjectAction(std::shared_ptr<ImageFinderData> data)
    : ProjectChoiceStep(std::move(data)) {
    SetName(kName);
    SetDescription(kDescription);
}

void ImageFinderNewProjectAction::Event_Open() {
    AddHeader("");
    AddDescription();
    MakeProjectFields();
    mCreateProjectRadioButton = AddRadioChoice(
        kCreateProjRdoText, "", kCreateProjRdoDesc,
        [this](FlatUIRadioButton&) {
            ImageFinderDataObject().SetAction(Action::CreateNewProject);
            ShowCheckBoxBelowName();
        },
        nullptr);
    mCreateEmptyRadioButton = AddRadioChoice(
        kCreateEmptyRdoText, "", kCreateEmptyRdoDesc,
        [this](FlatUIRadioButton&) {
            ImageFinderDataObject().SetAction(Action::CreateEmptyProject);
            MarkAsFavoritesCheckbox()->SetVisible(false);
        },
        nullptr);
    PlaceProjectFields();
    mCreateProjectRadioButton->SetSelected(true);
}

bool ImageFinderNewProjectAction::Validate() {
    if (!ValidateProjectName(ProjectNameInputControl()->Text().empty()))
        return false;
    auto& data = ImageFinderDataObject();
    if (data.Action() == Action::CreateEmptyProject)
        if (const auto panel = MainPanel()) {
            panel->SetWizardRedirectIndex(kLocationStep);
            panel->SetAllowBacktracking(false);
        }
    data.SetMarkImportedImagesAsFavorites(MarkAsFavoritesCheckbox()->Selected());
    return true;
}
