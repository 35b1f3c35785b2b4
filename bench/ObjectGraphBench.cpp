// Saving and loading an album-shaped graph: 100 pages, each with 3 drop zones of 4 image frames
// (1,601 rows). A first save inserts every row; a second save of the unchanged graph must only
// read; a load rebuilds the whole graph from its rows.
#include "ScratchHome.h"
#include "core/types/InstanceFactory.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/db/SQLiteDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using namespace Introspection;

constexpr const char* kKey = "benchmark key";
constexpr int kPages = 100;
constexpr int kZones = 3;
constexpr int kFrames = 4;

AttributeList Column(const char* name) {
    return {{"persist", "True"}, {"column", name}};
}

class Frame : public PersistentObject {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(
            "ImageFrame", &PersistentObject::ClassInfo(), {{"table", "ImageFrame"}},
            {Property("DropzoneId", &Frame::mZoneId,
                      {{"persist", "True"}, {"column", "DropzoneId"}, {"parentId", "True"}}),
             Property("Index", &Frame::mIndex,
                      {{"persist", "True"}, {"column", "FrameIndex"}, {"sortIndex", "True"}}),
             Property("ImageId", &Frame::mImageId, Column("ImageId")),
             Property("Scale", &Frame::mScale, Column("Scale"))},
            StoredFactory<Frame>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    explicit Frame(PersistenceManager& engine) : PersistentObject(engine) {}
    Guid mZoneId{true};
    std::int32_t mIndex = 0;
    Guid mImageId;
    double mScale = 1.25;
};

class Item : public PersistentObject {
public:
    using PersistentObject::PersistentObject;
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info = TypeInfo::Interface("ICanvasItem");
        return info;
    }
};

class Zone : public Item {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(
            "DropZone", &PersistentObject::ClassInfo(), {{"table", "DropZone"}},
            {Property("PageId", &Zone::mPageId,
                      {{"persist", "True"}, {"column", "PageId"}, {"parentId", "True"}}),
             Property("Index", &Zone::mIndex,
                      {{"persist", "True"}, {"column", "ItemIndex"}, {"sortIndex", "True"}}),
             Property("BackgroundColor", &Zone::mBackground, Column("BackgroundColor")),
             Property("ImageFrames", &Zone::mFrames,
                      {{"childTable", "ImageFrame"},
                       {"parentIdColumn", "DropzoneId"},
                       {"sortColumn", "FrameIndex"}})},
            StoredFactory<Zone>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    explicit Zone(PersistenceManager& engine) : Item(engine) {}
    Guid mPageId{true};
    std::int32_t mIndex = 0;
    std::string mBackground = "0x00FFFFFF";
    std::vector<std::shared_ptr<Frame>> mFrames;
};

class Text : public Item {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(
            "CanvasText", &PersistentObject::ClassInfo(), {{"table", "CanvasText"}},
            {Property("PageId", &Text::mPageId,
                      {{"persist", "True"}, {"column", "PageId"}, {"parentId", "True"}}),
             Property("Index", &Text::mIndex,
                      {{"persist", "True"}, {"column", "ItemIndex"}, {"sortIndex", "True"}})},
            StoredFactory<Text>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    explicit Text(PersistenceManager& engine) : Item(engine) {}
    Guid mPageId{true};
    std::int32_t mIndex = 0;
};

class Page : public PersistentObject {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(
            "Page", &PersistentObject::ClassInfo(), {{"table", "Page"}},
            {Property("ProjectItem", &Page::mAlbumId,
                      {{"persist", "True"}, {"column", "ProjectItem"}, {"parentId", "True"}}),
             Property("Index", &Page::mIndex,
                      {{"persist", "True"}, {"column", "PageIndex"}, {"sortIndex", "True"}}),
             Property("Children", &Page::mItems,
                      {{"childTable", "DropZone,CanvasText"},
                       {"parentIdColumn", "PageId"},
                       {"sortColumn", "ItemIndex"}})},
            StoredFactory<Page>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    explicit Page(PersistenceManager& engine) : PersistentObject(engine) {}
    Guid mAlbumId{true};
    std::int32_t mIndex = 0;
    std::vector<std::shared_ptr<Item>> mItems;
};

class Album : public PersistentObject {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(
            "Album", &PersistentObject::ClassInfo(), {{"table", "ProjectItem"}},
            {Property("Name", &Album::mName, Column("Name")),
             Property(
                 "Pages", &Album::mPages,
                 {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}})},
            StoredFactory<Album>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    explicit Album(PersistenceManager& engine) : PersistentObject(engine) {}
    std::string mName = "album";
    std::vector<std::shared_ptr<Page>> mPages;
};

std::shared_ptr<Album> MakeAlbum() {
    auto album = std::make_shared<Album>(PersistenceManager::Instance());
    for (int p = 0; p < kPages; ++p) {
        auto page = std::make_shared<Page>(album->Engine());
        page->mAlbumId = album->Id();
        for (int z = 0; z < kZones; ++z) {
            auto zone = std::make_shared<Zone>(album->Engine());
            zone->mPageId = page->Id();
            for (int f = 0; f < kFrames; ++f) {
                auto frame = std::make_shared<Frame>(album->Engine());
                frame->mZoneId = zone->Id();
                zone->mFrames.push_back(frame);
            }
            page->mItems.push_back(zone);
        }
        album->mPages.push_back(page);
    }
    return album;
}

// A project database with the album tables, registered as the engine's database access.
class BenchProject {
public:
    BenchProject()
        : mRoot(std::filesystem::temp_directory_path() /
                ("orvix-graph-bench-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(mRoot);
        const auto file = mRoot / "project.db";
        platform::SQLiteDatabase db(benchsupport::Connections(), file, kKey);
        db.CreateDatabaseFile();
        // The program's own tables and indexes of an album's rows, no others.
        for (const char* table : {"ProjectItem", "Page", "DropZone", "CanvasText", "ImageFrame"})
            if (!db.SQLExecute(ProjectSchema::CreateStatement(table)))
                std::abort();
        for (const auto& statement : ProjectSchema::IndexStatements())
            for (const char* table : {" ON Page ", " ON DropZone ", " ON CanvasText ", " ON ImageFrame "})
                if (statement.find(table) != std::string::npos && !db.SQLExecute(statement))
                    std::abort();
        db.Close();
        auto access = std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), benchsupport::Connections(), mRoot / "app.db", kKey);
        access->SetProjectDatabase(file, kKey);
        PersistenceManager::Instance().UseAccess(access);
        GlobalDefs::RegisterClass(Zone::ClassInfo());
        GlobalDefs::RegisterClass(Text::ClassInfo());
    }
    ~BenchProject() {
        PersistenceManager::Instance().UseAccess(nullptr);
        benchsupport::Connections()->CloseAllDatabaseConnections();
        std::filesystem::remove_all(mRoot);
    }

private:
    std::filesystem::path mRoot;
};

void BM_SaveNewAlbumGraph(benchmark::State& state) {
    BenchProject project;
    for (auto _ : state) {
        state.PauseTiming();
        auto album = MakeAlbum();
        state.ResumeTiming();
        album->Save(SaveFlags::None);
    }
}
BENCHMARK(BM_SaveNewAlbumGraph)->Unit(benchmark::kMillisecond);

void BM_SaveUnchangedAlbumGraph(benchmark::State& state) {
    BenchProject project;
    auto album = MakeAlbum();
    album->Save(SaveFlags::None);
    for (auto _ : state)
        album->Save(SaveFlags::None);
}
BENCHMARK(BM_SaveUnchangedAlbumGraph)->Unit(benchmark::kMillisecond);

void BM_LoadAlbumGraph(benchmark::State& state) {
    BenchProject project;
    auto album = MakeAlbum();
    album->Save(SaveFlags::None);
    for (auto _ : state) {
        Album loaded(PersistenceManager::Instance());
        loaded.SetId(album->Id());
        loaded.Load(false, nullptr);
        benchmark::DoNotOptimize(loaded.mPages.size());
    }
}
BENCHMARK(BM_LoadAlbumGraph)->Unit(benchmark::kMillisecond);

} // namespace
