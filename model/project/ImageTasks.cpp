#include "model/project/ImageTasks.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/extensions/SortExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "model/catalogue/KeywordManager.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/MissingFiles.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectContext.h"
#include "model/project/ProjectItem.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <map>
#include <thread>
#include <utility>

namespace ProjectImageFiles {
namespace {
Services& Registered() {
    static Services services;
    return services;
}
} // namespace

void Register(Services services) {
    Registered() = std::move(services);
}

const Services& Current() {
    return Registered();
}

} // namespace ProjectImageFiles

namespace {

// A run's answer, left for the main thread and taken there, each under the task's lock.
template <typename T> void LeaveResult(std::mutex& mutex, std::optional<T>& slot, T result) {
    std::lock_guard guard(mutex);
    slot = std::move(result);
}
template <typename T> std::optional<T> TakeResult(std::mutex& mutex, std::optional<T>& slot) {
    std::lock_guard guard(mutex);
    return std::exchange(slot, std::nullopt);
}

} // namespace

std::string UsedImageKey(const Guid& id) {
    std::string key = id.GuidString();
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::set<std::string> UsedImageIds(const ProjectItem& item) {
    std::set<std::string> used;
    for (const auto& page : item.GetPages()) {
        if (!page)
            continue;
        for (const auto& child : page->Children()) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(child);
            if (!zone)
                continue;
            for (const auto& frame : zone->ImageFrames()) {
                if (!frame || frame->ImageId().IsEmpty())
                    continue;
                const auto image = frame->GetImage();
                if (image && image->IsPattern())
                    continue;
                used.insert(UsedImageKey(frame->ImageId()));
            }
        }
    }
    return used;
}

UpdateImageFlagsTask::UpdateImageFlagsTask(const ProjectContext& project, const ModuleManager& modules)
    : Task("UpdateImageFlagsTask"), mProject(project), mModules(modules) {}

UpdateImageFlagsTask::~UpdateImageFlagsTask() {
    StopAndWait();
}

void UpdateImageFlagsTask::Stop() {
    if (IsRunning())
        Kill();
    // The killed run may still be reading the copies; they are replaced only once it has ended.
    Join();
    std::lock_guard guard(mMutex);
    mResult.reset();
}

namespace {

bool IsDesignModule(GlobalDefs::EnumModuleView module) {
    using View = GlobalDefs::EnumModuleView;
    return module == View::AlbumZudodadu || module == View::BlogCollage || module == View::ImageBrander ||
           module == View::GalleryZudodadu;
}

} // namespace

void UpdateImageFlagsTask::Restart() {
    Stop();
    const auto item = mProject.ActiveModuleSubproject();
    // A designer whose sub-project is not open yet uses nothing it could tell: the flags stay.
    if (!item && IsDesignModule(mModules.ActiveModule()))
        return;
    const auto& images = mProject.Images();
    mListed.assign(images.begin(), images.end());
    std::set<std::string> used;
    if (item)
        used = UsedImageIds(*item);
    {
        std::lock_guard guard(mMutex);
        mIds.clear();
        mIdEnds.clear();
        mIdEnds.reserve(images.size());
        for (const auto& image : images) {
            mIds += image->Id().GuidString();
            mIdEnds.push_back(mIds.size());
        }
        mUsed = std::move(used);
    }
    Run();
}

void UpdateImageFlagsTask::Event_Run() {
    std::string ids;
    std::vector<std::size_t> ends;
    std::set<std::string> used;
    {
        std::lock_guard guard(mMutex);
        ids = mIds;
        ends = mIdEnds;
        used = mUsed;
    }
    Flags flags(ends.size(), 0);
    if (!used.empty()) {
        std::string key;
        std::size_t begin = 0;
        for (std::size_t i = 0; i < ends.size(); begin = ends[i++]) {
            CheckKilled();
            key.assign(ids, begin, ends[i] - begin);
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            flags[i] = used.contains(key) ? 1 : 0;
        }
    }
    LeaveResult(mMutex, mResult, std::move(flags));
}

void UpdateImageFlagsTask::ApplyIfDone(std::chrono::milliseconds wait) {
    // The run takes a fraction of a millisecond for ten thousand photographs, once its thread runs.
    const auto until = std::chrono::steady_clock::now() + wait;
    while (IsRunning() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!IsRunning())
        Event_Finished();
}

void UpdateImageFlagsTask::Event_Finished() {
    const auto result = TakeResult(mMutex, mResult);
    if (!result || result->size() != mListed.size())
        return;
    // Images added since the copy was taken are not in it: they are placed nowhere yet.
    for (std::size_t i = 0; i < mListed.size(); ++i)
        if (const auto image = mListed[i].lock())
            image->IsUsedInActiveModule = (*result)[i] != 0;
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<ImageFlagsChangedEvent>());
}

MissingImageFilesTask::MissingImageFilesTask(CheckedHandler checked)
    : Task("MissingImageFilesTask"), mChecked(std::move(checked)) {}

MissingImageFilesTask::~MissingImageFilesTask() {
    StopAndWait();
}

void MissingImageFilesTask::Check(const ImageList& images) {
    std::vector<Entry> entries;
    entries.reserve(images.size());
    for (const auto& image : images)
        if (image && !image->IsPattern())
            entries.push_back({image, image->FolderPath(), image->LastModified()});
    {
        std::lock_guard guard(mMutex);
        mEntries = std::move(entries);
        mEntriesGeneration = mGeneration;
    }
    // Never waited for: a file on a drive that does not answer must not hold up the window. The
    // check under way answers first, and this one follows it.
    if (GetState() == platform::Thread::State::Running) {
        mCheckAgain = true;
        return;
    }
    Run();
}

void MissingImageFilesTask::Stop() {
    std::lock_guard guard(mMutex);
    ++mGeneration;
    mEntries.clear();
    mKnownMissing.clear();
    mCheckAgain = false;
}

void MissingImageFilesTask::Event_Run() {
    Result result;
    {
        std::lock_guard guard(mMutex);
        result.Entries = mEntries;
        result.Generation = mEntriesGeneration;
    }
    for (const auto& entry : result.Entries) {
        CheckKilled();
        if (!MissingFiles::MissingOf({entry.Path}).empty())
            result.MissingPaths.insert(entry.Path);
        else if (!Image::FileTimeCurrent(Image::FileDate(entry.Path), entry.Stored))
            result.ChangedPaths.insert(entry.Path);
    }
    LeaveResult(mMutex, mResult, std::move(result));
}

void MissingImageFilesTask::Event_Finished() {
    // What was looked for in a project since closed is no news of the open one.
    if (const auto result = TakeResult(mMutex, mResult); result && result->Generation == mGeneration)
        Apply(*result);
    if (std::exchange(mCheckAgain, false))
        Run();
}

void MissingImageFilesTask::Apply(const Result& result) {
    ImageList missing;
    ImageList newlyMissing;
    std::set<std::string> nowMissing;
    for (const auto& entry : result.Entries) {
        const auto image = entry.Record.lock();
        // An image deleted, pointed at another file or read again from its file since the copy
        // was taken is not judged.
        if (!image || image->FolderPath() != entry.Path || image->LastModified() != entry.Stored)
            continue;
        const bool isMissing = result.MissingPaths.contains(entry.Path);
        image->SetFileSeenCurrent(!isMissing && !result.ChangedPaths.contains(entry.Path));
        // Found, as it was: nothing to note, and no key to make (a check of a large project, every
        // file there, made 10,000 keys on the main thread as the first thumbnails arrived).
        if (!isMissing && mKnownMissing.empty())
            continue;
        const auto key = UsedImageKey(image->Id());
        const bool wasMissing = mKnownMissing.contains(key);
        if (isMissing) {
            nowMissing.insert(key);
            missing.push_back(image);
            if (!wasMissing)
                newlyMissing.push_back(image);
        }
    }
    {
        std::lock_guard guard(mMutex);
        mKnownMissing = std::move(nowMissing);
    }
    if (mChecked)
        mChecked(missing, newlyMissing);
}

namespace {

// One message for the files of a batch whose work failed, each named with its reason; whether the
// photographer read it.
bool ReportFailedFiles(const std::string& headline, const std::vector<std::string>& failures) {
    std::string named;
    for (std::size_t i = 0; i < failures.size() && i < MetaDataTask::kNamedFailures; ++i)
        named += (i == 0 ? "" : "\n") + failures[i];
    if (failures.size() > MetaDataTask::kNamedFailures)
        named +=
            "\n" + Extensions::ReplaceFirst(MetaDataTask::kMoreFailures, "{0}",
                                            std::to_string(failures.size() - MetaDataTask::kNamedFailures));
    return platform::Dialogs().ShowNotice(headline, named);
}

} // namespace

MetaDataTask::~MetaDataTask() = default;

void MetaDataTask::QueueImages(const std::vector<std::shared_ptr<Image>>& images) {
    std::vector<Entry> batch;
    batch.reserve(images.size());
    for (const auto& image : images) {
        if (image)
            batch.push_back(Entry{image, image->FolderPath(), image->Rating(),
                                  KeywordManager::KeywordNames(*image), image->LastModified()});
    }
    auto record = Enter(images, batch);
    bool start = false;
    {
        std::lock_guard guard(mMutex);
        mBatches.push_front(Batch{std::move(batch), std::move(record)});
        start = !mDraining;
        mDraining = true;
    }
    if (start) {
        // A run that found the queue empty is about to end; the new run begins after it.
        Join();
        Run();
    }
}

std::size_t MetaDataTask::QueuedBatches() const {
    std::lock_guard guard(mMutex);
    return mBatches.size();
}

void MetaDataTask::Event_Run() {
    for (;;) {
        Batch batch;
        {
            std::lock_guard guard(mMutex);
            if (mBatches.empty()) {
                mDraining = false;
                return;
            }
            batch = std::move(mBatches.front());
            mBatches.pop_front();
        }
        std::vector<std::string> failures;
        int done = 0;
        for (const auto& entry : batch.Entries) {
            if (StopRequested() || (batch.Record && batch.Record->StopAsked())) {
                // The task's destruction, or the program's end, stops it at the photograph in
                // hand; the rest of the queue goes with it, and the record keeps what each batch
                // held for the next start.
                std::deque<Batch> left;
                {
                    std::lock_guard guard(mMutex);
                    left = std::exchange(mBatches, {});
                    mDraining = false;
                }
                for (auto& each : left)
                    if (each.Record)
                        each.Record->WorkEnded();
                if (batch.Record)
                    batch.Record->WorkEnded();
                AppLog::Info(nullptr, "The metadata work was stopped after " + std::to_string(done) + " of " +
                                          std::to_string(batch.Entries.size()) + " files");
                return;
            }
            try {
                if (auto apply = Process(entry))
                    platform::PostToMainThread(std::move(apply));
            } catch (const std::exception& e) {
                failures.push_back(e.what());
                // Kept as it comes: a program killed before the batch's message names it at its
                // next start.
                if (batch.Record)
                    batch.Record->Refused(e.what());
            }
            if (batch.Record)
                batch.Record->Advance(++done);
        }
        if (failures.empty()) {
            if (batch.Record)
                batch.Record->Ended(true);
        } else {
            // The files that could not be written are told in one message; the batch runs no more
            // meanwhile, and its note goes once the photographer has read it, so that a program
            // ended first names them at its next start.
            std::shared_ptr<RunningWork::Entry> record = std::move(batch.Record);
            if (record)
                record->WorkEnded();
            platform::PostToMainThread(
                [headline = FailureHeadline(), failures = std::move(failures), record] {
                    const bool read = ReportFailedFiles(headline, failures);
                    if (record)
                        record->Ended(read);
                });
        }
        if (auto done = BatchDone())
            platform::PostToMainThread(std::move(done));
    }
}

MetaDataReadTask::MetaDataReadTask(const std::vector<std::shared_ptr<Image>>& images,
                                   KeywordManager& keywords)
    : mKeywords(keywords) {
    QueueImages(images);
}

MetaDataReadTask::~MetaDataReadTask() {
    StopAndWait();
}

std::function<void()> MetaDataReadTask::Process(const Entry& entry) {
    const auto& read = ProjectImageFiles::Current().ReadXmp;
    // An image whose file has gone is skipped without a word.
    if (!read || !Extensions::PathExists(entry.Path))
        return {};
    ProjectImageFiles::XmpFields fields;
    try {
        fields = read(entry.Path);
    } catch (const std::exception& e) {
        // Joined by the two characters backslash and n, as the program's log has always read.
        AppLog::Error(nullptr, "Could not read metadata from " + entry.Path + "\\n" + e.what());
        throw;
    }
    return [&keywords = mKeywords, record = entry.Record, fields = std::move(fields)] {
        const auto image = record.lock();
        if (!image)
            return;
        keywords.SetImageKeywords(*image, fields.Keywords);
        image->SetRating(fields.Rating);
        Extensions::SaveRating(*image);
        Extensions::SaveImageGroups(*image);
    };
}

std::function<void()> MetaDataReadTask::BatchDone() {
    return [] {
        if (auto* bus = EventManager::Current())
            bus->FireEvent(std::make_shared<MetadataReadEvent>());
    };
}

MetaDataWriteTask::MetaDataWriteTask(const std::vector<std::shared_ptr<Image>>& images,
                                     SettingsManager& settings, RunningWork& work)
    : mSettings(settings), mWork(work) {
    QueueImages(images);
}

MetaDataWriteTask::~MetaDataWriteTask() {
    StopAndWait();
}

namespace {

std::string PhotographsText(std::size_t count) {
    return count == 1 ? std::string("1 photograph") : std::to_string(count) + " photographs";
}

} // namespace

std::unique_ptr<RunningWork::Entry>
MetaDataWriteTask::Enter(const std::vector<std::shared_ptr<Image>>& images, const std::vector<Entry>& batch) {
    // Each photograph is kept with its place in the film strip, which sorts by the
    // photographer's choice (a story each of its groups by date), and by the name the project
    // shows (two bodies' IMG_0032.JPG told apart), with its folder.
    std::vector<std::shared_ptr<Image>> records;
    for (const auto& image : images)
        if (image)
            records.push_back(image);
    using Field = GlobalDefs::EnumImageSortField;
    const auto field = static_cast<Field>(mSettings.GetNumericPreference(
        GlobalDefs::kImageSortFieldPreference, static_cast<std::int32_t>(Field::Date)));
    Extensions::SortImages(records, static_cast<std::int32_t>(field == Field::Story ? Field::Date : field));
    std::map<const Image*, std::size_t> places;
    for (std::size_t i = 0; i < records.size(); ++i)
        places.emplace(records[i].get(), i);
    RunningWork::Note note;
    note.Kind = kRecordKind;
    note.Words = Extensions::ReplaceFirst(kWriting, "{0}", PhotographsText(batch.size()));
    note.Total = static_cast<int>(batch.size());
    for (const auto& entry : batch) {
        const auto image = entry.Record.lock();
        const auto place = image ? places.find(image.get()) : places.end();
        // The file on disk: two bodies' IMG_0032.JPG are told apart by their folders.
        note.Items.push_back(std::to_string(place == places.end() ? records.size() : place->second) + "\t" +
                             entry.Path);
    }
    return mWork.Enter(std::move(note));
}

std::string MetaDataWriteTask::LeftUndoneLine(const RunningWork::Note& note) {
    std::vector<std::pair<std::size_t, std::string>> left;
    for (std::size_t i = static_cast<std::size_t>(std::max(note.Done, 0)); i < note.Items.size(); ++i) {
        const auto& item = note.Items[i];
        const auto tab = item.find('\t');
        std::size_t place = 0;
        for (std::size_t c = 0;
             tab != std::string::npos && c < tab && std::isdigit(static_cast<unsigned char>(item[c])); ++c)
            place = place * 10 + static_cast<std::size_t>(item[c] - '0');
        left.emplace_back(place, tab == std::string::npos ? item : item.substr(tab + 1));
    }
    std::stable_sort(left.begin(), left.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string names;
    for (std::size_t i = 0; i < left.size() && i < kNamedFailures; ++i)
        names += (i == 0 ? "" : ", ") + left[i].second;
    if (left.size() > kNamedFailures)
        names += " and " + std::to_string(left.size() - kNamedFailures) + " more";
    std::string line = left.empty()
                           ? std::string()
                           : Extensions::ReplaceFirst(Extensions::ReplaceFirst(kNotWrittenAtEnd, "{0}",
                                                                               PhotographsText(left.size())),
                                                      "{1}", names);
    // Those the write had refused before the end, each with why: the batch's own message never
    // came.
    if (!note.Refused.empty()) {
        std::string refused;
        for (std::size_t i = 0; i < note.Refused.size() && i < kNamedFailures; ++i)
            refused += "\n" + note.Refused[i];
        if (note.Refused.size() > kNamedFailures)
            refused += "\n" + Extensions::ReplaceFirst(kMoreFailures, "{0}",
                                                       std::to_string(note.Refused.size() - kNamedFailures));
        line += (line.empty() ? "" : "\n") +
                Extensions::ReplaceFirst(kRefusedBeforeEnd, "{0}", PhotographsText(note.Refused.size())) +
                refused;
    }
    return line;
}

std::function<void()> MetaDataWriteTask::Process(const Entry& entry) {
    const auto& write = ProjectImageFiles::Current().WriteXmp;
    if (!write || !Extensions::PathExists(entry.Path))
        return {};
    const auto before = Image::FileDate(entry.Path);
    try {
        write(entry.Path, entry.Rating, entry.Keywords);
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not write rating data to " + entry.Path + "\\n" + e.what());
        throw;
    }
    const auto after = Image::FileDate(entry.Path);
    // A file changed by another program before this write stays out of date.
    if (!after || before != entry.LastModified || after == before)
        return {};
    return [record = entry.Record, was = entry.LastModified, after] {
        const auto image = record.lock();
        if (!image || image->LastModified() != was)
            return;
        image->SetLastModified(after);
        image->Save(SaveFlags::None);
    };
}
