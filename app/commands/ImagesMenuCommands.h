#pragma once
// The Images menu's commands: importing and updating the project's images from folders,
// bringing image records back in line with their files, metadata, the exports of the images a
// sub-project uses, and the image finder, also in its variant that makes a new project (of found
// images, or an empty one). Each handler answers whether it handled the command.
// Main thread only.
class EventManager;
class ProjectManager;

class ImagesMenuCommands {
public:
    inline static constexpr const char* kAllImagesCopied = "All images in use copied to {1}.";
    inline static constexpr const char* kNumImagesCopied =
        "{0} out of {1} images in use copied to {3}.\n       \nPlease ReSync and Update image paths to "
        "correct this.";
    inline static constexpr const char* kNoImagesCanceling = "No images in use, canceling. ";
    inline static constexpr const char* kNoImagesFound =
        "No matching images were found in the selected directory.";

    // `projects` and `bus` are the run's and outlive the commands.
    ImagesMenuCommands(ProjectManager& projects, EventManager& bus) : mProjects(projects), mBus(bus) {}
    ImagesMenuCommands(const ImagesMenuCommands&) = delete;
    ImagesMenuCommands& operator=(const ImagesMenuCommands&) = delete;

    bool _ImagesAddImagesToProject_Action();
    bool _ImagesAddAndUpdateImages_Action();
    bool _ImagesReSyncImages_Action();
    bool _ImagesRebuildProxyImages_Action();
    bool _ImagesReadMetaData_Action();
    bool _ImagesWriteMetaData_Action();
    bool _ImagesExportImagesInAlbum_Action();
    bool _ImagesExportListOfImagesInAlbum_Action();
    bool _ImagesDeleteUnusedImages_Action();
    bool _ImagesCopyListForLightroom_Action();
    bool _ImagesFindImages_Action();
    bool _ImagesNewProjectFromImages_Action();

private:
    ProjectManager& mProjects;
    EventManager& mBus;
};
