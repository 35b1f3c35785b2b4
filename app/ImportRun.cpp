#include "app/ImportRun.h"

#include "app/ImageRecordFiles.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/project/Image.h"
#include "model/project/ImageEvents.h"
#include "model/project/ProjectManager.h"
#include "platform/Dialogs.h"
#include "platform/DragItem.h"
#include "platform/FileTimes.h"
#include "ui/core/ScopedFlag.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace ImportWindow {
namespace {

constexpr const char* kSender = "ImportWindow";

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

// Whether the two files hold the same bytes.
bool SameBytes(const platform::FolderItem& a, const platform::FolderItem& b) {
    if (a.Length() != b.Length())
        return false;
    std::ifstream first(a.NativePath(), std::ios::binary);
    std::ifstream second(b.NativePath(), std::ios::binary);
    if (!first || !second)
        return false;
    std::vector<char> left(1 << 16), right(1 << 16);
    while (first && second) {
        first.read(left.data(), static_cast<std::streamsize>(left.size()));
        second.read(right.data(), static_cast<std::streamsize>(right.size()));
        if (first.gcount() != second.gcount() ||
            !std::equal(left.begin(), left.begin() + first.gcount(), right.begin()))
            return false;
    }
    return first.eof() && second.eof();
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

class ImportRun::Reader {
public:
    Reader() : mThread([this] { Serve(); }) {}
    // Waits for the file being read; files still waiting are not read.
    ~Reader() {
        {
            std::lock_guard lock(mMutex);
            mStopping = true;
        }
        mWaiting.notify_all();
        mThread.join();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::future<FileRead> Read(platform::FolderItem file) {
        std::packaged_task<FileRead()> task([file = std::move(file)] { return ReadFile(file); });
        auto read = task.get_future();
        {
            std::lock_guard lock(mMutex);
            mTasks.push_back(std::move(task));
        }
        mWaiting.notify_one();
        return read;
    }

private:
    void Serve() {
        for (;;) {
            std::packaged_task<FileRead()> task;
            {
                std::unique_lock lock(mMutex);
                mWaiting.wait(lock, [this] { return mStopping || !mTasks.empty(); });
                if (mStopping)
                    return;
                task = std::move(mTasks.front());
                mTasks.pop_front();
            }
            task();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWaiting;
    std::deque<std::packaged_task<FileRead()>> mTasks;
    bool mStopping = false;
    std::thread mThread;
};

ImportRun::ImportRun(std::vector<platform::FolderItem> files, Behavior behavior, bool forceUpdate,
                     bool markAsFavourites)
    : mImportBehavior(behavior), mForceUpdate(forceUpdate), mMarkImportedImagesAsFavorties(markAsFavourites) {
    for (const auto& file : files)
        if (!IsJpeg(file) && file.Exists() && !file.IsFolder() && !IsHidden(file))
            mSummary.NotJpeg.push_back(file.Name());
    std::erase_if(files, [](const auto& file) { return !IsJpeg(file); });
    mProgMax = static_cast<std::int32_t>(files.size()) - 1;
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
    if (!mCancelled)
        mFolderQueue = std::move(files);
    mStartDelay.SetMode(platform::Timer::Mode::Single);
}

ImportRun::~ImportRun() = default;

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
    // did not finish, and the views must list what was imported before the close.
    mCancelled = true;
    // Closed from inside the work on a file (a hook, the window's events): that file is finished
    // and the tick ends the run, so the run ends once and counts the file.
    if (!mWorking)
        Finish(mStartDelay.IsRunning() ? false : true);
}

std::string ImportRun::CountText() const {
    return std::to_string(mProgVal + 1) + " " + kOf + " " + std::to_string(mProgMax + 1);
}

void ImportRun::StartDelayAction() {
    if (mCancelled) {
        Finish(false);
        return;
    }
    for (const auto& image : ProjectManager::Instance().Images())
        Know(image);
    mImportWorkTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ImportRun::ImportWorkTimerAction() {
    // One file imported or updated per tick, so the window repaints between files; files passed
    // over cost no tick of their own.
    {
        const ScopedFlag working(mWorking);
        while (!mFolderQueue.empty() && !mCancelled) {
            const auto match = MatchOf(mFolderQueue.back());
            if (match.What == Match::Action::Update) {
                const auto taken = std::move(mFolderQueue.back());
                mFolderQueue.pop_back();
                if (mPairs)
                    if (const auto pair = mPairs->find(taken.NativePath()); pair != mPairs->end())
                        mPairs->erase(pair);
                UpdateImage(taken, match.Updated);
                break;
            }
            if (match.What == Match::Action::Import) {
                ReadAhead();
                const bool readAhead =
                    mReadAhead.valid() && mReadAheadPath == mFolderQueue.back().NativePath();
                // Not decoded yet: the tick ends and the next one looks again.
                if (readAhead && mReadAhead.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                    return;
                const auto taken = std::move(mFolderQueue.back());
                mFolderQueue.pop_back();
                auto read = readAhead ? mReadAhead.get() : ReadFile(taken);
                ImportImage(taken, std::move(read), match.Name);
                ReadAhead();
                break;
            }
            if (match.NotUpdated)
                mSummary.NotUpdated.push_back(WithFolder(mFolderQueue.back()));
            mFolderQueue.pop_back();
        }
    }
    if (mFolderQueue.empty() || mCancelled)
        Finish(true);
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
            return mImportBehavior == Behavior::AddNew ? Match{}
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
    return SameBytes(file, known) ? ImageHelper::ShotMatch::Same : ImageHelper::ShotMatch::Unknown;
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
    const std::filesystem::path name(fileName);
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    for (int n = 2;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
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

ImportRun::FileRead ImportRun::ReadFile(const platform::FolderItem& file) {
    // One read of the file serves the check that it is a JPEG, the pixels, the dates and the XMP;
    // it goes into memory the reading thread keeps for its next file (the reason a file cannot be
    // read is logged there).
    return ImageHelper::ReadPhotoFile(file);
}

std::optional<ImageHelper::PhotoFile> ImportRun::ReadPhoto(const platform::FolderItem& file) {
    return Accept(file, ReadFile(file));
}

std::optional<ImageHelper::PhotoFile> ImportRun::Accept(const platform::FolderItem& file, FileRead read) {
    if (!read) {
        AppLog::Error(kSender, "File Import Error: " + file.NativePathText());
        mSummary.Unreadable.push_back(file.Name());
        mThumbnail.reset();
        if (OnChanged)
            OnChanged();
        return std::nullopt;
    }
    if (!read->Damage.empty())
        mSummary.Damaged.push_back(file.Name());
    return read;
}

void ImportRun::PairWith(ImagePairs pairs) {
    mPairs = std::move(pairs);
}

bool ImportRun::IsNew(const platform::FolderItem& file) const {
    return mImportBehavior != Behavior::UpdateOnly && !mPairs && !mKnownFiles.contains(file.Name());
}

void ImportRun::ReadAhead() {
    // The next file to import is read and decoded on a worker while the main thread stores the
    // one in hand, so a tick never waits for a decoder.
    if (mReadAhead.valid())
        return;
    for (auto next = mFolderQueue.rbegin(); next != mFolderQueue.rend(); ++next) {
        if (!IsNew(*next))
            continue;
        if (!mReader)
            mReader = std::make_unique<Reader>();
        mReadAheadPath = next->NativePath();
        mReadAhead = mReader->Read(*next);
        return;
    }
}

void ImportRun::ImportImage(const platform::FolderItem& file, FileRead read, const std::string& name) {
    const auto photo = Accept(file, std::move(read));
    if (!photo)
        return;
    const auto image = ImageHelper::MakeImageFromPhoto(*photo, file);
    if (name != file.Name()) {
        image->SetFileName(name);
        mSummary.Renamed.emplace_back(WithFolder(file), name);
    }
    if (mMarkImportedImagesAsFavorties)
        image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    mCurrentPhoto = &*photo;
    for (const auto& [key, hook] : mImportHooks)
        if (hook)
            hook(image);
    mCurrentPhoto = nullptr;
    image->Save(false, false);
    // The proxy goes now, so a large import never holds more than one.
    image->FlushProxy();
    Know(image);
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<ImageRecordImportedEvent>(image));
    ++mSummary.Imported;
    UpdateUI(kImportingImage2, *image);
}

void ImportRun::UpdateImage(const platform::FolderItem& file, const std::shared_ptr<Image>& image) {
    if (!image) {
        AppLog::Error(kSender, "ImportWindow.UpdateImage passed nil Image object to update");
        return;
    }
    const auto time = platform::ModificationTime(file);
    const std::optional<Date> fileDate = time ? std::optional<Date>(Date(*time)) : std::nullopt;
    const bool changed = image->LastModified() != fileDate;
    if (changed || mForceUpdate) {
        if (const auto photo = ReadPhoto(file)) {
            image->UpdateFromRecord(*ImageHelper::MakeImageFromPhoto(*photo, file),
                                    mMarkImportedImagesAsFavorties);
            mSummary.Replaced.push_back(image->FileName());
        }
    } else {
        // The same photograph, perhaps in another folder: the record follows the file.
        image->SetFolderPath(file.NativePathText());
        if (mMarkImportedImagesAsFavorties)
            image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
        image->Save(false, false);
    }
    UpdateUI(kUpdatingImage, *image);
}

void ImportRun::UpdateUI(const std::string& verb, const Image& image) {
    mCurrentFileName = image.FileName();
    ++mProgVal;
    mThumbnail =
        ImageHelper::MakeThumbnailAtSize(image.Thumb(), mThumbnailSide, mThumbnailSide, mThumbnailCrop);
    mVerb = verb + ":";
    if (OnChanged)
        OnChanged();
}

void ImportRun::Finish(bool announce) {
    if (mFinished)
        return;
    mStartDelay.SetMode(platform::Timer::Mode::Off);
    mImportWorkTimer.SetMode(platform::Timer::Mode::Off);
    mFinished = true;
    mSummary.Cancelled = mCancelled;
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
