#pragma once
// The image finder's folders: the folder to search, with "Search sub folders", and, as the
// action needs, a second folder: the destination of a copy, with "Maintain folder structure",
// or the folder of a new project. On Next the folders the action needs are checked and all four
// choices stored. A new project is refused when its file is already in the chosen folder, so no
// project is ever created over another. An empty project needs no search: Next goes straight on
// to the results page. A search of the open project's images needs no folder.
#include "app/finder/ImageFinderStepBase.h"

#include <memory>

class FolderSelectionControl;

class ImageFinderSearchLocation : public ImageFinderStepBase {
public:
    inline static constexpr const char* kName = "Location";
    inline static constexpr const char* kDescription = "Choose a search location";
    inline static constexpr const char* kNewProjectDescription =
        "Choose your image source and a location for the project";
    inline static constexpr const char* kEmptyProjectDescription = "Choose a project location";
    inline static constexpr const char* kSource = "Source";
    inline static constexpr const char* kSearchSub = "Search sub folders";
    inline static constexpr const char* kDestination = "Destination";
    inline static constexpr const char* kMaintainStructure = "Maintain folder structure";
    inline static constexpr const char* kProvideSource = "Please specify a search folder.";
    inline static constexpr const char* kProvideSourceAndDestination =
        "To copy files, please provide both source and a destination folder.";
    inline static constexpr const char* kProjectLocation =
        "Please provide a folder location for the new project.";
    // The step of the results page, which an empty project goes on to.
    static constexpr int kResultsStep = 4;

    explicit ImageFinderSearchLocation(std::shared_ptr<ImageFinderData> data);

    // Made when the page opens.
    const std::shared_ptr<FolderSelectionControl>& SourceFolderControl() const {
        return mSourceFolderControl;
    }
    const std::shared_ptr<FolderSelectionControl>& DestinationFolderControl() const {
        return mDestinationFolderControl;
    }

    // Shows the groups the action needs; nothing before the page has opened.
    void UpdateUIState() override;
    bool Validate() override;

protected:
    void Event_Open() override;

private:
    // False (after the message) when the new project's file is already in its folder.
    bool ProjectFileIsFree();

    std::shared_ptr<FolderSelectionControl> mSourceFolderControl;
    std::shared_ptr<FolderSelectionControl> mDestinationFolderControl;
};
