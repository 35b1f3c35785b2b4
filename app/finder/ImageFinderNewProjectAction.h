#pragma once
// The first page of the image finder's new-project variant: a new project from found files, or
// an empty one, with the project's name (always asked) and, for found files, whether they become
// favourites. An empty project skips the name list and the review: Next goes on to the location
// page, and the wizard can no longer go back. The page always opens on "Create New Project".
#include "app/finder/ProjectChoiceStep.h"

#include <memory>

class FlatUIRadioButton;

class ImageFinderNewProjectAction : public ProjectChoiceStep {
public:
    inline static constexpr const char* kName = "Action";
    inline static constexpr const char* kDescription = "How do you want to create your project?";
    inline static constexpr const char* kCreateProjRdoText = "Create New Project";
    inline static constexpr const char* kCreateProjRdoDesc = "Create a new project from files";
    inline static constexpr const char* kCreateEmptyRdoText = "Create Empty Project";
    inline static constexpr const char* kCreateEmptyRdoDesc =
        "Create an empty project.  Images can be added to the project at anytime after project creation.";
    // The step of the location page, which an empty project goes on to.
    static constexpr int kLocationStep = 2;

    explicit ImageFinderNewProjectAction(std::shared_ptr<ImageFinderData> data);

    // Made when the page opens.
    const std::shared_ptr<FlatUIRadioButton>& CreateProjectRadioButton() const {
        return mCreateProjectRadioButton;
    }
    const std::shared_ptr<FlatUIRadioButton>& CreateEmptyRadioButton() const {
        return mCreateEmptyRadioButton;
    }

    // Stores the name, which must be given, then the favourites flag.
    bool Validate() override;

protected:
    void Event_Open() override;

private:
    std::shared_ptr<FlatUIRadioButton> mCreateProjectRadioButton;
    std::shared_ptr<FlatUIRadioButton> mCreateEmptyRadioButton;
};
