#pragma once
// The Images menu's commands: importing and updating the project's images from folders,
// bringing image records back in line with their files, metadata, the exports of the images a
// sub-project uses, and the image finder, also in its variant that makes a new project (of found
// images, or an empty one). Each handler answers whether it handled the command.
// Main thread only.
#include "app/commands/ImagesInUse.h"

#include <optional>
#include <string>
#include <vector>

class EventManager;
class ProjectManager;

class ImagesMenuCommands {
public:
    inline static constexpr const char* kAllImagesCopied = "All images in use copied to {1}.";
    inline static constexpr const char* kNumImagesCopied =
        "{0} out of {1} images in use copied to {3}.\n       \nPlease ReSync and Update image paths to "
        "correct this.";
    inline static constexpr const char* kNoImagesCanceling = "No images in use, canceling. ";
    // The copy of the images in use: its window's text ("{0}" the folder), its words in the record
    // ("{0}" how many, "{1}" the folder), and its stop by the photographer ("{0}" the files come to,
    // "{1}" all of them; "{0}" the folder).
    inline static constexpr const char* kCopyingImagesInUseText =
        "Copying the images in use into \"{0}\". Escape stops the copy after the file in hand.";
    inline static constexpr const char* kCopyingImagesInUse = "the copy of {0} images in use into \"{1}\"";
    inline static constexpr const char* kCopyingImagesInUseOne = "the copy of 1 image in use into \"{1}\"";
    inline static constexpr const char* kImagesCopyStopped =
        "The copy of the images in use was stopped after {0} of {1} files.";
    inline static constexpr const char* kImagesCopyStoppedWhere = "The files copied so far are in \"{0}\".";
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
    // The copy of `paths` into `target`, long work in the record shown in its window; nothing
    // when the program's end cut it short (the next start tells it).
    std::optional<ImagesInUse::CopyOutcome> CopyImagesInUse(const std::vector<std::string>& paths,
                                                            const platform::FolderItem& target);

    ProjectManager& mProjects;
    EventManager& mBus;
};
