#pragma once
// The image records of the open project in the order loaded or added, with the lookups, filters,
// sorts and used-image figures the views ask for, deleting and saving records, the picture caches
// the records hold, the tasks that read and write the files' ratings and keywords, and the
// handlers that list imported images and refresh edited ones. Main thread only.
#include "core/types/Guid.h"
#include "platform/FolderItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EventObject;
class Image;
class MetaDataReadTask;
class MetaDataWriteTask;
class RunningWork;
class PendingWrites;
class PersistenceManager;
class ImageGroupManager;
class KeywordManager;
class SettingsManager;
class SubProjects;

class ProjectImages {
public:
    inline static constexpr const char* kDeleteUnusedImagesPrompt = "Delete {0} Unused Images From Project?";
    inline static constexpr const char* kTrackFile =
        "The edited photo could not be read back into the project. The editor may still have the "
        "file open: close it there, then choose Update Image on the photo.\n\n{0}";

    using ImageList = std::vector<std::shared_ptr<Image>>;
    using ImageMap = std::map<std::string, std::shared_ptr<Image>>;

    // The used-image figures are those of the sub-projects' active one. Subscribes to the image
    // events (1, imported; 10, edited) of the event bus there is, if any.
    // Patterns are the settings', image groups the catalogue's and keywords the keyword
    // catalogue's.
    ProjectImages(const SubProjects& subProjects, SettingsManager& settings, RunningWork& work,
                  ImageGroupManager& imageGroups, KeywordManager& keywords, PendingWrites& kept,
                  PersistenceManager& records);
    ~ProjectImages();
    ProjectImages(const ProjectImages&) = delete;
    ProjectImages& operator=(const ProjectImages&) = delete;

    const ImageList& Images() const { return mImages; }
    // The list replaced whole, as a project load reads it. The records listed are stored through
    // the list's engine, as every record it adds is.
    void SetImages(ImageList images);
    // Appends the record, stored through the list's engine, unless one with its Id is listed: a
    // second entry would be counted, flagged and deleted twice.
    void AddImage(std::shared_ptr<Image> image);
    // The listed image of that Id, else the background pattern of that Id; nullptr for neither.
    std::shared_ptr<Image> GetImage(const Guid& id) const;

    // Imports the files (JPEGs only) through the import window: new names are added, images of
    // names already in the project refreshed from their files. Nothing for an empty list.
    void AddFiles(const std::vector<platform::FolderItem>& files, bool markAsFavourites);

    // Built afresh on each call; of two images with the same key the later one wins. Keys are
    // compared exactly: two names that differ in letter case are two files here.
    ImageMap GetImagesByName() const;
    ImageMap GetImagesByPath() const;
    // New lists in list order: ReviewStatus 1, and every other status.
    ImageList GetFavoriteImages() const;
    ImageList GetNonFavoriteImages() const;
    // Stable sorts of the given list, or of the project's list for nullptr; the sorted list comes
    // back. Images without a capture date go after the dated ones and keep having none.
    const ImageList& SortedImagesByDate(ImageList* images = nullptr);
    const ImageList& SortedImagesByFilename(ImageList* images = nullptr);

    // What the active module's sub-project uses; false and 0 in the other modules.
    bool ImageIsUsed(const Guid& id) const;
    std::int32_t UsedImageCount() const;
    // The listed images that sub-project does not use.
    std::int32_t UnusedImageCount() const;

    // Deletes the stored record of every entry with that Id and takes them off the list.
    void DeleteImage(const Guid& id);
    // Asks, then deletes every image that no image frame of the project refers to. Raises
    // FException, deleting nothing, when the frames cannot be read.
    void DeleteUnusedImages();
    void SaveImages();

    // Every image lets go of its proxy and file metadata.
    void FlushProxies();
    // Every image lets go of its thumbnail texture when the threshold is 0 or the texture was
    // last used before it (seconds).
    void FlushThumbTextures(double threshold);
    // The colour profile data of the first image, read from its file when not known yet; empty
    // without images.
    std::string GetColorProfile() const;

    // Hands the images to the one reader (writer) task, made on first use.
    void ReadImageMetaData(const ImageList& images);
    void WriteImageMetaData(const ImageList& images);
    const std::shared_ptr<MetaDataReadTask>& MetaDataReader() const { return mMetaDataReader; }
    // Stops the metadata reads and writes after the file in hand, while the program's settings
    // still stand: writes left undone stay in the record of running work for the next start
    // (MetaDataWriteTask). Called as
    // the program ends.
    void StopMetaDataTasks();

private:
    void OnImageImported(const std::shared_ptr<EventObject>& e);
    void OnImageEdited(const std::shared_ptr<EventObject>& e);

    const SubProjects& mSubProjects;
    SettingsManager& mSettings;
    RunningWork& mWork;
    ImageGroupManager& mImageGroups;
    KeywordManager& mKeywords;
    PendingWrites& mKept;
    PersistenceManager& mRecords;
    ImageList mImages;
    std::shared_ptr<MetaDataReadTask> mMetaDataReader;
    std::shared_ptr<MetaDataWriteTask> mMetaDataWriter;
    // What the bus holds weakly for the subscriptions: it lives as long as the list.
    std::shared_ptr<int> mEventsListener = std::make_shared<int>(0);
};
