// The fixed queries that read project files: the project record, its images with their keywords
// and groups, its sub-projects, previews of every project, and single pictures.
#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "persistence/databases/ProjectModelAccess.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/ImageRecordReaders.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace {

constexpr const char* kPersistenceManagerProjectsManager = "PersistenceManager";

std::filesystem::path Normal(const std::filesystem::path& file) {
    return std::filesystem::absolute(file).lexically_normal();
}

// A project file other than the open one is only ever read: it is opened read-only, on its own
// connection, and reading it leaves the open project's file as it is.
std::shared_ptr<platform::SQLiteDatabase> ProjectFileDatabase(IDatabaseAccess& access,
                                                              const std::filesystem::path& file) {
    const auto open = access.ProjectDataFile();
    const bool foreign = open.empty() || Normal(open) != Normal(file);
    return access.GetProjectDatabase(file, foreign);
}

std::string DisplayName(const std::filesystem::path& file) {
    return file.filename().string();
}

using ObjectList = std::vector<std::shared_ptr<PersistentObject>>;

// The highest row of the file's images; 0 when it has none or they cannot be read.
std::int64_t LastImageRow(platform::SQLiteDatabase& db) {
    auto rs = db.SQLSelect("SELECT IFNULL(MAX(rowid), 0) AS Last FROM Images");
    return rs && !rs->AfterLastRow() ? rs->Field("Last")->Int64Value() : 0;
}

// The most readers of image records besides the calling thread: one a core the process may run on
// but the caller's.
std::size_t MostImageReaders() {
    constexpr std::size_t kMost = 8;
    return std::min(kMost, static_cast<std::size_t>(platform::UsableCores()) - 1);
}

// The fewest image records a read shares with readers: a few hundred are read sooner than readers
// would open their connections.
constexpr std::int64_t kRowsForReaders = 1000;
// The size from which a project file is taken to hold that many records, each with the stored
// thumbnail and proxy an import gives it (a few KB at the least): readers are prepared ahead for
// such a file only. A smaller one, a new project's or one of a few photographs, is read by the
// calling thread alone, where each reader prepared would have opened a connection (the file's key
// and schema) for nothing; one that holds that many records all the same gets its readers when
// its records are read.
constexpr std::uintmax_t kBytesForReaders = static_cast<std::uintmax_t>(kRowsForReaders) * 4096;

// `count` of the readers prepared, when there are; otherwise as many new ones, none for none.
ImageRecordReaders* ReadersOf(PersistenceManager& engine, std::unique_ptr<ImageRecordReaders>& readers,
                              const std::filesystem::path& file, std::size_t count) {
    if (!readers && count > 0)
        readers = std::make_unique<ImageRecordReaders>(
            [&engine]() -> IDatabaseAccess& { return engine.Access(); }, file, count);
    return readers.get();
}

// Makes one object per row, filled by FromRecord, stored through `engine`.
template <class Make>
ObjectList ObjectsFromRows(PersistenceManager& engine, platform::RecordSet* rs, bool loadLazy,
                           bool keepCachedCopy, Make make) {
    ObjectList objects;
    if (rs == nullptr)
        return objects;
    objects.reserve(static_cast<std::size_t>(rs->RecordCount()));
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
        auto object = make(engine);
        object->FromRecord(rs, loadLazy, keepCachedCopy);
        objects.push_back(std::move(object));
    }
    return objects;
}

// The records of a project file's images read from the table, where the file has no image listing
// (ListedRecords, below), in spans of rows in row order and made into objects, at the same time by
// the calling thread and by readers, each on a read-only connection of its own. Reading the
// records of a large project costs in deciphering their pages (the start of each record's pictures
// shares its page) and as much again in making their objects, and the photographer waits for them
// before the first thumbnail shows: every reader makes the objects of the spans it reads. The
// calling thread holds the project database's lock throughout; it reads and makes itself a span no
// reader has taken, and one a reader could not read, so the records are all there. The objects
// are new and held by no one else until they are taken. The readers are those prepared for the
// file, when given.
class ImageRowSpans {
public:
    using MakeObjects = std::function<ObjectList(platform::RecordSet*)>;

    ImageRowSpans(PersistenceManager& engine, platform::SQLiteDatabase& db, const std::filesystem::path& file,
                  const std::string& select, MakeObjects make, std::unique_ptr<ImageRecordReaders> prepared)
        : mDb(db), mSelect(select + " WHERE rowid > ? AND rowid <= ? ORDER BY rowid"), mMake(std::move(make)),
          mReaders(std::move(prepared)) {
        const std::int64_t last = LastImageRow(db);
        const auto count = static_cast<std::size_t>(std::max<std::int64_t>(1, last / kRowsPerSpan));
        if (count == 1) {
            mSpans.resize(1);
            mSpans[0].state = State::Read;
            auto rows = db.SQLSelect(select);
            if (db.Error())
                AppLog::Error(kPersistenceManagerProjectsManager, "ImagesTable: " + db.ErrorMessage());
            mSpans[0].objects = mMake(rows.get());
            mSpans[0].made = true;
            return;
        }
        mSpans.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            mSpans[i].after = i == 0 ? std::numeric_limits<std::int64_t>::min() : last * i / count;
            mSpans[i].last = i + 1 == count ? last : last * (i + 1) / count;
        }
        const auto readers = std::min(count - 1, std::max<std::size_t>(1, MostImageReaders()));
        if (auto* crew = ReadersOf(engine, mReaders, file, readers))
            crew->Start([this](platform::SQLiteDatabase& own) { ReadAhead(own); }, readers);
    }
    ~ImageRowSpans() {
        {
            const std::lock_guard lock(mMutex);
            mNext = mSpans.size(); // no reader takes another span
        }
        if (mReaders)
            mReaders->Wait();
    }
    ImageRowSpans(const ImageRowSpans&) = delete;
    ImageRowSpans& operator=(const ImageRowSpans&) = delete;

    std::size_t Count() const { return mSpans.size(); }
    // The objects of span `i`, once read and made; none when its rows could not be read.
    ObjectList Take(std::size_t i) {
        auto& span = mSpans[i];
        std::unique_lock lock(mMutex);
        if (span.state == State::Waiting) {
            span.state = State::Reading;
            mNext = std::max(mNext, i + 1);
            lock.unlock();
            auto rows = Read(mDb, span);
            return mMake(rows.get());
        }
        mChanged.wait(lock, [&] { return span.state == State::Read; });
        auto objects = std::move(span.objects);
        const bool made = span.made;
        lock.unlock();
        if (made)
            return objects;
        auto rows = Read(mDb, span);
        return mMake(rows.get());
    }

private:
    // Rows a span holds at the least.
    static constexpr std::int64_t kRowsPerSpan = 500;

    enum class State { Waiting, Reading, Read };
    struct Span {
        std::int64_t after = 0; // the rows after this one
        std::int64_t last = 0;  // up to this one
        State state = State::Waiting;
        ObjectList objects; // a reader's, once read and made
        bool made = false;  // false: the reader could not read the rows
    };

    // A reader: the spans no one has taken yet, in row order.
    void ReadAhead(platform::SQLiteDatabase& own) {
        for (;;) {
            std::size_t i = 0;
            {
                const std::lock_guard lock(mMutex);
                if (mNext >= mSpans.size())
                    return;
                i = mNext++;
                mSpans[i].state = State::Reading;
            }
            auto rows = Read(own, mSpans[i]);
            ObjectList objects;
            if (rows)
                objects = mMake(rows.get());
            {
                const std::lock_guard lock(mMutex);
                mSpans[i].objects = std::move(objects);
                mSpans[i].made = rows != nullptr;
                mSpans[i].state = State::Read;
            }
            mChanged.notify_all();
        }
    }

    std::unique_ptr<platform::RecordSet> Read(platform::SQLiteDatabase& db, const Span& span) const {
        auto rows = db.SQLSelect(mSelect, {span.after, span.last});
        if (db.Error()) {
            AppLog::Error(kPersistenceManagerProjectsManager, "ImagesTable: " + db.ErrorMessage());
            return nullptr;
        }
        return rows;
    }

    platform::SQLiteDatabase& mDb;
    const std::string mSelect;
    const MakeObjects mMake;
    std::vector<Span> mSpans;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::size_t mNext = 1; // the first span no one has taken; the calling thread takes the first
    // Last, so that they are gone before what they work on.
    std::unique_ptr<ImageRecordReaders> mReaders;
};

// The records of a project file's images read from its image listing and made into objects, in
// row order. The listing holds them in a few hundred pages, where the table's rows take one for
// every one or two, so reading costs about as much as making the objects: both are shared by the
// calling thread and readers on read-only connections of their own, each taking ranges of ids in
// turn (ids are random, so the ranges of their first character hold about as many records each);
// the calling thread reads a range a reader could not. Nothing when the file has no listing or a range
// cannot be read: the caller reads the table. The readers are those prepared for the file, when
// given; it leaves them to the caller, who may read the table with them.
std::optional<ObjectList> ListedRecords(PersistenceManager& engine, platform::SQLiteDatabase& db,
                                        const std::filesystem::path& file,
                                        const ImageRowSpans::MakeObjects& make,
                                        std::unique_ptr<ImageRecordReaders>& prepared) {
    const auto listing = db.SQLSelect("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?",
                                      {std::string(ProjectSchema::kImageListingIndex)});
    if (!listing || listing->AfterLastRow())
        return std::nullopt;
    // A range for each character an id the program makes can begin with (digits and letters of
    // either case, in the order the library compares them), so that each holds about as many: with
    // ranges of hexadecimal digits, the one from "9" to "a" took the ids beginning with a capital
    // letter and the one from "f" on those from "g" to "z", three quarters of them between two
    // readers, and the open waited for those two. Ids of hexadecimal digits fill sixteen ranges.
    static constexpr std::string_view kBounds =
        "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const auto bound = [](std::size_t i) { return std::string(1, kBounds[i]); };
    // The ranges below the first bound, between two, from the last on, and ids that are null.
    constexpr std::size_t kRanges = kBounds.size() + 2;
    const std::string select = "SELECT rowid AS ListedRow, " + ProjectSchema::ImageListingColumns() +
                               " FROM Images INDEXED BY " + ProjectSchema::kImageListingIndex + " WHERE ";
    // Every range's records go into one list that this thread makes, room for all of them kept
    // from the start: what a reader made for itself it also lets go of, on its own thread (letting
    // go of a reader's lists here gave the memory back page by page, a tenth of the open).
    std::vector<std::pair<std::int64_t, std::shared_ptr<PersistentObject>>> all;
    std::mutex allMutex;
    struct Range {
        bool read = false;
    };
    // The program's files declare that ids cannot be null, and the library then finds no way to
    // look such ids up in the listing (it refuses the query); earlier files may hold them.
    bool nullIds = true;
    if (auto columns = db.SQLSelect("PRAGMA table_info(Images)")) {
        for (; !columns->AfterLastRow(); columns->MoveNext())
            if (EqualsIgnoringCase(columns->Field("name")->StringValue(), "Id"))
                nullIds = columns->Field("notnull")->Int64Value() == 0;
    }
    std::vector<Range> ranges(kRanges);
    // Logs when it cannot read the range: the calling thread's read is the last.
    const auto read = [&](platform::SQLiteDatabase& own, std::size_t i, bool last) {
        if (i + 1 == kRanges && !nullIds) {
            ranges[i].read = true;
            return;
        }
        std::unique_ptr<platform::RecordSet> rows;
        if (i == 0)
            rows = own.SQLSelect(select + "Id < ?", {bound(0)});
        else if (i + 1 == kRanges)
            rows = own.SQLSelect(select + "Id IS NULL");
        else if (i + 2 == kRanges)
            rows = own.SQLSelect(select + "Id >= ?", {bound(i - 1)});
        else
            rows = own.SQLSelect(select + "Id >= ? AND Id < ?", {bound(i - 1), bound(i)});
        if (!rows || own.Error()) {
            if (last)
                AppLog::Error(kPersistenceManagerProjectsManager, "ImagesListing: " + own.ErrorMessage());
            return;
        }
        std::vector<std::int64_t> order;
        order.reserve(static_cast<std::size_t>(rows->RecordCount()));
        for (; !rows->AfterLastRow(); rows->MoveNext())
            order.push_back(rows->Field("ListedRow")->Int64Value());
        rows->MoveFirst();
        auto objects = make(rows.get());
        if (objects.size() != order.size())
            return;
        const std::lock_guard lock(allMutex);
        for (std::size_t k = 0; k < objects.size(); ++k)
            all.emplace_back(order[k], std::move(objects[k]));
        ranges[i].read = true;
    };
    std::atomic<std::size_t> next{0};
    const auto work = [&](platform::SQLiteDatabase& own) {
        for (std::size_t i = next++; i < kRanges; i = next++)
            read(own, i, false);
    };
    {
        const std::int64_t last = LastImageRow(db);
        all.reserve(static_cast<std::size_t>(std::max<std::int64_t>(last, 0)));
        const auto readers = last < kRowsForReaders ? 0 : MostImageReaders();
        auto* crew = ReadersOf(engine, prepared, file, readers);
        if (crew)
            crew->Start(work, readers);
        work(db);
        if (crew)
            crew->Wait();
    }
    // What a reader could not read, the calling thread reads itself.
    for (std::size_t i = 0; i < kRanges; ++i)
        if (!ranges[i].read)
            read(db, i, true);
    for (const auto& range : ranges)
        if (!range.read)
            return std::nullopt;
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ObjectList objects;
    objects.reserve(all.size());
    for (auto& [row, object] : all)
        objects.push_back(std::move(object));
    return objects;
}

} // namespace

void PersistenceManager::PrepareImageReaders(const std::filesystem::path& file) {
    std::error_code unknown;
    const auto bytes = std::filesystem::file_size(file, unknown);
    std::unique_ptr<ImageRecordReaders> readers;
    if (unknown || bytes >= kBytesForReaders)
        readers = std::make_unique<ImageRecordReaders>([this]() -> IDatabaseAccess& { return Access(); },
                                                       file, MostImageReaders());
    std::unique_ptr<ImageRecordReaders> earlier;
    const std::lock_guard lock(mPreparedReadersMutex);
    earlier = std::exchange(mPreparedReaders, std::move(readers));
}

void PersistenceManager::DropPreparedImageReaders() {
    std::unique_ptr<ImageRecordReaders> untaken;
    const std::lock_guard lock(mPreparedReadersMutex);
    untaken = std::move(mPreparedReaders);
}

std::unique_ptr<ImageRecordReaders> PersistenceManager::ImageReadersFor(const std::filesystem::path& file) {
    const std::lock_guard lock(mPreparedReadersMutex);
    if (mPreparedReaders && Normal(mPreparedReaders->File()) == Normal(file))
        return std::move(mPreparedReaders);
    return nullptr;
}

std::shared_ptr<PersistentObject> PersistenceManager::GetProject(const platform::FolderItem& file) {
    SimpleLock::Hold hold(Access().ProjDbLock());
    auto db = ProjectFileDatabase(Access(), file.NativePath());
    if (!db->Connect()) {
        AppLog::Error(kPersistenceManagerProjectsManager,
                      "Could Not Load Project Data From File " + file.Name());
        return nullptr;
    }
    auto rs = db->SQLSelect("SELECT * FROM Project");
    if (db->Error())
        AppLog::Error(kPersistenceManagerProjectsManager, "ProjectTable: " + db->ErrorMessage());
    // A file without a project row is not a project: no object with a made-up id.
    if (!rs || rs->AfterLastRow())
        return nullptr;
    auto& model = ProjectModel();
    auto project = model.NewProject(*this);
    project->FromRecord(rs.get(), true, false);
    model.SetProjectDbFile(*project, file.NativePath());
    return project;
}

namespace {

// A project whose folder was moved away while its record is still shown (a recent project's
// preview, the window at the question its gone folder asks) has no photographs to read. This is
// no error: the save that meets the gone file tells the photographer.
bool FileGone(const std::filesystem::path& file) {
    std::error_code unknown;
    if (std::filesystem::exists(file, unknown) || unknown)
        return false;
    AppLog::Info(kPersistenceManagerProjectsManager,
                 "No photographs read from " + DisplayName(file) + ": its file is no longer there");
    return true;
}

} // namespace

std::vector<std::shared_ptr<PersistentObject>>
PersistenceManager::GetProjectImages(const PersistentObject& project, bool loadLazy) {
    SimpleLock::Hold hold(Access().ProjDbLock());
    auto& model = ProjectModel();
    const auto file = model.ProjectDbFile(project);
    if (FileGone(file))
        return {};
    auto db = ProjectFileDatabase(Access(), file);
    if (!db->Connect()) {
        AppLog::Error(kPersistenceManagerProjectsManager,
                      "Could Not Load Images From Project " + DisplayName(file));
        if (db->Error())
            AppLog::Error(kPersistenceManagerProjectsManager, "ImagesTable: " + db->ErrorMessage());
        return {};
    }
    // Files of an earlier release have no column of damage marks until they are opened for work.
    // Nor of the keywords their files carry outside the catalogue.
    const bool marks = DirectSql::HasColumn(*db, "Images", "Damage");
    const bool fileKeywords = DirectSql::HasColumn(*db, "Images", "FileKeywords");
    const std::string select = std::string("SELECT Id, FileName, CaptureDate, LastModified, Height, Width, "
                                           "FolderPath, ReviewStatus, Rating") +
                               (marks ? ", Damage" : "") + (fileKeywords ? ", FileKeywords" : "") +
                               " FROM Images";
    // Keywords and groups come from one select each, read first: each image is given its own as
    // its span's objects are made, on the thread that made them, while they are still in its
    // cache (joined here afterwards, on this thread alone, the 10,000 images of a large project
    // took some 4 ms of a 20-ms read). The lists are only read there, so readers can share them.
    std::unordered_map<std::string, ObjectList> keywords;
    if (auto links = db->SQLSelect("SELECT I.Id, PIK.KeywordId FROM Images I JOIN ProjectItemKeywords PIK "
                                   "ON I.Id = PIK.ProjectItemId")) {
        for (; !links->AfterLastRow(); links->MoveNext()) {
            // An id the catalogue does not know names no keyword; it is left out.
            if (auto keyword = TranslateToManagedKeyword(Guid(links->IdxField(2)->StringValue())))
                keywords[links->IdxField(1)->StringValue()].push_back(std::move(keyword));
        }
    }
    std::unordered_map<std::string, std::vector<Guid>> groups;
    if (auto links = db->SQLSelect("SELECT GroupId, ImageId FROM ImageGroupImages")) {
        for (; !links->AfterLastRow(); links->MoveNext())
            groups[links->IdxField(2)->StringValue()].emplace_back(links->IdxField(1)->StringValue());
    }
    const bool linked = !keywords.empty() || !groups.empty();
    const auto make = [this, &model, loadLazy, &keywords, &groups, linked](platform::RecordSet* rs) {
        auto objects = ObjectsFromRows(*this, rs, loadLazy, true, [&model](PersistenceManager& engine) {
            return model.NewImage(engine);
        });
        if (!linked)
            return objects;
        for (const auto& image : objects) {
            const auto& key = image->Id().GuidString();
            if (const auto found = keywords.find(key); found != keywords.end())
                model.SetImageKeywords(*image, found->second);
            if (const auto found = groups.find(key); found != groups.end())
                model.SetImageGroups(*image, found->second);
        }
        return objects;
    };
    auto readers = ImageReadersFor(file);
    std::optional<ObjectList> listed;
    if (marks && fileKeywords)
        listed = ListedRecords(*this, *db, file, make, readers);
    ObjectList images;
    if (listed) {
        images = std::move(*listed);
    } else {
        ImageRowSpans spans(*this, *db, file, select, make, std::move(readers));
        for (std::size_t i = 0; i < spans.Count(); ++i) {
            auto objects = spans.Take(i);
            images.insert(images.end(), std::make_move_iterator(objects.begin()),
                          std::make_move_iterator(objects.end()));
        }
    }
    return images;
}

std::vector<std::shared_ptr<PersistentObject>>
PersistenceManager::GetProjectImages(const PersistentObject& project, int maximum, bool randomOrder,
                                     bool allColumns) {
    SimpleLock::Hold hold(Access().ProjDbLock());
    auto& model = ProjectModel();
    const auto file = model.ProjectDbFile(project);
    if (FileGone(file))
        return {};
    auto db = ProjectFileDatabase(Access(), file);
    if (!db->Connect()) {
        AppLog::Error(kPersistenceManagerProjectsManager,
                      "Failed to connect to database " + DisplayName(file));
        return {};
    }
    const std::string sql = std::string("SELECT ") + (allColumns ? "*" : "Id, FileName, Thumb") +
                            " FROM Images" + (randomOrder ? " ORDER BY RANDOM()" : "") + " LIMIT ?";
    auto rs = db->SQLSelect(sql, {std::int64_t{std::max(maximum, 0)}});
    if (db->Error())
        AppLog::Error(kPersistenceManagerProjectsManager, "ImagesTable: " + db->ErrorMessage());
    return ObjectsFromRows(*this, rs.get(), allColumns, true,
                           [&](PersistenceManager& engine) { return model.NewImage(engine); });
}

std::optional<std::vector<std::shared_ptr<PersistentObject>>>
PersistenceManager::GetProjectItemList(const PersistentObject& project) {
    SimpleLock::Hold hold(Access().ProjDbLock());
    auto& model = ProjectModel();
    auto db = ProjectFileDatabase(Access(), model.ProjectDbFile(project));
    const auto held = [&db] {
        return db->ErrorCode() == platform::SqlResult::kBusy ||
               db->ErrorCode() == platform::SqlResult::kLocked;
    };
    if (!db->Connect()) {
        AppLog::Error(kPersistenceManagerProjectsManager, "Could Not Load ProjectDb");
        if (held())
            return std::nullopt;
        return ObjectList();
    }
    auto rs = db->SQLSelect("SELECT * FROM ProjectItem");
    if (db->Error()) {
        AppLog::Error(kPersistenceManagerProjectsManager, db->ErrorMessage());
        if (held())
            return std::nullopt;
    }
    return ObjectsFromRows(*this, rs.get(), true, false,
                           [&](PersistenceManager& engine) { return model.NewProjectItem(engine); });
}

PersistenceManager::ProjectItemMap PersistenceManager::GetProjectItemMap() {
    ProjectItemMap map;
    SimpleLock::Hold hold(Access().ProjDbLock());
    auto db = Access().ProjectDb();
    if (!db)
        return map; // no open project; the database access has logged why
    if (!db->Connect()) {
        AppLog::Error(kPersistenceManagerProjectsManager, "Could Not Load ProjectDb");
        return map;
    }
    auto rs = db->SQLSelect("SELECT * FROM ProjectItem");
    if (db->Error())
        AppLog::Error(kPersistenceManagerProjectsManager, db->ErrorMessage());
    if (!rs)
        return map;
    auto& model = ProjectModel();
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
        const auto* type = rs->Field("Type");
        auto item = model.NewProjectItem(*this);
        item->FromRecord(rs.get(), true, false);
        map[type ? type->IntegerValue() : 0].push_back(std::move(item));
    }
    return map;
}

PersistenceManager::ProjectMap PersistenceManager::GetProjectMap() {
    const platform::FolderItem folder(Access().ProjectDataFolder());
    std::vector<std::pair<double, std::shared_ptr<PersistentObject>>> projects;
    const int count = folder.Count();
    for (int index = 1; index <= count; ++index) {
        const auto item = folder.Item(index);
        if (!item || item->IsFolder())
            continue;
        if (auto project = GetProject(*item)) {
            // A project that never recorded a change sorts as the oldest.
            const auto modified = ProjectModel().ProjectLastModified(*project);
            projects.emplace_back(modified ? modified->TotalSeconds() : 0.0, std::move(project));
        }
    }
    std::stable_sort(projects.begin(), projects.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ProjectMap map;
    map.reserve(projects.size());
    for (auto it = projects.rbegin(); it != projects.rend(); ++it)
        map.emplace_back(it->second->Id(), std::make_shared<ProjectPreview>(it->second));
    return map;
}

std::shared_ptr<platform::Picture> PersistenceManager::GetProxyImage(const Guid& imageId) {
    const auto data = GetImageBlob(imageId, "Proxy");
    return data.empty() ? nullptr : platform::Picture::Decode(data);
}

namespace {

// The open project's connection, connected, for a caller holding the project database's lock;
// nothing without an open project (the database access has logged why) or when it cannot connect
// (logged here).
std::shared_ptr<platform::SQLiteDatabase> ConnectedProjectDb(IDatabaseAccess& access) {
    auto db = access.ProjectDb();
    if (db && !db->Connect()) {
        AppLog::Error(kPersistenceManagerProjectsManager,
                      "Could Not Load Images From Project " + DisplayName(access.ProjectDataFile()));
        return nullptr;
    }
    return db;
}

} // namespace

platform::SqlBlob PersistenceManager::GetThumbData(const Guid& imageId) {
    return GetImageBlob(imageId, "Thumb");
}

std::vector<std::pair<Guid, platform::SqlBlob>>
PersistenceManager::GetThumbsData(const std::vector<Guid>& imageIds) {
    std::vector<std::pair<Guid, platform::SqlBlob>> thumbs;
    if (imageIds.empty())
        return thumbs;
    SimpleLock::Hold hold(Access().ProjDbLock());
    const auto db = ConnectedProjectDb(Access());
    if (!db)
        return thumbs;
    // Well below the library's limit of bound values in one statement.
    constexpr std::size_t kIdsAtOnce = 200;
    for (std::size_t first = 0; first < imageIds.size(); first += kIdsAtOnce) {
        const auto count = std::min(kIdsAtOnce, imageIds.size() - first);
        std::string sql = "SELECT Id, Thumb FROM Images WHERE Thumb IS NOT NULL AND Id IN (";
        std::vector<platform::SqlValue> values;
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            sql += i == 0 ? "?" : ",?";
            values.emplace_back(imageIds[first + i].GuidString());
        }
        auto rs = db->SQLSelect(sql + ")", values);
        if (!rs || db->Error()) {
            AppLog::Error(kPersistenceManagerProjectsManager, "ImagesTable: " + db->ErrorMessage());
            return thumbs;
        }
        for (; !rs->AfterLastRow(); rs->MoveNext())
            thumbs.emplace_back(Guid(rs->Field("Id")->StringValue()), rs->Field("Thumb")->BlobValue());
    }
    return thumbs;
}

namespace {

// The main thread reads on its own connection, the one its saves write through. A reader thread
// reads on a read-only one, with the library's small cache: a connection that can write keeps up
// to 32 MB of pages for the next save, which thumbnails read once never need, and every reader
// side by side growing such a cache costs the process that memory and the read its time.
std::shared_ptr<platform::SQLiteDatabase> ThumbnailConnection(IDatabaseAccess& access,
                                                              const std::filesystem::path& file) {
    auto db = access.GetProjectDatabase(file, !platform::IsMainThread());
    if (!db || !db->Connect())
        throw FException("Could Not Load Images From Project " + DisplayName(file));
    return db;
}

std::vector<PersistenceManager::StoredThumb> ThumbRows(platform::SQLiteDatabase& db, const std::string& sql,
                                                       const std::vector<platform::SqlValue>& values) {
    std::vector<PersistenceManager::StoredThumb> page;
    auto rs = db.SQLSelect(sql, values);
    if (!rs || db.Error())
        throw FException("ImagesTable: " + db.ErrorMessage());
    for (; !rs->AfterLastRow(); rs->MoveNext())
        page.push_back({rs->Field("rowid")->Int64Value(), Guid(rs->Field("Id")->StringValue()).GuidString(),
                        rs->Field("Thumb")->BlobValue(), rs->Field("FolderPath")->StringValue(),
                        rs->Field("Width")->IntegerValue(), rs->Field("Height")->IntegerValue()});
    return page;
}

} // namespace

std::vector<PersistenceManager::StoredThumb>
PersistenceManager::GetThumbPage(const std::filesystem::path& file, std::int64_t afterRow, int count) {
    SimpleLock::Hold hold(Access().ProjDbLock());
    const auto db = ThumbnailConnection(Access(), file);
    return ThumbRows(*db,
                     "SELECT rowid, Id, Thumb, FolderPath, Width, Height FROM Images "
                     "WHERE Thumb IS NOT NULL AND rowid > ? ORDER BY rowid LIMIT ?",
                     {afterRow, std::int64_t{count}});
}

std::int64_t PersistenceManager::GetLastImageRow(const std::filesystem::path& file) {
    SimpleLock::Hold hold(Access().ProjDbLock());
    const auto db = ThumbnailConnection(Access(), file);
    auto rs = db->SQLSelect("SELECT IFNULL(MAX(rowid), 0) AS Last FROM Images", {});
    if (!rs || db->Error() || rs->AfterLastRow())
        throw FException("ImagesTable: " + db->ErrorMessage());
    return rs->Field("Last")->Int64Value();
}

std::vector<PersistenceManager::StoredThumb>
PersistenceManager::GetThumbRowsForHolder(const std::filesystem::path& file, std::int64_t afterRow,
                                          std::int64_t lastRow) {
    const auto db = ThumbnailConnection(Access(), file);
    return ThumbRows(*db,
                     "SELECT rowid, Id, Thumb, FolderPath, Width, Height FROM Images "
                     "WHERE Thumb IS NOT NULL AND rowid > ? AND rowid <= ? ORDER BY rowid",
                     {afterRow, lastRow});
}

platform::SqlBlob PersistenceManager::GetImageBlob(const Guid& imageId, const std::string& column) {
    SimpleLock::Hold hold(Access().ProjDbLock());
    const auto db = ConnectedProjectDb(Access());
    if (!db)
        return {};
    auto rs = db->SQLSelect("SELECT " + platform::QuoteSqlIdentifier(column) + " FROM Images WHERE Id = ?",
                            {imageId.GuidString()});
    if (db->Error())
        AppLog::Error(kPersistenceManagerProjectsManager, "ImagesTable: " + db->ErrorMessage());
    const auto* field = rs ? rs->Field(column) : nullptr;
    if (field == nullptr || field->IsNull())
        return {};
    return field->BlobValue();
}
