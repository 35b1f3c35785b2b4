#pragma once
// The background work on the project's images: which images the active module's sub-project
// uses, and reading and writing the XMP rating of image files. Each task copies what it needs
// from the records on the main thread, works on the copies on its own thread, and hands its
// results back to the main thread, where alone the records are changed.
//
// Reading and decoding files belongs to the imaging library, which this library cannot see: the
// application registers its readers here at start-up (ProjectImageFiles::Register).
#include "core/threads/Task.h"
#include "core/types/Date.h"
#include "core/types/Guid.h"
#include "core/work/RunningWork.h"
#include "model/project/ImageKinds.h"
#include "platform/FolderItem.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Image;
class KeywordManager;
class ModuleManager;
class SettingsManager;
class ProjectContext;
class ProjectItem;

namespace ProjectImageFiles {

// The XMP fields of one file that the project keeps.
struct XmpFields {
    std::int32_t Rating = 0;
    std::vector<std::string> Keywords;
};

struct Services {
    // The file's XMP fields (none for a file without XMP). Raises std::runtime_error, with the
    // reason naming the file, when the file or its metadata cannot be read: a read that failed
    // is never a file without metadata. Called on a task's thread.
    std::function<XmpFields(const std::string& path)> ReadXmp;
    // Writes the rating and the keywords into the file's XMP: the catalogue's keywords in the
    // file are replaced by these, its other fields kept. Raises std::runtime_error, with the
    // reason naming the file, when it cannot (the file is then as it was). Called on a task's
    // thread.
    std::function<void(const std::string& path, std::int32_t rating,
                       const std::vector<std::string>& keywords)>
        WriteXmp;
    // The embedded ICC profile, read from the file's markers; empty when there is none.
    std::function<std::string(const std::string& path)> ReadColorProfile;
    // The photograph's size as shown (its EXIF orientation applied), read from the file's
    // markers; nothing when the file cannot be read.
    std::function<std::optional<std::pair<int, int>>(const std::string& path)> ReadUprightSize;
    // Imports the files into the open project through the import window: one record per new
    // file, saved and announced with event 1; records of files already in the project refreshed
    // as the behaviour asks. False when the photographer cancelled or closed the window.
    std::function<bool(const std::vector<platform::FolderItem>& files,
                       GlobalDefs::EnumImportBehaviorType behavior, bool forceUpdate, bool markAsFavourites)>
        ImportFiles;
    // Rebuilds the record from its file and saves it; false when the file cannot be read.
    std::function<bool(Image& image, const platform::FolderItem& file, bool markFavourite)> UpdateFromFile;
    // True while main-thread work on images must pause: no application object, or it has begun
    // its crash report.
    std::function<bool()> ApplicationUnavailable;
};

// Replaces the registered services (tests register their own; an empty set forgets them).
void Register(Services services);
const Services& Current();

} // namespace ProjectImageFiles

// The Id texts (lower case) of the images the sub-project's pages place in image frames,
// background patterns left out.
std::set<std::string> UsedImageIds(const ProjectItem& item);
// The Id text as the used-image sets hold it.
std::string UsedImageKey(const Guid& id);

// Sets IsUsedInActiveModule of every image of the project against the active module's
// sub-project, then announces event 30.
class UpdateImageFlagsTask : public Task {
public:
    // The project, and the module state that tells which module is active, must outlive the task.
    UpdateImageFlagsTask(const ProjectContext& project, const ModuleManager& modules);
    ~UpdateImageFlagsTask() override;

    // Main thread: abandons a computation in progress, copies the image ids and the used ids,
    // and runs afresh. In a design module with no sub-project open, nothing runs and the flags keep their
    // values; in the other modules every flag becomes false.
    void Restart();
    // Main thread: ends a computation in progress and drops a result not yet applied, so that
    // nothing computed for the project being unloaded reaches the next one's images.
    void Stop();
    // Main thread: applies the flags of a run that has ended, or ends within `wait`, now rather
    // than at its notification (which then finds nothing left), as Event_Finished does: an open
    // about to draw its first frame shows which photographs its design uses in that frame.
    // Nothing while a run still works.
    void ApplyIfDone(std::chrono::milliseconds wait);
    bool IsRunning() const { return GetState() == platform::Thread::State::Running; }

protected:
    void Event_Run() override;
    void Event_Finished() override;

private:
    // One flag per image listed, in the order listed.
    using Flags = std::vector<char>;

    const ProjectContext& mProject;
    const ModuleManager& mModules;
    // The images listed at the last restart, whose flags the run works out (main thread only).
    std::vector<std::weak_ptr<Image>> mListed;
    std::mutex mMutex;
    // Their ids side by side, each ending where the next begins, copied for the run: ten thousand
    // photographs are one copy, not ten thousand texts.
    std::string mIds;
    std::vector<std::size_t> mIdEnds;
    std::set<std::string> mUsed;
    // The flags of the last complete run, until the main thread takes them.
    std::optional<Flags> mResult;
};

// Looks, in the background, for the photographs whose files are no longer where the project
// keeps them (moved, renamed or deleted) or were changed since they were read. Check copies every
// image's path and stored file time on the main thread and the work looks only at the copies; the
// answer reaches the main thread, where each image takes what was found (Image::SetFileSeenCurrent),
// so that its thumbnails repaint with or without their out-of-date mark, and the handler hears
// which images are missing now and which of them were not at the previous check.
class MissingImageFilesTask : public Task {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    using CheckedHandler = std::function<void(const ImageList& missing, const ImageList& newlyMissing)>;

    explicit MissingImageFilesTask(CheckedHandler checked);
    ~MissingImageFilesTask() override;

    // Main thread: checks the images afresh and returns at once; while a check is under way,
    // this one follows it. Background patterns have no file and are never missing.
    void Check(const ImageList& images);
    // Main thread: the project is closing. Nothing a check of it finds is applied any more, and
    // what earlier checks found is forgotten (the next project starts afresh). Never waits.
    void Stop();

protected:
    void Event_Run() override;
    void Event_Finished() override;

private:
    struct Entry {
        std::weak_ptr<Image> Record;
        std::string Path;
        // The file time the record held.
        std::optional<Date> Stored;
    };
    // What one run looked at and found: the paths missing, and those there but changed.
    struct Result {
        std::vector<Entry> Entries;
        std::set<std::string> MissingPaths;
        std::set<std::string> ChangedPaths;
        int Generation = 0;
    };

    void Apply(const Result& result);

    CheckedHandler mChecked;
    std::mutex mMutex;
    // The copies the next run looks at, and the project they were taken of (by the Stop count).
    std::vector<Entry> mEntries;
    int mEntriesGeneration = 0;
    // Main thread: how often Stop has run.
    int mGeneration = 0;
    std::optional<Result> mResult;
    // Main thread: the ids of the images missing at the previous check.
    std::set<std::string> mKnownMissing;
    // Main thread: a check was asked for while one was under way.
    bool mCheckAgain = false;
};

// A queue of image batches worked through on the task's thread; the newest batch goes first.
// The files of a batch whose work failed are named to the photographer in one message once the
// batch is done.
class MetaDataTask : public Task {
public:
    // What the work knows of one image: the record itself is only touched on the main thread.
    struct Entry {
        std::weak_ptr<Image> Record;
        std::string Path;
        std::int32_t Rating = 0;
        // The names of the image's keywords.
        std::vector<std::string> Keywords;
        // The file time the record holds.
        std::optional<Date> LastModified;
    };

    ~MetaDataTask() override;

    // Main thread: copies what the work needs of the images, queues them first and starts the
    // task when it is not running.
    void QueueImages(const std::vector<std::shared_ptr<Image>>& images);
    // Batches still waiting, for tests.
    std::size_t QueuedBatches() const;

    // The most files one failure summary names; the log has them all.
    static constexpr std::size_t kNamedFailures = 10;
    inline static constexpr const char* kMoreFailures = "... and {0} more, all of them named in the log.";

protected:
    MetaDataTask() = default;
    void Event_Run() override;
    // Main thread, as a batch is queued: its piece of the record of running work, which the
    // task's thread advances by each entry done and ends with the batch; nothing for work the
    // record does not keep.
    virtual std::unique_ptr<RunningWork::Entry> Enter(const std::vector<std::shared_ptr<Image>>& images,
                                                      const std::vector<Entry>& batch) {
        (void)images;
        (void)batch;
        return nullptr;
    }
    // Task thread: one entry's file work. Return a result to apply on the main thread, or
    // nothing. A file whose work failed raises std::runtime_error with the reason, naming the
    // file; the record is then left as it was, and the batch's summary names the file.
    virtual std::function<void()> Process(const Entry& entry) = 0;
    // Task thread, after the last entry of a batch: what the main thread does then, or nothing.
    virtual std::function<void()> BatchDone() { return {}; }
    // What the one message after a batch with failed files says before naming them.
    virtual std::string FailureHeadline() const = 0;

private:
    struct Batch {
        std::vector<Entry> Entries;
        std::unique_ptr<RunningWork::Entry> Record;
    };
    mutable std::mutex mMutex;
    std::deque<Batch> mBatches;
    // From the queueing that starts a run until that run finds the queue empty.
    bool mDraining = false;
};

// Reads each image's XMP rating and keywords into the project; each batch read is announced
// with event 27. An image whose file cannot be read keeps its rating and keywords.
class MetaDataReadTask : public MetaDataTask {
public:
    inline static constexpr const char* kCouldNotReadFiles =
        "The rating and keywords of these photographs could not be read from their files, so the "
        "project keeps the rating and keywords it had for them:";

    // The keywords read are those of `keywords`, which outlives the task.
    MetaDataReadTask(const std::vector<std::shared_ptr<Image>>& images, KeywordManager& keywords);
    ~MetaDataReadTask() override;

protected:
    std::function<void()> Process(const Entry& entry) override;
    std::function<void()> BatchDone() override;
    std::string FailureHeadline() const override { return kCouldNotReadFiles; }

private:
    KeywordManager& mKeywords;
};

// Writes each image's rating and keywords into the XMP of its file. The write gives the file a
// new time: a record that was current with its file takes that time, so the program's own write
// never shows its photograph as changed on disk. Each batch is in the record of running work from
// its queueing to its last file, with the photographs it writes: those the program's end (however
// it came: a kill, a crash, the project closed) left unwritten are told at the next start.
class MetaDataWriteTask : public MetaDataTask {
public:
    inline static constexpr const char* kCouldNotWriteFiles =
        "The rating and keywords were not written into these files, which were left as they were:";
    inline static constexpr const char* kNotWrittenAtEnd =
        "The rating and keywords of {0} were not written into their files: the program ended, or "
        "their project was closed, first ({1}). Choose them and use Write Rating and Keywords to "
        "File again.";
    // The photographs a write refused before the program's end cut it short, told at the next
    // start with each one's file and why: "{0}" how many.
    inline static constexpr const char* kRefusedBeforeEnd =
        "The rating and keywords were not written into {0}, which were left as they were:";
    // The work in the record; "{0}" how many photographs.
    inline static constexpr const char* kWriting = "the writing of ratings and keywords into {0}";
    inline static constexpr const char* kRecordKind = "ratings";

    // The film strip's order is that of `settings`, and the batches are kept in `work`; both
    // outlive the task.
    MetaDataWriteTask(const std::vector<std::shared_ptr<Image>>& images, SettingsManager& settings,
                      RunningWork& work);
    ~MetaDataWriteTask() override;

    // What the next start tells of a batch the program's end left undone (kNotWrittenAtEnd): the
    // photographs not written, by their files, in the film strip's order; and those it had
    // refused (kRefusedBeforeEnd), each with why.
    static std::string LeftUndoneLine(const RunningWork::Note& note);

protected:
    std::function<void()> Process(const Entry& entry) override;
    std::string FailureHeadline() const override { return kCouldNotWriteFiles; }
    std::unique_ptr<RunningWork::Entry> Enter(const std::vector<std::shared_ptr<Image>>& images,
                                              const std::vector<Entry>& batch) override;

private:
    SettingsManager& mSettings;
    RunningWork& mWork;
};
