#pragma once
// The first page of the image finder: what to do with the images it will find. "Add to Project"
// and "Search Project Files" (which marks the open project's matching images as favourites)
// need an open project and are greyed without one; "Create New Project" asks for the project's
// name; "Copy To Folder" copies the files. The favourites check box goes with adding and
// creating. An information button at the bottom left opens the image finder's tutorial page.
//
// The page opens on the choice the data holds, "Create New Project" in place of "Add to Project".
#include "app/finder/ProjectChoiceStep.h"

#include <memory>

class FlatUIRadioButton;

class ImageFinderAction : public ProjectChoiceStep {
public:
    inline static constexpr const char* kName = "Action";
    inline static constexpr const char* kDescription = "Choose what to do with the images";
    inline static constexpr const char* kAddToProjRdoText = "Add to Project";
    inline static constexpr const char* kAddToProjRdoDesc = "Add any found files to the active project";
    inline static constexpr const char* kCreateProjRdoText = "Create New Project";
    inline static constexpr const char* kCreateProjRdoDesc = "Create a new project from files";
    inline static constexpr const char* kCopyRdoText = "Copy To Folder";
    inline static constexpr const char* kCopyRdoDesc = "Copy any found files to a new location";
    inline static constexpr const char* kSearchProjectFiles = "Search Project Files";
    inline static constexpr const char* kMarkAsFavorites = "Mark found project files as favorites";
    // The tutorial page, on the product site of the installation settings.
    inline static constexpr const char* kTutorialPath = "/v7-image-finder-tutorials/";
    inline static constexpr const char* kProductSiteSetting = "product.site";

    explicit ImageFinderAction(std::shared_ptr<ImageFinderData> data);

    // Made when the page opens.
    const std::shared_ptr<FlatUIRadioButton>& AddRadioButton() const { return mAddRadioButton; }
    const std::shared_ptr<FlatUIRadioButton>& CreateProjectRadioButton() const {
        return mCreateProjectRadioButton;
    }
    const std::shared_ptr<FlatUIRadioButton>& CopyRadioButton() const { return mCopyRadioButton; }
    const std::shared_ptr<FlatUIRadioButton>& FavoriteRadioButton() const { return mFavoriteRadioButton; }

    // Stores the favourites flag; for a new project also the name, which must be given (the
    // placeholder text is no name).
    bool Validate() override;

protected:
    void Event_Open() override;

private:
    void Choose(Action action);

    std::shared_ptr<FlatUIRadioButton> mAddRadioButton;
    std::shared_ptr<FlatUIRadioButton> mCreateProjectRadioButton;
    std::shared_ptr<FlatUIRadioButton> mCopyRadioButton;
    std::shared_ptr<FlatUIRadioButton> mFavoriteRadioButton;
};
