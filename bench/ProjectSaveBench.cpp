// Saving and opening a large project: 2,000 image records and ten albums of 50 spreads, each
// holding 2,000 of the photos (four zones of ten frames and a caption on each spread), one of them
// the sub-project being edited; the saves again in a project of 10,000 photos (argument: the
// photos), whose ten albums take 2,000 of them each in turn. A save runs every five minutes while the
// photographer works and must not be felt, however many albums the file holds: the goal is under 100 ms for
// every save, under 10 ms for an unchanged one (reported as counters "goal_ms" beside the times),
// and a new album's save, which the disk sways most, is graded against the same rows written by
// the database library alone beside it (BM_SaveNewAlbumIntoAFullFile: at most 1.2 times the
// library, "goal_to_library", and under 60 ms on a quiet machine). Opening reads the
// image records and the sub-project list, never the pictures. A save that fails is only shown and
// logged, so each save benchmark checks afterwards that the file holds what it saved.
// The save benchmarks run on the file in 4 KB pages, as the program writes it now, and in 1 KB
// pages, as earlier releases wrote it and as it is saved until its pages are enlarged (argument:
// the page size); --benchmark_enable_random_interleaving alternates the two.
#include "BenchMain.h"
#include "ScratchHome.h"
#include "app/StorageWiring.h"
#include "core/config/AppConfig.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlKeyChange.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kImages = 2000;
constexpr int kManyImages = 10000;
constexpr int kAlbums = 10;
constexpr int kSpreads = 50;
constexpr int kZonesPerSpread = 4;
constexpr int kPhotosPerZone = 10;
constexpr int kPhotosPerAlbum = kSpreads * kZonesPerSpread * kPhotosPerZone;

// An album as far as the page model goes: a sub-project whose spreads are stored with it.
class BenchAlbum : public ProjectItem {
public:
    BenchAlbum()
        : ProjectItem(PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::Album, "Wedding album") {}

    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info(
            "BenchAlbum", &ProjectItem::ClassInfo(), {{"table", "ProjectItem"}},
            {Property(
                "Pages", &BenchAlbum::Pages,
                {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}})},
            Factory<BenchAlbum>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::vector<std::shared_ptr<CanvasContent>> Pages;
};

// The database manager's access, except that a save may be told to leave the file in the page
// size it has, as saves did before files were enlarged.
class PageSizeAccess : public IDatabaseAccess {
public:
    std::shared_ptr<platform::SQLiteDatabase> AppDataDb() override { return Manager().AppDataDb(); }
    std::shared_ptr<platform::SQLiteDatabase> ProjectDb() override { return Manager().ProjectDb(); }
    std::shared_ptr<platform::SQLiteDatabase> GetProjectDatabase(const std::filesystem::path& file,
                                                                 bool readOnly) override {
        auto db = Manager().GetProjectDatabase(platform::FolderItem(file));
        db->SetReadOnly(readOnly);
        return db;
    }
    std::filesystem::path ProjectDataFile() override {
        const auto file = Manager().ProjectDataFile();
        return file ? file->NativePath() : std::filesystem::path();
    }
    std::filesystem::path ProjectDataFolder() override { return Manager().ProjectDataFolder().NativePath(); }
    bool IsAppDataDb(const platform::SQLiteDatabase& database) override {
        return &database == Manager().AppDataDb().get();
    }
    SimpleLock& AppDbLock() override { return Manager().AppDbLock(); }
    SimpleLock& ProjDbLock() override { return Manager().ProjDbLock(); }
    void PrepareDatabaseFor(PersistentObject& object) override {
        if (!keepPageSize)
            Manager().PrepareProjectFor(object);
    }
    PersistenceManager& Records() override { return PersistenceManager::Instance(); }
    const std::shared_ptr<platform::SqlConnectionPool>& Connections() override {
        return Manager().Connections();
    }

    bool keepPageSize = false;

private:
    static DatabaseManager& Manager() { return DatabaseManager::Instance(); }
};

// A private home for the projects of the run, made once.
class BenchHome {
public:
    BenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        mRoot = pattern;
        ::setenv("XDG_DATA_HOME", mRoot.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", mRoot.c_str(), 1);
        platform::MarkMainThread();
        AppConfig::ResetForTesting();
        AppConfig::SetEnvironment(AppConfig::kProduction);
        AppLog::ResetForTesting();
        DatabaseManager::ResetForTesting();
        DatabaseManager::Instance();
        PersistenceManager::Instance().UseAccess(mAccess);
        ProjectModelServices::Register(
            [](PersistenceManager& engine) { return std::make_shared<ProjectItem>(engine); });
    }
    ~BenchHome() {
        ProjectManager::Reset();
        ModuleManager::Reset();
        History::Reset();
        ProjectModelServices::Unregister();
        DatabaseManager::ResetForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }

    const std::filesystem::path& Root() const { return mRoot; }
    PageSizeAccess& Access() { return *mAccess; }

private:
    EventManager mBus;
    std::filesystem::path mRoot;
    std::shared_ptr<PageSizeAccess> mAccess = std::make_shared<PageSizeAccess>();
};

// Made on first use, torn down by main once the benchmarks have run.
std::optional<BenchHome>& HomeSlot() {
    static std::optional<BenchHome> home;
    return home;
}

BenchHome& Home() {
    auto& home = HomeSlot();
    if (!home)
        home.emplace();
    return *home;
}

// A project of `photos` images and kAlbums albums, the last of them open, made once.
class LargeProject {
public:
    explicit LargeProject(int photos) {
        mFile = Home().Root() / ("Large" + std::to_string(photos) + ".osd");
        auto& manager = ProjectManager::Instance();
        manager.AddProject("Large" + std::to_string(photos) + ".osd", File());
        std::vector<std::shared_ptr<Image>> images;
        {
            auto first = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
            DatabaseTransaction transaction(*first);
            for (int i = 0; i < photos; ++i) {
                auto image = i == 0 ? first : std::make_shared<Image>(PersistenceManager::Instance(), Guid());
                image->SetFileName("IMG_" + std::to_string(10000 + i) + ".jpg");
                image->SetFile("/photos/wedding");
                image->SetOriginalSize(i % 2 ? 4000 : 6000, i % 2 ? 6000 : 4000);
                image->Save(transaction.Database(), false);
                images.push_back(image);
                manager.ImageRecords().AddImage(image);
            }
            transaction.Commit();
        }

        mImages = std::move(images);
        for (int a = 0; a < kAlbums; ++a) {
            mAlbum = NewAlbum(a * kPhotosPerAlbum);
            manager.SetCurrentAlbum(mAlbum);
            manager.SaveProject("Saving");
        }
    }
    // A new album of kSpreads spreads holding kPhotosPerAlbum photographs from the `first` on,
    // not saved yet.
    std::shared_ptr<BenchAlbum> NewAlbum(int first = 0) const {
        auto album = std::make_shared<BenchAlbum>();
        for (int s = 0; s < kSpreads; ++s) {
            auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
            page->SetProjectItemId(album->Id());
            page->SetPageIndex(s);
            page->SetWidth(7200);
            page->SetHeight(3600);
            for (int z = 0; z < kZonesPerSpread; ++z) {
                auto zone =
                    DropZone::Create(page->Engine(), 0.5 * (z % 2), 0.5 * (z / 2), 0.5, 0.5, page->Id());
                for (int p = 0; p < kPhotosPerZone; ++p) {
                    const auto photo = first + (s * kZonesPerSpread + z) * kPhotosPerZone + p;
                    zone->AddImage(mImages[static_cast<std::size_t>(photo) % mImages.size()], {});
                }
                page->AddChild(zone, PageWrite{});
            }
            auto caption = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
            caption->SetText("Spread " + std::to_string(s + 1), {});
            page->AddChild(caption, PageWrite{});
            album->Pages.push_back(page);
        }
        return album;
    }

    platform::FolderItem File() const { return platform::FolderItem(mFile); }
    const std::shared_ptr<BenchAlbum>& Album() const { return mAlbum; }
    int Photos() const { return static_cast<int>(mImages.size()); }

    // Rewrites the file in pages of `pageSize` bytes when it has others, and opens it again;
    // saves keep that size. False when the file could not be rewritten.
    bool UsePageSize(int pageSize) {
        Home().Access().keepPageSize = pageSize != platform::kDatabasePageSize;
        const std::string key = DatabaseKeys::Derived(DatabaseKeys::ProjectKey());
        int current = 0;
        {
            platform::SQLiteDatabase db(benchsupport::Connections(), mFile, key);
            current = db.Connect() ? db.PageSize() : 0;
        }
        if (current == pageSize)
            return true;
        benchsupport::Connections()->CloseAllDatabaseConnections();
        auto copy = mFile;
        copy += ".copy";
        platform::SqlStatus status;
        if (!platform::CopyInPageSize(*benchsupport::Connections(), mFile, key, copy, pageSize, status))
            return false;
        std::filesystem::rename(copy, mFile);
        benchsupport::Connections()->CloseAllDatabaseConnections();
        return ProjectManager::Instance().Open(File(), false);
    }

private:
    std::filesystem::path mFile;
    std::vector<std::shared_ptr<Image>> mImages;
    std::shared_ptr<BenchAlbum> mAlbum;
};

// The projects by their number of photographs, made on first use and gone before the home.
std::map<int, std::unique_ptr<LargeProject>>& Projects() {
    static std::map<int, std::unique_ptr<LargeProject>> projects;
    return projects;
}

LargeProject& ProjectOf(int photos) {
    auto& project = Projects()[photos == kManyImages ? kManyImages : kImages];
    if (!project)
        project = std::make_unique<LargeProject>(photos == kManyImages ? kManyImages : kImages);
    return *project;
}

LargeProject& Project2000() {
    return ProjectOf(kImages);
}

// The large project of `photos` images, open, with its album as the current one; the save
// benchmarks give the page size to write the file in and the photos (arguments 0 and 1).
LargeProject& OpenWithAlbum(benchmark::State* state = nullptr) {
    auto& project = ProjectOf(state != nullptr ? static_cast<int>(state->range(1)) : kImages);
    auto& manager = ProjectManager::Instance();
    const auto& current = manager.CurrentProject();
    if (!current || !current->ProjectDbFile ||
        current->ProjectDbFile->NativePath() != project.File().NativePath()) {
        if (!manager.Open(project.File(), false) && state != nullptr)
            state->SkipWithError("the project did not open");
    }
    const int pageSize = state != nullptr ? static_cast<int>(state->range(0)) : platform::kDatabasePageSize;
    if (!project.UsePageSize(pageSize) && state != nullptr)
        state->SkipWithError("the file could not be written in the page size");
    manager.SetCurrentAlbum(project.Album());
    if (state != nullptr) {
        state->counters["page_bytes"] = pageSize;
        state->counters["photos"] = project.Photos();
    }
    return project;
}

// A failed save is shown and logged, never raised: the benchmarks check that the file holds what
// was saved, or they would time failures. The album's spreads and one frame's position as stored.
bool Stored(benchmark::State& state, const BenchAlbum& album) {
    auto db = PersistenceManager::Instance().Access().ProjectDb();
    const auto& frame =
        *std::dynamic_pointer_cast<DropZone>(album.Pages.back()->Children().front())->ImageFrames().back();
    std::unique_ptr<platform::RecordSet> rs;
    if (db && db->Connect())
        rs = db->SQLSelect("SELECT (SELECT COUNT(*) FROM Page WHERE ProjectItem = ?) AS Spreads, "
                           "(SELECT CenterX FROM ImageFrame WHERE Id = ?) AS CenterX",
                           {album.Id().GuidString(), frame.Id().GuidString()});
    const bool stored = rs && !rs->AfterLastRow() && rs->Field("Spreads")->IntegerValue() == kSpreads &&
                        rs->Field("CenterX")->DoubleValue() == frame.CenterX();
    if (!stored)
        state.SkipWithError("the file does not hold what was saved");
    return stored;
}

// The rows a save added to the project file, table by table: what the database library alone
// writes in the anchor of a save.
struct AddedTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<platform::SqlValue>> rows;
};

// Each table of the file with the last row it holds.
std::map<std::string, std::int64_t> LastRows(platform::SQLiteDatabase& db) {
    std::map<std::string, std::int64_t> last;
    const auto tables =
        db.SQLSelect("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    for (; tables && !tables->AfterLastRow(); tables->MoveNext())
        last[tables->IdxField(1)->StringValue()] = 0;
    for (auto& [table, row] : last)
        if (const auto rs = db.SQLSelect("SELECT COALESCE(MAX(rowid), 0) FROM \"" + table + "\""))
            row = rs->AfterLastRow() ? 0 : rs->IdxField(1)->Int64Value();
    return last;
}

// The rows of every table after the `last` it held.
std::vector<AddedTable> RowsAfter(platform::SQLiteDatabase& db,
                                  const std::map<std::string, std::int64_t>& last) {
    std::vector<AddedTable> added;
    for (const auto& [table, row] : last) {
        auto rs = db.SQLSelect("SELECT * FROM \"" + table + "\" WHERE rowid > ?", {row});
        if (!rs || rs->AfterLastRow())
            continue;
        AddedTable rows{table, {}, {}};
        for (int i = 0; i < rs->FieldCount(); ++i)
            rows.columns.push_back(rs->IdxField(i + 1)->Name());
        for (; !rs->AfterLastRow(); rs->MoveNext()) {
            auto& values = rows.rows.emplace_back();
            for (int i = 0; i < rs->FieldCount(); ++i)
                values.push_back(rs->IdxField(i + 1)->Value());
        }
        added.push_back(std::move(rows));
    }
    return added;
}

// The bytes of a database file at one moment, written back over it later: the save and its anchor
// each start from the very file, so that neither meets index pages the other's rows split and
// left behind. The file is only put back between transactions, when the connection holds no lock;
// the connection finds the file changed at its next transaction and reads it again, so each side
// reads the whole file into its cache first (untimed), as a connection that worked on it has it.
class FileState {
public:
    explicit FileState(const std::filesystem::path& file) : mFile(file) {
        std::ifstream in(file, std::ios::binary);
        mBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        mRead = static_cast<bool>(in) || in.eof();
    }

    // Whether the file holds these bytes again and the connection has read them.
    bool PutBack(platform::SQLiteDatabase& db) const {
        if (!mRead || mBytes.empty())
            return false;
        // Synced, or the save's own sync would write the whole file out.
        const int fd = ::open(mFile.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return false;
        bool written = true;
        for (std::size_t done = 0; written && done < mBytes.size();) {
            const auto n = ::write(fd, mBytes.data() + done, mBytes.size() - done);
            written = n > 0;
            done += written ? static_cast<std::size_t>(n) : 0;
        }
        written = ::fsync(fd) == 0 && written;
        if (::close(fd) != 0 || !written)
            return false;
        const auto checked = db.SQLSelect("PRAGMA quick_check");
        return checked && !checked->AfterLastRow() && checked->IdxField(1)->StringValue() == "ok";
    }

private:
    std::filesystem::path mFile;
    std::string mBytes;
    bool mRead = false;
};

// The anchor of a save: the same rows inserted by the database library in one transaction on the
// project's own connection, as a save commits them, in seconds; 0 when it failed. The rows are
// taken out again afterwards, untimed.
double LibraryInsertSeconds(platform::SQLiteDatabase& db, const std::vector<AddedTable>& added) {
    const auto last = LastRows(db);
    const auto start = std::chrono::steady_clock::now();
    bool written = db.BeginTransaction();
    for (const auto& table : added) {
        std::string names;
        std::string marks;
        for (const auto& column : table.columns) {
            names += (names.empty() ? "\"" : ", \"") + column + "\"";
            marks += marks.empty() ? "?" : ", ?";
        }
        const auto insert = "INSERT INTO \"" + table.name + "\" (" + names + ") VALUES (" + marks + ")";
        for (const auto& row : table.rows)
            written = written && db.SQLExecute(insert, row);
    }
    written = written && db.Commit();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!written)
        db.Rollback();
    bool removed = db.BeginTransaction();
    for (const auto& [table, row] : last)
        removed = removed && db.SQLExecute("DELETE FROM \"" + table + "\" WHERE rowid > ?", {row});
    removed = removed && db.Commit();
    return written && removed ? elapsed.count() : 0;
}

} // namespace

// The project row and the whole album graph, every row unchanged since the last save. The goal:
// under 10 ms (reported as a counter beside the time).
static void BM_SaveProject(benchmark::State& state) {
    auto& project = OpenWithAlbum(&state);
    auto& manager = ProjectManager::Instance();
    for (auto _ : state)
        manager.SaveProject("Saving");
    if (!Stored(state, *project.Album()))
        return;
    state.counters["frames"] = kSpreads * kZonesPerSpread * kPhotosPerZone;
    state.counters["albums"] = kAlbums;
    state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_SaveProject)
    ->Unit(benchmark::kMillisecond)
    ->Args({platform::kLegacyDatabasePageSize, kImages})
    ->Args({platform::kDatabasePageSize, kImages})
    ->Args({platform::kDatabasePageSize, kManyImages});

// The album saved in the background, unchanged, as the undo history saves it while the
// photographer works: the copy of its tree, the save on the file's worker (whose connection
// stays open from one save to the next) and the live snapshots brought up to date.
static void BM_BackgroundSaveUnchangedAlbum(benchmark::State& state) {
    auto& project = OpenWithAlbum();
    ProjectManager::Instance().SaveProject("Saving");
    for (auto _ : state) {
        History::BackgroundSaveThread save(project.Album());
        save.Run();
        save.Join();
    }
}
BENCHMARK(BM_BackgroundSaveUnchangedAlbum)->Unit(benchmark::kMillisecond);

// The same save after every frame of the album was moved, as after a session's edits.
static void BM_SaveProjectAfterEdits(benchmark::State& state) {
    auto& project = OpenWithAlbum(&state);
    auto& manager = ProjectManager::Instance();
    double shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shift = shift > 0 ? 0 : 0.01;
        for (const auto& page : project.Album()->Pages)
            for (const auto& child : page->Children())
                if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
                    for (const auto& frame : zone->ImageFrames())
                        frame->SetCenterX(0.5 + shift, {});
        state.ResumeTiming();
        manager.SaveProject("Saving");
    }
    if (!Stored(state, *project.Album()))
        return;
    state.counters["albums"] = kAlbums;
    state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_SaveProjectAfterEdits)
    ->Unit(benchmark::kMillisecond)
    ->Args({platform::kLegacyDatabasePageSize, kImages})
    ->Args({platform::kDatabasePageSize, kImages})
    ->Args({platform::kDatabasePageSize, kManyImages});

// A new album of 50 spreads saved into the file that holds the ten: its first save writes every
// row. Each iteration's album is deleted again after its save (untimed), so that every save meets
// a file of ten albums however many repetitions run. Beside it in every iteration, its anchor: the
// rows the save added, inserted by the database library alone in one transaction on the same
// connection and disk, then taken out again; in one iteration before ours, in the next after, so
// that neither always meets a disk the other has just used. Both start from the same bytes of the
// file (put back before each, untimed), so the anchor writes the save's very rows, ids and all,
// where they were never written before, as the save does. "rows" is how many rows the save
// added, "library_ms" the anchor's mean, "to_library" ours against it (the goal: at most 1.2,
// "goal_to_library", and at most 60 ms on a quiet machine, "goal_ms"). The rows the save only
// changes (the project's own) are not in the anchor.
static void BM_SaveNewAlbumIntoAFullFile(benchmark::State& state) {
    auto& project = OpenWithAlbum(&state);
    auto& manager = ProjectManager::Instance();
    const auto db = PersistenceManager::Instance().Access().ProjectDb();
    if (!db || !db->Connect()) {
        state.SkipWithError("the project file could not be read");
        return;
    }
    // Every save and every anchor starts from the file as it is once an album was saved into it
    // and deleted again, as a file the photographer works in is (not packed as a copy is).
    {
        const auto earlier = project.NewAlbum();
        manager.SetCurrentAlbum(earlier);
        manager.SaveProject("Saving");
        manager.SetCurrentAlbum(project.Album());
        earlier->Delete();
    }
    const FileState start(db->DatabaseFile());
    std::shared_ptr<BenchAlbum> album;
    std::vector<AddedTable> added;
    bool stored = true;
    double ours = 0;
    double library = 0;
    int anchors = 0;
    const auto putBack = [&] {
        if (start.PutBack(*db))
            return true;
        state.SkipWithError("the project file could not be put back");
        return false;
    };
    const auto anchor = [&] {
        if (!putBack())
            return false;
        const double seconds = LibraryInsertSeconds(*db, added);
        if (seconds <= 0)
            state.SkipWithError("the database library did not write the rows");
        library += seconds;
        ++anchors;
        return seconds > 0;
    };
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (iteration++ % 2 == 1 && !anchor())
            return;
        if (!putBack())
            return;
        album = project.NewAlbum();
        manager.SetCurrentAlbum(album);
        const auto last = LastRows(*db);
        state.ResumeTiming();
        const auto begun = std::chrono::steady_clock::now();
        manager.SaveProject("Saving");
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        state.PauseTiming();
        stored = stored && Stored(state, *album);
        added = RowsAfter(*db, last);
        manager.SetCurrentAlbum(project.Album());
        album->Delete();
        if (iteration % 2 == 1 && !anchor())
            return;
        state.ResumeTiming();
    }
    if (!putBack())
        return;
    if (!stored)
        return;
    state.counters["albums_before"] = kAlbums;
    double rows = 0;
    for (const auto& table : added)
        rows += static_cast<double>(table.rows.size());
    state.counters["rows"] = rows;
    state.counters["library_ms"] = library / anchors * 1000;
    state.counters["to_library"] = (ours / static_cast<double>(state.iterations())) / (library / anchors);
    state.counters["goal_to_library"] = 1.2;
    state.counters["goal_ms"] = 60;
}
BENCHMARK(BM_SaveNewAlbumIntoAFullFile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Args({platform::kLegacyDatabasePageSize, kImages})
    ->Args({platform::kDatabasePageSize, kImages});

// Whether a photograph is still used, as deleting it from the project asks for each one: the
// frames of the ten albums that show it, counted.
static void BM_CountImageUse(benchmark::State& state) {
    auto& project = OpenWithAlbum();
    const auto image = std::dynamic_pointer_cast<DropZone>(project.Album()->Pages.front()->Children().front())
                           ->ImageFrames()
                           .front()
                           ->ImageId();
    int uses = 0;
    for (auto _ : state)
        uses =
            PersistenceManager::Instance().Count("ImageFrame", "ImageId", Variant(image.GuidString()), true);
    // Every album shows it once, the new ones the benchmarks above added included.
    if (uses < kAlbums)
        state.SkipWithError("the photo's frames were not all counted");
}
BENCHMARK(BM_CountImageUse)->Unit(benchmark::kMillisecond);

// Unload and open: the project record, 2,000 image records without pictures, the sub-projects.
static void BM_OpenProject(benchmark::State& state) {
    auto& project = Project2000();
    auto& manager = ProjectManager::Instance();
    for (auto _ : state) {
        if (!manager.Open(project.File(), false))
            state.SkipWithError("the project did not open");
        benchmark::DoNotOptimize(manager.Images().size());
    }
    state.counters["images"] = static_cast<double>(manager.Images().size());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    MakeStorageEngine(benchsupport::Connections());
    return benchsupport::RunBenchmarks(argc, argv, [] {
        Projects().clear();
        HomeSlot().reset();
    });
}
