#pragma once
// The work of the image import window, apart from what it shows: the JPEG files it was given
// are worked off in ticks of a short timer on the main thread from the start on; the 250 ms start
// delay only lets a refused or at once cancelled run go without a word. The files are read and
// decoded ahead on every core the process may use (ImportReadAhead); a tick stores the ones
// ready, in the order given, for as long as kTickBudget allows, so the window repaints and
// answers between ticks. The readers make the thumbnails and the pictures' stored forms too; the
// new images of a tick are written in one transaction away from the main thread (ImportWrites),
// and handed to the project in their order once they are in its file. A file whose name is new to the project
// becomes a new image (the hooks called first, then saved and handed to the project with event 1). A file
// whose name a project image's file has is that photograph again when it is the same file or the same shot
// (ImageHelper::CompareShots, or the same bytes): it updates the image as the behaviour says.
// A different photograph of a known name (two camera bodies both write IMG_0001.JPG) never
// replaces the first: it is imported beside it under a name that tells them apart, and an
// update-only run passes it over. When the queue is empty or the run was cancelled, events 5
// (with the count, the unreadable, damaged and passed-over files) and 11 are posted and
// OnFinished is called; Summary tells the photographer the rest. A write the project file refuses
// for good ends the run: the file keeps the photographs before it, and the summary names the
// others as not imported.
#include "app/ImportSummary.h"
#include "core/work/RunningWork.h"
#include "imaging/helpers/PhotoIdentity.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/ImageKinds.h"
#include "platform/FolderItem.h"
#include "platform/Timer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

class ImportReadAhead;
class ImportWrites;
struct ReadPhoto;

class ImportRun {
public:
    using Behavior = GlobalDefs::EnumImportBehaviorType;
    // Called with every newly imported image before it is saved; what it sets is saved.
    using ImportHook = std::function<bool(const std::shared_ptr<Image>& image)>;
    // A hook is known by the key it was added under, since delegates cannot be compared.
    using HookKey = const void*;

    inline static constexpr std::int64_t kImageLimit = 99000000;
    inline static constexpr int kStartDelay = 250;
    // Short, so that the ticks follow one another as fast as the files are read: a tick stores a
    // few at the most, and a longer wait between ticks would cap the import below the decoders.
    inline static constexpr int kWorkPeriod = 4;
    // How long a tick goes on storing files that are ready; the first file is always stored. The
    // commit of their writes comes on top.
    inline static constexpr std::chrono::milliseconds kTickBudget{8};
    // The most files a tick stores, so that the count and the thumbnail shown move on at a pace
    // the photographer can follow however fast the files come, and the window answers between.
    inline static constexpr int kMostPerTick = 4;
    inline static constexpr const char* kImportingImage = "Importing Image:";
    inline static constexpr const char* kImportingImage2 = "Importing Image";
    inline static constexpr const char* kUpdatingImage = "Updating Image";
    inline static constexpr const char* kOf = "of";
    inline static constexpr const char* kFewSecondsLeft = "A few seconds left";
    inline static constexpr const char* kSecondsLeft = "About {0} seconds left";
    inline static constexpr const char* kMinuteLeft = "About a minute left";
    inline static constexpr const char* kMinutesLeft = "About {0} minutes left";
    // The run in the record of running work, from its start to its end: "{0}" how many files.
    inline static constexpr const char* kImporting = "the import of {0} files";
    inline static constexpr const char* kRecordKind = "import";
    // Told at the next start of a run the program's end cut short, however it ended: "{0}" the
    // files handled, "{1}" the run's files.
    inline static constexpr const char* kStoppedAtEnd =
        "An import was stopped when the program ended, after {0} of its {1} files. Add the files "
        "again to import the rest.";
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
    // What the next start tells of a run the program's end cut short (kStoppedAtEnd).
    static std::string LeftUndoneLine(const RunningWork::Note& note);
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
    // Taken up after the file in hand: the run then ends as finished, Cancelled set; what was
    // imported stays.
    void Cancel() { mCancelled = true; }
    // The window was closed: the run ends at once, as cancelled, and the end is announced. (So
    // it ends too when the program is ending: the record of running work stops it.)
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
    // A hook found the XMP of the photograph being imported unreadable: it comes in without its
    // rating and keywords, and the summary says so.
    void NoteUnreadableMetadata();

    // The photograph being imported, while the hooks are called; nullptr otherwise.
    const ImageHelper::PhotoFile* CurrentPhoto() const { return mCurrentPhoto; }

    // What the window shows: the verb, the file name, "k of n", the bar's value and maximum, and
    // the last file's thumbnail (nullptr before the first and after an unreadable file).
    const std::string& Verb() const { return mVerb; }
    const std::string& CurrentFileName() const { return mCurrentFileName; }
    std::string CountText() const;
    // How long the rest of the queue will take at the pace of the files handled so far; nothing
    // until a few files tell the pace.
    std::optional<std::chrono::seconds> TimeLeft() const;
    // "About 40 seconds left" and the like; empty for nothing.
    static std::string TimeLeftText(std::optional<std::chrono::seconds> left);
    std::int32_t Progress() const { return mProgVal; }
    // Whether the start delay has yet to pass (the window of a refused run still stands).
    bool InStartDelay() const { return mStartDelay.IsRunning(); }
    std::int32_t ProgressMaximum() const { return mProgMax + 1; }
    const std::shared_ptr<platform::Picture>& Thumbnail() const { return mThumbnail; }
    // The most memory the reads ahead held at once, in bytes, so far.
    std::size_t MostHeldBytes() const;
    // What the run did besides adding photographs, complete once it has finished.
    const ImportSummary& Summary() const { return mSummary; }

    // After each tick that handled a file or found one unreadable, and once the run has ended
    // (main thread).
    std::function<void()> OnChanged;
    std::function<void()> OnFinished;

private:
    // Learns the project's images, asks for the first reads and starts the ticks that store
    // them; once, at the first of the start and the end of the start delay.
    void Begin();
    void StartDelayAction();
    void ImportWorkTimerAction();
    // A file read and decoded; nothing when it could not be (the reason is logged).
    using FileRead = std::optional<ReadPhoto>;
    // Lists what the read found wrong; the photograph when there is one.
    FileRead Accept(const platform::FolderItem& file, FileRead read);
    // Hands the images whose writes have ended to the project, in their order, once no write
    // runs; those that could not be stored are not counted as imported.
    void HandOverWritten();
    // What becomes of a queued file.
    struct Match {
        enum class Action { PassOver, Import, Update };
        Action What = Action::PassOver;
        std::shared_ptr<Image> Updated; // Update: the image it updates
        std::string Name;               // Import: the name its image takes
        bool NotUpdated = false;        // PassOver: a different photograph an update-only run leaves
        bool InProject = false;         // PassOver: the same photograph, in the project already
    };
    Match MatchOf(const platform::FolderItem& file);
    // Whether handling the file as matched reads it: an import, or an update of a changed file
    // or of every file when forced.
    bool NeedsRead(const platform::FolderItem& file, const Match& match) const;
    // Handles the last file of the queue; false when its read is not done yet (it stays queued).
    bool HandleNext();
    // Whether the file holds the photograph of the image: the same file, the same shot, or the
    // same bytes; Unknown when nothing tells.
    ImageHelper::ShotMatch Compare(const platform::FolderItem& file, const Image& image);
    const ImageHelper::PhotoIdentity& IdentityOf(const platform::FolderItem& file);
    // The name for a new image of the file that no image of the project or of this run has.
    std::string DistinctName(const std::string& fileName);
    // Notes the image's file name and name, so later files of the run are matched against it.
    void Know(const std::shared_ptr<Image>& image);
    // Asks for the reads of the next files of the queue that will be read; with `whileWanted`,
    // further on as long as the readers have room for more (ImportReadAhead::WantsMore).
    void ReadAhead(bool whileWanted = false);
    // The reads ahead, made at the first use.
    ImportReadAhead& Reads();
    void ImportImage(const platform::FolderItem& file, FileRead read, const std::string& name);
    // `read` is the file's when NeedsRead said so.
    void UpdateImage(const platform::FolderItem& file, const std::shared_ptr<Image>& image,
                     std::optional<FileRead> read);
    // Whether the project stores exactly this thumbnail for the image: its file is unchanged.
    static bool HoldsStoredThumb(const std::shared_ptr<Image>& image, const std::vector<std::uint8_t>& thumb);
    void UpdateUI(const std::string& verb, const Image& image);
    // The files handled whose outcome is kept: a new photograph counts once its row is committed
    // to the project file, so that the record of running work never tells more than came in.
    int KeptCount() const;
    // The thumbnail of the last file handled onto what the window shows.
    void ShowProgress();
    void Finish(bool announce);

    std::vector<platform::FolderItem> mFolderQueue;
    Behavior mImportBehavior = Behavior::AddNew;
    bool mForceUpdate = false;
    bool mMarkImportedImagesAsFavorties = false;
    bool mCancelled = false;
    bool mFinished = false;
    bool mWorking = false;
    bool mBegun = false;
    // A hook found the XMP of the photograph in hand unreadable.
    bool mMetadataUnreadable = false;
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
    // The thumbnail of the last file handled, and whether the window has yet to show it.
    std::shared_ptr<platform::Picture> mLastThumb;
    bool mProgressChanged = false;
    // Made at the first read; ended with the run.
    std::unique_ptr<ImportReadAhead> mReadAhead;
    // The new images' writes; ended with the run, once they are all handed over.
    std::unique_ptr<ImportWrites> mWrites;
    // The file's name of each image being written and, when renamed, its summary entry.
    struct Unwritten {
        std::string FileName;
        std::optional<std::pair<std::string, std::string>> Renamed;
        bool MetadataUnreadable = false;
    };
    std::map<const Image*, Unwritten> mUnwritten;
    // Stored, to be handed to the project.
    std::vector<std::shared_ptr<Image>> mWritten;
    std::size_t mMostHeld = 0; // of the reads ahead, once they have ended
    // The files of the queue ReadAhead has looked at.
    std::set<std::filesystem::path> mLookedAhead;
    // When the first file was handled, for the time left.
    std::optional<std::chrono::steady_clock::time_point> mWorkStarted;
    // Begins the reads as soon as the caller's set-up (hooks, pairs) is done.
    platform::Timer mReadStart;
    platform::Timer mStartDelay;
    platform::Timer mImportWorkTimer;
    // From the start of a run that was not refused to its end.
    std::unique_ptr<RunningWork::Entry> mRecord;
};

} // namespace ImportWindow
