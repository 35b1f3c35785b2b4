#pragma once
// What the two first pages of the image finder share for the choice that makes a new project:
// the "Enter Project Name" input, showing the name stored last, and the "Import images as
// favorites" check box, placed under the page's choices, and the checks of the typed name. A
// name must make one project file name in a folder (no folder parts); a refused name is shown in
// a message and tints the input red. Main thread only.
#include "app/finder/ImageFinderStepBase.h"

#include <memory>
#include <string>

class FlatUICheckBox;
class TextInputUserControl;

class ProjectChoiceStep : public ImageFinderStepBase {
public:
    inline static constexpr const char* kImportAsFavorites = "Import images as favorites";
    inline static constexpr const char* KEnterProjectName = "Enter Project Name";
    inline static constexpr const char* KProjectNameRequired =
        "A valid project name is required to create a new project.";
    inline static constexpr const char* KProjectNameExists =
        "The supplied project name for the new project already exists.  Please choose a unique name for "
        "the project.";
    // Faint red: the input of a refused name.
    static constexpr platform::Colour kRefusedColor = 0xDDFF0000;

    using ImageFinderStepBase::ImageFinderStepBase;

    // Made when the page opens.
    const std::shared_ptr<TextInputUserControl>& ProjectNameInputControl() const {
        return mProjectNameInputControl;
    }
    const std::shared_ptr<FlatUICheckBox>& MarkAsFavoritesCheckbox() const {
        return mMarkAsFavoritesCheckbox;
    }

protected:
    // Makes the input and the check box from the data; they are placed by PlaceProjectFields.
    void MakeProjectFields();
    // The input (80 high, 454 wide, 48 from the left) at the page's cursor, the check box 10
    // under it, ticked as the data says.
    void PlaceProjectFields();
    // The check box shown 10 under the input, or moved up into the input's place.
    void ShowCheckBoxBelowName();
    void ShowCheckBoxInNamePlace();

    // Stores the typed name in the data; refuses it, with `requiredRefused` or when it cannot be
    // a project file's name, and tints the input. Answers whether it passed (also kept in Valid).
    bool ValidateProjectName(bool requiredRefused);

private:
    std::shared_ptr<TextInputUserControl> mProjectNameInputControl;
    std::shared_ptr<FlatUICheckBox> mMarkAsFavoritesCheckbox;
};
