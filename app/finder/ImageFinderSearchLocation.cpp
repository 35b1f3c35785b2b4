#include "app/finder/ImageFinderSearchLocation.h"

#include "app/finder/ProjectChoiceStep.h"
#include "model/project/ProjectFiles.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "ui/controls/FlatUICheckBox.h"

ImageFinderSearchLocation::ImageFinderSearchLocation(std::shared_ptr<ImageFinderData> data)
    : ImageFinderStepBase(std::move(data)) {
    SetName(kName);
    SetDescription(kDescription);
}

void ImageFinderSearchLocation::Event_Open() {
    const auto& data = ImageFinderDataObject();
    SetDescription(data.Action() == Action::CreateNewProject     ? kNewProjectDescription
                   : data.Action() == Action::CreateEmptyProject ? kEmptyProjectDescription
                                                                 : kDescription);
    AddHeader("");
    AddDescription();
    mSourceFolderControl = AddFolderSelectionControl(kSource, kSearchSub);
    mSourceFolderControl->SetFolder(data.SourceLocation());
    mSourceFolderControl->StructureOption()->SetSelected(data.SearchSubDirectories());
    mDestinationFolderControl = AddFolderSelectionControl(kDestination, kMaintainStructure);
    mDestinationFolderControl->SetFolder(data.Destination());
    mDestinationFolderControl->StructureOption()->SetSelected(data.MaintainFolderStructure());
    UpdateUIState();
}

void ImageFinderSearchLocation::UpdateUIState() {
    if (!mDestinationFolderControl)
        return;
    mDestinationFolderControl->SetVisible(false);
    switch (ImageFinderDataObject().Action()) {
    case Action::CopyToFolder:
        mSourceFolderControl->SetVisible(true);
        mDestinationFolderControl->SetVisible(true);
        mDestinationFolderControl->StructureOption()->SetVisible(true);
        break;
    case Action::CreateNewProject:
        mSourceFolderControl->SetVisible(true);
        mDestinationFolderControl->SetVisible(true);
        mDestinationFolderControl->StructureOption()->SetVisible(false);
        break;
    case Action::CreateEmptyProject:
        mSourceFolderControl->SetVisible(false);
        mDestinationFolderControl->SetTop(mSourceFolderControl->Top());
        mDestinationFolderControl->SetVisible(true);
        mDestinationFolderControl->StructureOption()->SetVisible(false);
        break;
    default:
        mSourceFolderControl->SetVisible(true);
        break;
    }
}

bool ImageFinderSearchLocation::Validate() {
    auto& data = ImageFinderDataObject();
    const bool source = mSourceFolderControl->Folder().has_value();
    const bool destination = mDestinationFolderControl->Folder().has_value();
    bool valid = true;
    switch (data.Action()) {
    case Action::CopyToFolder:
    case Action::CreateNewProject:
        valid = AbortIf(!source || !destination, kProvideSourceAndDestination);
        break;
    case Action::CreateEmptyProject:
        valid = AbortIf(!destination, kProjectLocation);
        break;
    case Action::SearchProjectFiles:
        break;
    default:
        valid = AbortIf(!source, kProvideSource);
        break;
    }
    if (valid && (data.Action() == Action::CreateNewProject || data.Action() == Action::CreateEmptyProject))
        valid = ProjectFileIsFree();
    SetValid(valid);
    if (!valid)
        return false;

    data.SetSourceLocation(mSourceFolderControl->Folder());
    data.SetSearchSubDirectories(mSourceFolderControl->StructureOption()->Selected());
    data.SetDestination(mDestinationFolderControl->Folder());
    data.SetMaintainFolderStructure(mDestinationFolderControl->StructureOption()->Selected());
    if (data.Action() == Action::CreateEmptyProject)
        if (const auto panel = MainPanel())
            panel->SetWizardRedirectIndex(kResultsStep);
    return true;
}

bool ImageFinderSearchLocation::ProjectFileIsFree() {
    const auto file = mDestinationFolderControl->Folder()->Child(
        ProjectFiles::NormalizeProjectName(ImageFinderDataObject().NewProjectName()));
    return AbortIf(file && file->Exists(), ProjectChoiceStep::KProjectNameExists);
}
