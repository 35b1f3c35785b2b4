#pragma once
// The work of the image import window, apart from what it shows: the JPEG files it was given
// are worked off one imported or updated file per tick of a 15 ms timer on the main thread,
// after a 250 ms start delay. A file whose name is new to the project becomes a new image (the
// hooks called first, then saved and handed to the project with event 1). A file whose name a
// project image's file has is that photograph again when it is the same file or the same shot
// (ImageHelper::CompareShots, or the same bytes): it updates the image as the behaviour says.
// A different photograph of a known name (two camera bodies both write IMG_0001.JPG) never
// replaces the first: it is imported beside it under a name that tells them apart, and an
// update-only run passes it over. When the queue is empty or the run was cancelled, events 5
// (with the count, the unreadable, damaged and passed-over files) and 11 are posted and
// OnFinished is called; Summary tells the photographer the rest.
#include "app/ImportSummary.h"
#include "imaging/helpers/PhotoIdentity.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/ImageKinds.h"
#include "platform/FolderItem.h"
#include "platform/Timer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Image;
namespace platform {
class DragItem;
class Picture;
} // namespace platform

namespace ImportWindow {

class ImportRun {
public:
    using Behavior = GlobalDefs::EnumImportBehaviorType;
    // Called with every newly imported image before it is saved; what it sets is saved.
    using ImportHook = std::function<bool(const std::shared_ptr<Image>& image)>;
    // A hook is known by the key it was added under, since delegates cannot be compared.
    using HookKey = const void*;

    inline static constexpr std::int64_t kImageLimit = 99000000;
    inline static constexpr int kStartDelay = 250;
    inline static constexpr int kWorkPeriod = 15;
    inline static constexpr const char* kImportingImage = "Importing Image:";
    inline static constexpr const char* kImportingImage2 = "Importing Image";
    inline static constexpr const char* kUpdatingImage = "Updating Image";
    inline static constexpr const char* kOf = "of";
    inline static constexpr const char* kMaxImageCancelledText =
        "Import Cancelled\n\nProjects may not contain more than $NUM$ images.";
    inline static constexpr const char* kMaxImageWarningText =
        "Import Warning\n\nWe recommend that projects contain no more than $NUM$ images. Projects containing "
        "more than $NUM$ images may become unstable. \n\nClick CANCEL to abort this import or OK to "
        "continue. ";

    // Keeps the JPEG files of the list (the last entry is handled first) and starts the delay.
    // Over the image limit it refuses (a project without images) or warns and may be cancelled;
    // a refused or cancelled run ends at the delay's tick without importing or posting anything.
    ImportRun(std::vector<platform::FolderItem> files, Behavior behavior, bool forceUpdate,
              bool markAsFavourites);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // What an import of `entries` files does about the image limit: goes on, is refused (a project
    // without images), or asks whether to go on. Only new-files-only imports count the project's
    // images; an update-only import is never asked.
    enum class LimitCheck { Within, Refuse, Warn };
    static LimitCheck CheckImageLimit(std::int64_t entries, std::int64_t projectImages, Behavior behavior,
                                      std::int64_t limit = kImageLimit);

    // The direct entries of a folder, queued so that they are handled in the listing's order; a
    // file alone for a file.
    static std::vector<platform::FolderItem> QueueOf(const platform::FolderItem& item);
    // The files of a drag: a dragged folder's entries as QueueOf queues them (the other dragged
    // items ignored), or else every dragged file in drag order; nothing for a drag without files.
    static std::vector<platform::FolderItem> QueueOf(const platform::DragItem& drag);

    // Pairs the files of an update-only run with the images they update, by the file's path: each
    // file then updates its paired image (one pair per file taken, in the order given) instead of
    // the project image of its name, and a file without a pair is passed over. Before the start.
    using ImagePairs = std::multimap<std::filesystem::path, std::shared_ptr<Image>>;
    void PairWith(ImagePairs pairs);

    void AddHook(HookKey key, ImportHook hook);
    void RemoveHook(HookKey key);
    // Taken up after the file in hand: the run then ends as finished, Cancelled set.
    void Cancel() { mCancelled = true; }
    // The window was closed: the run ends at once, as cancelled, and the end is announced.
    void Close();
    bool Cancelled() const { return mCancelled; }
    bool IsFinished() const { return mFinished; }

    // The side of the thumbnail of each file shown, the whole photograph fitted inside or (crop)
    // the square filled; 150, cropped, unless set. Before the start.
    void SetThumbnailBox(int side, bool crop) {
        mThumbnailSide = side;
        mThumbnailCrop = crop;
    }
    // The names of the files that could not be read as photographs, and of those an update-only
    // run passed over because the project's photograph of the same name is another one, so far.
    const std::vector<std::string>& UnreadableFiles() const { return mSummary.Unreadable; }
    const std::vector<std::string>& SkippedFiles() const { return mSummary.NotUpdated; }

    // The photograph being imported, while the hooks are called; nullptr otherwise.
    const ImageHelper::PhotoFile* CurrentPhoto() const { return mCurrentPhoto; }

    // What the window shows: the verb, the file name, "k of n", the bar's value and maximum, and
    // the last file's thumbnail (nullptr before the first and after an unreadable file).
    const std::string& Verb() const { return mVerb; }
    const std::string& CurrentFileName() const { return mCurrentFileName; }
    std::string CountText() const;
    std::int32_t Progress() const { return mProgVal; }
    std::int32_t ProgressMaximum() const { return mProgMax + 1; }
    const std::shared_ptr<platform::Picture>& Thumbnail() const { return mThumbnail; }
    // What the run did besides adding photographs, complete once it has finished.
    const ImportSummary& Summary() const { return mSummary; }

    // After each file shown, and once the run has ended (main thread).
    std::function<void()> OnChanged;
    std::function<void()> OnFinished;

private:
    void StartDelayAction();
    void ImportWorkTimerAction();
    // A file read and decoded; nothing when it could not be (the reason is logged).
    using FileRead = std::optional<ImageHelper::PhotoFile>;
    // Any thread.
    static FileRead ReadFile(const platform::FolderItem& file);
    // Lists what the read found wrong; the photograph when there is one.
    std::optional<ImageHelper::PhotoFile> Accept(const platform::FolderItem& file, FileRead read);
    // Whether the file is read ahead: a file no image's file shares its name with, to be imported.
    bool IsNew(const platform::FolderItem& file) const;
    // What becomes of a queued file.
    struct Match {
        enum class Action { PassOver, Import, Update };
        Action What = Action::PassOver;
        std::shared_ptr<Image> Updated; // Update: the image it updates
        std::string Name;               // Import: the name its image takes
        bool NotUpdated = false;        // PassOver: a different photograph an update-only run leaves
    };
    Match MatchOf(const platform::FolderItem& file);
    // Whether the file holds the photograph of the image: the same file, the same shot, or the
    // same bytes; Unknown when nothing tells.
    ImageHelper::ShotMatch Compare(const platform::FolderItem& file, const Image& image);
    const ImageHelper::PhotoIdentity& IdentityOf(const platform::FolderItem& file);
    // The name for a new image of the file that no image of the project or of this run has.
    std::string DistinctName(const std::string& fileName);
    // Notes the image's file name and name, so later files of the run are matched against it.
    void Know(const std::shared_ptr<Image>& image);
    void ReadAhead();
    void ImportImage(const platform::FolderItem& file, FileRead read, const std::string& name);
    void UpdateImage(const platform::FolderItem& file, const std::shared_ptr<Image>& image);
    void UpdateUI(const std::string& verb, const Image& image);
    void Finish(bool announce);
    // The file read as a photograph; nothing, noted as unreadable, when it is none.
    std::optional<ImageHelper::PhotoFile> ReadPhoto(const platform::FolderItem& file);

    std::vector<platform::FolderItem> mFolderQueue;
    Behavior mImportBehavior = Behavior::AddNew;
    bool mForceUpdate = false;
    bool mMarkImportedImagesAsFavorties = false;
    bool mCancelled = false;
    bool mFinished = false;
    bool mWorking = false;
    // The project's images (and this run's) by the name of their file.
    std::multimap<std::string, std::shared_ptr<Image>> mKnownFiles;
    // The images' names, folded to lower case: a new name must differ from each.
    std::set<std::string> mTakenNames;
    std::map<std::filesystem::path, ImageHelper::PhotoIdentity> mIdentities;
    std::optional<ImagePairs> mPairs;
    std::vector<std::pair<HookKey, ImportHook>> mImportHooks;
    std::int32_t mProgMax = 0;
    std::int32_t mProgVal = 0;
    std::string mVerb = kImportingImage;
    std::string mCurrentFileName;
    std::shared_ptr<platform::Picture> mThumbnail;
    int mThumbnailSide = 150;
    bool mThumbnailCrop = true;
    const ImageHelper::PhotoFile* mCurrentPhoto = nullptr;
    ImportSummary mSummary;
    std::filesystem::path mReadAheadPath;
    std::future<FileRead> mReadAhead;
    // The thread that reads ahead, the same for every file of the run: the memory it reads and
    // decodes into serves file after file instead of fresh pages for each.
    class Reader;
    std::unique_ptr<Reader> mReader;
    platform::Timer mStartDelay;
    platform::Timer mImportWorkTimer;
};

} // namespace ImportWindow
