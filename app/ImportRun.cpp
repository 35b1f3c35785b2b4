#include "app/ImportRun.h"

#include "app/ImageRecordFiles.h"
#include "app/ImportReadAhead.h"
#include "app/ImportWrites.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/FileContents.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/project/ClashNames.h"
#include "model/project/Image.h"
#include "model/project/ImageEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/Dialogs.h"
#include "platform/DragItem.h"
#include "platform/FileTimes.h"
#include "platform/JpegWork.h"
#include "platform/Memory.h"
#include "ui/core/ScopedFlag.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace ImportWindow {
namespace {

constexpr const char* kImportRunSender = "ImportWindow";
using Clock = std::chrono::steady_clock;
// How many files of the queue the run looks ahead at for reads to ask for, per reading thread.
constexpr int kLookAheadPerThread = 4;
// How many files tell the pace for the time left.
constexpr int kFilesForPace = 3;

// Hidden files (a desktop's folder settings, a camera's index) are no photographs anyone missed.
bool IsHidden(const platform::FolderItem& file) {
    return file.Name().starts_with(".");
}

std::string Folded(const std::string& name) {
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// The file as the summary names it: with its folder, which tells two cards apart.
std::string WithFolder(const platform::FolderItem& file) {
    const auto path = file.NativePath();
    const auto folder = path.parent_path().filename().string();
    return folder.empty() ? file.Name() : folder + "/" + file.Name();
}

bool IsJpeg(const platform::FolderItem& file) {
    if (!file.Exists() || file.IsFolder())
        return false;
    const std::string extension = file.NativePath().extension().string();
    for (const char* jpeg : {".jfif", ".jpe", ".jpeg", ".jpg"})
        if (EqualsIgnoringCase(extension, jpeg))
            return true;
    return false;
}

std::string WithLimit(std::string text) {
    const std::string limit = std::to_string(ImportRun::kImageLimit);
    for (auto at = text.find("$NUM$"); at != std::string::npos; at = text.find("$NUM$", at + limit.size()))
        text.replace(at, 5, limit);
    return text;
}

} // namespace

ImportRun::ImportRun(std::vector<platform::FolderItem> files, Behavior behavior, bool forceUpdate,
                     bool markAsFavourites)
    : mImportBehavior(behavior), mForceUpdate(forceUpdate), mMarkImportedImagesAsFavorties(markAsFavourites) {
    for (const auto& file : files)
        if (!IsJpeg(file) && file.Exists() && !file.IsFolder() && !IsHidden(file))
            mSummary.NotJpeg.push_back(file.Name());
    std::erase_if(files, [](const auto& file) { return !IsJpeg(file); });
    mProgMax = static_cast<std::int32_t>(files.size()) - 1;
    mReadStart.SetPeriod(0);
    mReadStart.SetAction([this] { Begin(); });
    mStartDelay.SetPeriod(kStartDelay);
    mStartDelay.SetAction([this] { StartDelayAction(); });
    mImportWorkTimer.SetPeriod(kWorkPeriod);
    mImportWorkTimer.SetAction([this] { ImportWorkTimerAction(); });

    const auto projectImages = static_cast<std::int64_t>(ProjectManager::Instance().Images().size());
    switch (CheckImageLimit(static_cast<std::int64_t>(files.size()), projectImages, behavior)) {
    case LimitCheck::Refuse:
        platform::Dialogs().ShowMessage(WithLimit(kMaxImageCancelledText));
        mCancelled = true;
        break;
    case LimitCheck::Warn:
        mCancelled =
            platform::Dialogs().Ask(WithLimit(kMaxImageWarningText), std::string(), {"OK", "Cancel"}) != 0;
        break;
    case LimitCheck::Within:
        break;
    }
    if (!mCancelled) {
        mFolderQueue = std::move(files);
        mReadStart.SetMode(platform::Timer::Mode::Single);
    }
    mStartDelay.SetMode(platform::Timer::Mode::Single);
    if (!mCancelled) {
        RunningWork::Note note;
        note.Kind = kRecordKind;
        note.Total = mProgMax + 1;
        note.Words = Extensions::ReplaceFirst(kImporting, "{0}", std::to_string(note.Total));
        mRecord = ProjectManager::Instance().Work().Enter(std::move(note), [this] { Close(); });
    }
}

ImportRun::~ImportRun() = default;

std::string ImportRun::LeftUndoneLine(const RunningWork::Note& note) {
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kStoppedAtEnd, "{0}", std::to_string(note.Done)),
                                    "{1}", std::to_string(note.Total));
}

ImportRun::LimitCheck ImportRun::CheckImageLimit(std::int64_t entries, std::int64_t projectImages,
                                                 Behavior behavior, std::int64_t limit) {
    const auto total = entries + (behavior == Behavior::AddNew ? projectImages : 0);
    if (total <= limit)
        return LimitCheck::Within;
    if (projectImages == 0)
        return LimitCheck::Refuse;
    return behavior == Behavior::UpdateOnly ? LimitCheck::Within : LimitCheck::Warn;
}

std::vector<platform::FolderItem> ImportRun::QueueOf(const platform::FolderItem& item) {
    std::vector<platform::FolderItem> queue;
    if (!item.IsFolder()) {
        queue.push_back(item);
        return queue;
    }
    for (int index = item.Count(); index >= 1; --index)
        if (auto entry = item.Item(index))
            queue.push_back(std::move(*entry));
    return queue;
}

std::vector<platform::FolderItem> ImportRun::QueueOf(const platform::DragItem& drag) {
    const auto& paths = drag.Files();
    if (paths.empty())
        return {};
    const platform::FolderItem first{std::filesystem::path(paths.front())};
    if (first.IsFolder())
        return QueueOf(first);
    // Taken from the end: the drag's first file is handled first.
    std::vector<platform::FolderItem> queue;
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        queue.emplace_back(std::filesystem::path(*path));
    return queue;
}

void ImportRun::AddHook(HookKey key, ImportHook hook) {
    const bool known = std::any_of(mImportHooks.begin(), mImportHooks.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    if (!known)
        mImportHooks.emplace_back(key, std::move(hook));
}

void ImportRun::RemoveHook(HookKey key) {
    const auto found = std::find_if(mImportHooks.begin(), mImportHooks.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != mImportHooks.end())
        mImportHooks.erase(found);
}

void ImportRun::Close() {
    if (mFinished)
        return;
    // Closing is cancelling: a caller that made a project for this import must learn that it
    // did not finish, and the views must list what was imported before the close. A close once
    // every file is in hand (a press that reaches the run after a quick import read its last
    // file) cancels nothing: the import ends as it would have, and is not said to be cancelled.
    if (!mBegun || !mFolderQueue.empty())
        mCancelled = true;
    // Closed from inside the work on a file (a hook, the window's events): that file is finished
    // and the tick ends the run, so the run ends once and counts the file. Closed before anything
    // was handled, during the start delay: nothing came in, and nothing is announced.
    if (!mWorking)
        Finish(mWorkStarted && (mProgVal > 0 || !mStartDelay.IsRunning()));
}

std::string ImportRun::CountText() const {
    // The file being shown is counted: "1 of n" before the first, "k of n" once k are handled.
    return std::to_string(std::max(mProgVal, 1)) + " " + kOf + " " + std::to_string(mProgMax + 1);
}

void ImportRun::Begin() {
    if (std::exchange(mBegun, true) || mCancelled)
        return;
    for (const auto& image : ProjectManager::Instance().Images())
        Know(image);
    ReadAhead(true);
    // The photographs are stored from the start on: the start delay holds nothing back, so it
    // adds nothing to the time the last one is in.
    mWorkStarted = Clock::now();
    mImportWorkTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ImportRun::StartDelayAction() {
    // Refused or cancelled before it began: the window goes at this tick, nothing imported and
    // nothing announced.
    if (mCancelled && !mWorkStarted) {
        Finish(false);
        return;
    }
    Begin();
}

void ImportRun::NoteUnreadableMetadata() {
    if (mCurrentPhoto)
        mMetadataUnreadable = true;
}

void ImportRun::ImportWorkTimerAction() {
    // Files are stored for a while each tick, and the window shows the last of them between
    // ticks; files passed over cost next to nothing. A tick whose next file is still being read
    // ends at once: the next one looks again.
    {
        const ScopedFlag working(mWorking);
        HandOverWritten();
        const auto start = Clock::now();
        const auto shownBefore = mProgVal;
        bool handled = false;
        // Records waiting for their writes hold their proxies: past a few the tick lets the
        // writes catch up.
        const auto writing = [this] {
            return mWrites && mWrites->Unwritten() >= ImportWrites::kMostUnwritten;
        };
        while (!mFolderQueue.empty() && !mCancelled && !writing() && !(mWrites && mWrites->Failed()) &&
               (!handled || (mProgVal - shownBefore < kMostPerTick && Clock::now() - start < kTickBudget))) {
            ReadAhead();
            if (!HandleNext())
                break;
            handled = true;
        }
        if (mWrites)
            mWrites->Send();
    }
    // The file refused the writes for good: nothing after the photographs it holds goes in, so
    // the rest of the queue is not imported either, and the summary names every one of them.
    if (mWrites && mWrites->Failed() && !mFolderQueue.empty()) {
        for (auto file = mFolderQueue.rbegin(); file != mFolderQueue.rend(); ++file)
            mSummary.NotStored.push_back(file->Name());
        mFolderQueue.clear();
    }
    ShowProgress();
    // A run that ran out of files ends once its images are handed over; a cancelled one waits
    // for their writes.
    if (mCancelled || (mFolderQueue.empty() && mUnwritten.empty() && mWritten.empty()))
        Finish(true);
}

bool ImportRun::HandleNext() {
    const auto& next = mFolderQueue.back();
    const auto match = MatchOf(next);
    if (match.What == Match::Action::PassOver) {
        if (match.NotUpdated)
            mSummary.NotUpdated.push_back(WithFolder(next));
        if (match.InProject)
            ++mSummary.AlreadyInProject;
        if (mReadAhead)
            mReadAhead->Forget(next.NativePath());
        mFolderQueue.pop_back();
        return true;
    }
    std::optional<FileRead> read;
    if (NeedsRead(next, match)) {
        read = Reads().TakeIfDone(next.NativePath());
        if (!read) {
            Reads().AskFirst(next);
            return false;
        }
    } else if (mReadAhead) {
        mReadAhead->Forget(next.NativePath());
    }
    const auto taken = std::move(mFolderQueue.back());
    mFolderQueue.pop_back();
    if (match.What == Match::Action::Import) {
        ImportImage(taken, std::move(*read), match.Name);
        return true;
    }
    if (mPairs)
        if (const auto pair = mPairs->find(taken.NativePath()); pair != mPairs->end())
            mPairs->erase(pair);
    UpdateImage(taken, match.Updated, std::move(read));
    return true;
}

bool ImportRun::NeedsRead(const platform::FolderItem& file, const Match& match) const {
    if (match.What == Match::Action::Import)
        return true;
    if (match.What != Match::Action::Update || !match.Updated)
        return false;
    if (mForceUpdate)
        return true;
    // Two missing times are the same; a time beside none is a change.
    const auto time = platform::ModificationTime(file);
    const auto& stored = match.Updated->LastModified();
    if (!time || !stored)
        return time.has_value() != stored.has_value();
    return *stored != Date(*time);
}

ImportRun::Match ImportRun::MatchOf(const platform::FolderItem& file) {
    if (mPairs) {
        const auto pair = mPairs->find(file.NativePath());
        if (pair == mPairs->end())
            return {};
        return {Match::Action::Update, pair->second, {}, false};
    }
    // The later of the project's records first, as the project's map of names keeps it.
    std::vector<std::shared_ptr<Image>> known;
    const auto [first, last] = mKnownFiles.equal_range(file.Name());
    for (auto entry = first; entry != last; ++entry)
        known.insert(known.begin(), entry->second);
    if (known.empty()) {
        if (mImportBehavior == Behavior::UpdateOnly)
            return {};
        return {Match::Action::Import, nullptr, DistinctName(file.Name()), false};
    }
    std::vector<ImageHelper::ShotMatch> matches;
    for (const auto& image : known) {
        const auto match = Compare(file, *image);
        // The same photograph again: an import of new files has it already.
        if (match == ImageHelper::ShotMatch::Same)
            return mImportBehavior == Behavior::AddNew
                       ? Match{Match::Action::PassOver, nullptr, {}, false, true}
                       : Match{Match::Action::Update, image, {}, false};
        matches.push_back(match);
    }
    if (mImportBehavior == Behavior::UpdateOnly) {
        // Asked to update from these files: an image is updated unless its file is known to
        // hold another photograph.
        for (std::size_t i = 0; i < known.size(); ++i)
            if (matches[i] != ImageHelper::ShotMatch::Different)
                return {Match::Action::Update, known[i], {}, false};
        return {Match::Action::PassOver, nullptr, {}, true};
    }
    return {Match::Action::Import, nullptr, DistinctName(file.Name()), false};
}

ImageHelper::ShotMatch ImportRun::Compare(const platform::FolderItem& file, const Image& image) {
    if (image.FolderPath() == file.NativePathText())
        return ImageHelper::ShotMatch::Same;
    const platform::FolderItem known{std::filesystem::path(image.FolderPath())};
    if (!known.Exists() || known.IsFolder())
        return ImageHelper::ShotMatch::Unknown;
    const auto match = ImageHelper::CompareShots(IdentityOf(file), IdentityOf(known));
    if (match != ImageHelper::ShotMatch::Unknown)
        return match;
    return Extensions::SameBytes(file, known) ? ImageHelper::ShotMatch::Same
                                              : ImageHelper::ShotMatch::Unknown;
}

const ImageHelper::PhotoIdentity& ImportRun::IdentityOf(const platform::FolderItem& file) {
    const auto path = file.NativePath();
    auto found = mIdentities.find(path);
    if (found == mIdentities.end())
        found = mIdentities.emplace(path, ImageHelper::ReadPhotoIdentity(file)).first;
    return found->second;
}

std::string ImportRun::DistinctName(const std::string& fileName) {
    if (!mTakenNames.contains(Folded(fileName)))
        return fileName;
    for (int n = 2;; ++n) {
        std::string candidate = ClashNames::Numbered(fileName, n);
        if (!mTakenNames.contains(Folded(candidate)))
            return candidate;
    }
}

void ImportRun::Know(const std::shared_ptr<Image>& image) {
    const auto& path = image->FolderPath();
    mKnownFiles.emplace(path.empty() ? image->FileName() : std::filesystem::path(path).filename().string(),
                        image);
    mTakenNames.insert(Folded(image->FileName()));
}

ImportRun::FileRead ImportRun::Accept(const platform::FolderItem& file, FileRead read) {
    if (read && !read->Refused.empty()) {
        AppLog::Error(kImportRunSender, "File Import Error: " + file.NativePathText() + ": " + read->Refused);
        mSummary.Refused.push_back(file.Name());
        mLastThumb.reset();
        mProgressChanged = true;
        return std::nullopt;
    }
    if (!read) {
        AppLog::Error(kImportRunSender, "File Import Error: " + file.NativePathText());
        mSummary.Unreadable.push_back(file.Name());
        mLastThumb.reset();
        mProgressChanged = true;
        return std::nullopt;
    }
    if (!read->File.Damage.empty())
        mSummary.Damaged.push_back(file.Name());
    return read;
}

void ImportRun::HandOverWritten() {
    if (!mWrites)
        return;
    for (const auto& batch : mWrites->Take()) {
        for (const auto& image : batch.Images) {
            const auto unwritten = mUnwritten.extract(image.get());
            if (batch.Stored) {
                mWritten.push_back(image);
                continue;
            }
            // Not in the file: not imported, whatever the count and the summary noted meanwhile,
            // and the summary says so.
            --mSummary.Imported;
            --mProgVal;
            if (unwritten.empty()) {
                mSummary.NotStored.push_back(image->FileName());
                continue;
            }
            const auto& noted = unwritten.mapped();
            mSummary.NotStored.push_back(noted.FileName);
            if (const auto damaged =
                    std::find(mSummary.Damaged.begin(), mSummary.Damaged.end(), noted.FileName);
                damaged != mSummary.Damaged.end())
                mSummary.Damaged.erase(damaged);
            if (noted.MetadataUnreadable)
                if (const auto unread = std::find(mSummary.MetadataUnreadable.begin(),
                                                  mSummary.MetadataUnreadable.end(), noted.FileName);
                    unread != mSummary.MetadataUnreadable.end())
                    mSummary.MetadataUnreadable.erase(unread);
            if (noted.Renamed)
                if (const auto renamed =
                        std::find(mSummary.Renamed.begin(), mSummary.Renamed.end(), *noted.Renamed);
                    renamed != mSummary.Renamed.end())
                    mSummary.Renamed.erase(renamed);
        }
    }
    // Only now, so the project never lists an image its file does not hold; and only while no
    // write runs, since the project reads the new images' keywords and groups, which would wait
    // for the write.
    if (mWrites->Writing())
        return;
    for (const auto& image : std::exchange(mWritten, {}))
        if (auto* bus = EventManager::Current())
            bus->FireEvent(std::make_shared<ImageRecordImportedEvent>(image));
}

void ImportRun::PairWith(ImagePairs pairs) {
    mPairs = std::move(pairs);
}

ImportReadAhead& ImportRun::Reads() {
    if (!mReadAhead)
        // One read of a file serves the check that it is a JPEG, the pixels, the dates and the
        // XMP; each thread reads into memory it keeps for its next file.
        mReadAhead = std::make_unique<ImportReadAhead>(
            [](const platform::FolderItem& file, const ImportReadAhead::Holding& holding) -> FileRead {
                std::string failure;
                auto photo = ImageHelper::ReadPhotoFile(file, {}, &failure, holding);
                if (!photo && platform::IsJpegWorkRefusal(failure))
                    return ReadPhoto{{}, nullptr, {}, {}, std::move(failure)};
                if (!photo)
                    return std::nullopt;
                ReadPhoto read{std::move(*photo), nullptr, {}, {}};
                if (const auto& proxy = read.File.Proxy) {
                    read.Thumb = Image::ThumbFromProxy(proxy);
                    read.StoredProxy = PersistentObject::StoredForm(*proxy);
                    read.StoredThumb =
                        read.Thumb == proxy ? read.StoredProxy : PersistentObject::StoredForm(*read.Thumb);
                }
                return read;
            });
    return *mReadAhead;
}

void ImportRun::ReadAhead(bool whileWanted) {
    // The next files that will be read are asked for while the main thread stores the ones in
    // hand, so the decoders are busy and a tick seldom waits. Whether a file will be read can
    // change as the run goes on (a name becomes known); a file asked for in vain is forgotten
    // when its turn comes, one not asked for is asked for then. Further on, a call looks at no
    // more new files than the window holds: telling whether a file will be read may read
    // files, on the main thread.
    const auto lookAhead = static_cast<std::size_t>(kLookAheadPerThread * ImportReadAhead::DefaultThreads());
    std::size_t looked = 0;
    std::size_t fresh = 0;
    for (auto next = mFolderQueue.rbegin(); next != mFolderQueue.rend(); ++next, ++looked) {
        if (looked >= lookAhead && (!whileWanted || fresh >= lookAhead || !Reads().WantsMore()))
            break;
        if (!mLookedAhead.insert(next->NativePath()).second)
            continue;
        ++fresh;
        if (!NeedsRead(*next, MatchOf(*next)))
            continue;
        Reads().Ask(*next);
    }
}

void ImportRun::ImportImage(const platform::FolderItem& file, FileRead read, const std::string& name) {
    auto photo = Accept(file, std::move(read));
    if (!photo)
        return;
    const auto image = ImageHelper::MakeImageFromPhoto(ProjectManager::Instance().Storage().Records,
                                                       photo->File, file, photo->Thumb);
    auto& unwritten = mUnwritten[image.get()];
    unwritten.FileName = file.Name();
    if (name != file.Name()) {
        image->SetFileName(name);
        mSummary.Renamed.emplace_back(WithFolder(file), name);
        unwritten.Renamed = mSummary.Renamed.back();
    }
    if (mMarkImportedImagesAsFavorties)
        image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    mCurrentPhoto = &photo->File;
    mMetadataUnreadable = false;
    for (const auto& [key, hook] : mImportHooks)
        if (hook)
            hook(image);
    mCurrentPhoto = nullptr;
    if (std::exchange(mMetadataUnreadable, false)) {
        mSummary.MetadataUnreadable.push_back(file.Name());
        unwritten.MetadataUnreadable = true;
    }
    if (!mWrites)
        mWrites = std::make_unique<ImportWrites>();
    mWrites->Add(image, std::move(photo->StoredProxy), std::move(photo->StoredThumb));
    // The copy being written holds the proxy until then; the record lets go of it now.
    image->FlushProxy();
    Know(image);
    ++mSummary.Imported;
    UpdateUI(kImportingImage2, *image);
}

void ImportRun::UpdateImage(const platform::FolderItem& file, const std::shared_ptr<Image>& image,
                            std::optional<FileRead> read) {
    if (!image) {
        AppLog::Error(kImportRunSender, "ImportWindow.UpdateImage passed nil Image object to update");
        return;
    }
    if (read) {
        if (const auto photo = Accept(file, std::move(*read))) {
            const bool samePicture = HoldsStoredThumb(image, photo->StoredThumb);
            image->UpdateFromRecord(
                *ImageHelper::MakeImageFromPhoto(image->Engine(), photo->File, file, photo->Thumb),
                mMarkImportedImagesAsFavorties);
            if (!samePicture)
                mSummary.Replaced.push_back(image->FileName());
            ++mSummary.UpdatedInProject;
        }
    } else {
        // The same photograph, perhaps in another folder: the record follows the file.
        image->SetFolderPath(file.NativePathText());
        if (mMarkImportedImagesAsFavorties)
            image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
        image->Save(SaveFlags::None);
        ++mSummary.UpdatedInProject;
    }
    UpdateUI(kUpdatingImage, *image);
}

// A file read again (its date changed, or Re-Sync Images) that is byte for byte the one the image
// came from gives the very thumbnail the project stores: its picture has not changed, and the
// photographer is not told it was updated from a changed file. A thumbnail that cannot be read
// back counts as changed.
bool ImportRun::HoldsStoredThumb(const std::shared_ptr<Image>& image,
                                 const std::vector<std::uint8_t>& thumb) {
    if (thumb.empty())
        return false;
    if (!image->StoredThumb())
        Image::ReadStoredThumbs({image});
    const auto& stored = image->StoredThumb();
    return stored && *stored == thumb;
}

void ImportRun::UpdateUI(const std::string& verb, const Image& image) {
    mCurrentFileName = image.FileName();
    ++mProgVal;
    mLastThumb = image.Thumb();
    mVerb = verb + ":";
    mProgressChanged = true;
}

void ImportRun::ShowProgress() {
    if (!std::exchange(mProgressChanged, false))
        return;
    if (mRecord)
        mRecord->Advance(KeptCount());
    mThumbnail = mLastThumb ? ImageHelper::MakeThumbnailAtSize(mLastThumb, mThumbnailSide, mThumbnailSide,
                                                               mThumbnailCrop)
                            : nullptr;
    if (OnChanged)
        OnChanged();
}

int ImportRun::KeptCount() const {
    return std::max(0, mProgVal - static_cast<int>(mUnwritten.size()));
}

std::size_t ImportRun::MostHeldBytes() const {
    return mReadAhead ? std::max(mMostHeld, mReadAhead->MostHeld()) : mMostHeld;
}

std::optional<std::chrono::seconds> ImportRun::TimeLeft() const {
    if (!mWorkStarted || mProgVal < kFilesForPace)
        return std::nullopt;
    const auto elapsed = Clock::now() - *mWorkStarted;
    const auto left = std::max(0, mProgMax + 1 - mProgVal);
    return std::chrono::ceil<std::chrono::seconds>(elapsed * left / mProgVal);
}

std::string ImportRun::TimeLeftText(std::optional<std::chrono::seconds> left) {
    if (!left)
        return {};
    const auto seconds = left->count();
    if (seconds < 5)
        return kFewSecondsLeft;
    if (seconds < 55)
        // In fives: a figure that jumps about every tick reads as noise.
        return Extensions::ReplaceFirst(kSecondsLeft, "{0}", std::to_string((seconds + 4) / 5 * 5));
    const auto minutes = (seconds + 30) / 60;
    if (minutes <= 1)
        return kMinuteLeft;
    return Extensions::ReplaceFirst(kMinutesLeft, "{0}", std::to_string(minutes));
}

void ImportRun::Finish(bool announce) {
    if (mFinished)
        return;
    mReadStart.SetMode(platform::Timer::Mode::Off);
    mStartDelay.SetMode(platform::Timer::Mode::Off);
    mImportWorkTimer.SetMode(platform::Timer::Mode::Off);
    // The reads in hand end; those not started are dropped.
    mMostHeld = MostHeldBytes();
    const bool read = mReadAhead != nullptr;
    mReadAhead.reset();
    // The writes handed over end too, and what they stored is handed to the project, so that the
    // views list every image imported before the end is announced.
    if (mWrites) {
        mWrites->Send();
        mWrites->Wait();
        HandOverWritten();
        mWrites.reset();
    }
    // The readers' pictures are gone, but the allocator would keep their memory for pictures
    // that no longer come.
    if (read)
        platform::ReturnFreedMemory();
    mFinished = true;
    mSummary.Cancelled = mCancelled;
    if (mRecord) {
        mRecord->Advance(KeptCount());
        mRecord->Ended(!mCancelled);
    }
    auto* bus = EventManager::Current();
    if (announce && bus) {
        auto complete = std::make_shared<ImageImportCompleteEvent>();
        complete->Count = mProgVal;
        complete->Cancelled = mCancelled;
        complete->UnreadableFiles = mSummary.Unreadable;
        complete->DamagedFiles = mSummary.Damaged;
        complete->SkippedFiles = mSummary.NotUpdated;
        bus->FireAsync(std::move(complete));
        bus->FireAsync(std::make_shared<ImageEditedCompleteEvent>());
    }
    if (OnFinished)
        OnFinished();
}

} // namespace ImportWindow
