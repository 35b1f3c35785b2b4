// Opening a keyed database is slow by design (the key is derived from the passphrase), which is
// why connections are kept per file and thread; single-row inserts must stay cheap inside one
// transaction.
#include "ScratchHome.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/db/DatabaseRecord.h"
#include "platform/db/SQLiteDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

constexpr const char* kKey = "benchmark key";

class BenchKeyword : public PersistentObject {
public:
    BenchKeyword() : PersistentObject(PersistenceManager::Instance()) { SetProjectDb(false); }
    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info(
            "BenchKeyword", &PersistentObject::ClassInfo(), {{"table", "Keywords"}},
            {Property("Name", &BenchKeyword::mName, {{"persist", "True"}, {"column", "Name"}}),
             Property("Editable", &BenchKeyword::mEditable, {{"persist", "True"}, {"column", "Editable"}}),
             Property("Uses", &BenchKeyword::mUses, {{"persist", "True"}, {"column", "Uses"}})},
            Factory<BenchKeyword>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string mName;
    bool mEditable = true;
    std::int32_t mUses = 0;
};

class BenchFolder {
public:
    BenchFolder()
        : mRoot(std::filesystem::temp_directory_path() /
                ("orvix-bench-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(mRoot);
    }
    ~BenchFolder() {
        benchsupport::Connections()->CloseAllDatabaseConnections();
        std::filesystem::remove_all(mRoot);
    }
    std::filesystem::path MakeDatabase() const {
        const auto file = mRoot / "bench.db";
        platform::SQLiteDatabase db(benchsupport::Connections(), file, kKey);
        db.CreateDatabaseFile();
        db.SQLExecute(
            "CREATE TABLE IF NOT EXISTS Keywords (Id TEXT PRIMARY KEY, Name TEXT, Editable INTEGER, "
            "Uses INTEGER)");
        return file;
    }

private:
    std::filesystem::path mRoot;
};

} // namespace

static void BM_OpenKeyedConnection(benchmark::State& state) {
    BenchFolder folder;
    const auto file = folder.MakeDatabase();
    benchsupport::Connections()->CloseAllDatabaseConnections();
    for (auto _ : state) {
        platform::SQLiteDatabase db(benchsupport::Connections(), file, kKey);
        if (!db.Connect())
            state.SkipWithError(db.ErrorMessage().c_str());
        db.Close();
        benchsupport::Connections()->CloseDatabaseConnections(
            file); // the next round opens and derives the key again
    }
}
BENCHMARK(BM_OpenKeyedConnection)->Unit(benchmark::kMillisecond);

// What callers pay in practice: a new database object on a file this thread has opened before.
static void BM_ConnectToKeptConnection(benchmark::State& state) {
    BenchFolder folder;
    const auto file = folder.MakeDatabase();
    for (auto _ : state) {
        platform::SQLiteDatabase db(benchsupport::Connections(), file, kKey);
        benchmark::DoNotOptimize(db.Connect());
    }
}
BENCHMARK(BM_ConnectToKeptConnection)->Unit(benchmark::kMicrosecond);

static void BM_InsertTenThousandRowsInOneTransaction(benchmark::State& state) {
    BenchFolder folder;
    const auto file = folder.MakeDatabase();
    auto access = std::make_shared<FileDatabaseAccess>(PersistenceManager::Instance(),
                                                       benchsupport::Connections(), file, kKey);
    PersistenceManager::Instance().UseAccess(access);
    std::vector<BenchKeyword> keywords(10'000);
    for (std::size_t i = 0; i < keywords.size(); ++i)
        keywords[i].mName = "keyword " + std::to_string(i);
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto db = std::make_shared<platform::SQLiteDatabase>(benchsupport::Connections(), file, kKey);
            db->Connect();
            db->SQLExecute("DELETE FROM Keywords");
        }
        state.ResumeTiming();
        DatabaseTransaction tx(keywords.front());
        for (const auto& keyword : keywords) {
            platform::DatabaseRecord record;
            keyword.ToRecord(record);
            tx.Database().InsertRecord("Keywords", record);
        }
        tx.Commit();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keywords.size()));
    PersistenceManager::Instance().UseAccess(nullptr);
}
BENCHMARK(BM_InsertTenThousandRowsInOneTransaction)->Unit(benchmark::kMillisecond);
