#include "app/finder/ProjectChoiceStep.h"

#include "core/extensions/TextExtensions.h"
#include "model/project/ProjectFiles.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/TextInputUserControl.h"

namespace {

constexpr platform::Colour kProjectChoiceStepInk = 0x000000;
constexpr int kFieldsLeft = 48;
constexpr int kFieldsWidth = 454;
constexpr int kNameHeight = 80;
constexpr int kCheckBoxHeight = 20;
constexpr int kCheckBoxSize = 12;
constexpr int kGap = 10;

} // namespace

void ProjectChoiceStep::MakeProjectFields() {
    mMarkAsFavoritesCheckbox = std::make_shared<FlatUICheckBox>(kImportAsFavorites, kCheckBoxSize);
    mMarkAsFavoritesCheckbox->SetTextColor(kProjectChoiceStepInk);
    mMarkAsFavoritesCheckbox->SetTextPlacement(FlatUICheckBox::TextPlacementEnum::TextRight);
    mProjectNameInputControl =
        std::make_shared<TextInputUserControl>(KEnterProjectName, ImageFinderDataObject().NewProjectName());
    mProjectNameInputControl->SetTextColor(kProjectChoiceStepInk);
}

void ProjectChoiceStep::PlaceProjectFields() {
    AddUserControl(mProjectNameInputControl, kNameHeight, kFieldsWidth, kFieldsLeft, 0);
    AddUserControl(mMarkAsFavoritesCheckbox, kCheckBoxHeight, kFieldsWidth, kFieldsLeft, 0);
    mMarkAsFavoritesCheckbox->SetTextColor(kProjectChoiceStepInk);
    mMarkAsFavoritesCheckbox->SetSelected(ImageFinderDataObject().MarkImportedImagesAsFavorites());
}

void ProjectChoiceStep::ShowCheckBoxBelowName() {
    if (!mMarkAsFavoritesCheckbox)
        return;
    mMarkAsFavoritesCheckbox->SetVisible(true);
    mMarkAsFavoritesCheckbox->SetTop(mProjectNameInputControl->Top() + mProjectNameInputControl->Height() +
                                     kGap);
}

void ProjectChoiceStep::ShowCheckBoxInNamePlace() {
    if (!mMarkAsFavoritesCheckbox)
        return;
    mMarkAsFavoritesCheckbox->SetTop(mProjectNameInputControl->Top());
    mMarkAsFavoritesCheckbox->SetVisible(true);
}

bool ProjectChoiceStep::ValidateProjectName(bool requiredRefused) {
    const std::string name = Extensions::TrimmedName(mProjectNameInputControl->Text());
    ImageFinderDataObject().SetNewProjectName(name);
    bool valid = AbortIf(requiredRefused || name.empty(), KProjectNameRequired);
    // The name becomes a file in the chosen folder: folder parts would place it, and whatever
    // it replaces, elsewhere.
    if (valid)
        valid = AbortIf(!platform::FolderItem::IsSingleComponent(ProjectFiles::NormalizeProjectName(name)),
                        Extensions::ReplaceFirst(ProjectFiles::kInvalidProjectName, "{0}", name));
    SetValid(valid);
    mProjectNameInputControl->SetBackColor(kRefusedColor);
    Invalidate();
    return valid;
}
