// The views record before nearly every edit, and while an album's planner is shown each record
// copies the whole album: 50 spreads holding 2,000 photos in all. A record and an undo must stay
// well under a frame's time on a single spread, and the album's copy must stay small, since the
// list grows without limit while one target is edited.
#include "core/reflection/PropertyDeclarations.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <malloc.h>

namespace {

// Bytes the allocator has handed out and not taken back (the benchmark runs on one thread).
std::int64_t HeapBytes() {
    const auto info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// An album as the planner's target: its spreads as one child list.
class BenchAlbum : public PersistentObject {
public:
    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info(
            "BenchAlbum", &PersistentObject::ClassInfo(), {{"table", "ProjectItem"}},
            {Property("Name", &BenchAlbum::Name, {{"persist", "True"}, {"column", "Name"}}),
             Property(
                 "Pages", &BenchAlbum::Pages,
                 {{"childTable", "Page"}, {"parentIdColumn", "ProjectItem"}, {"sortColumn", "PageIndex"}})},
            StoredFactory<BenchAlbum>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    explicit BenchAlbum(PersistenceManager& engine) : PersistentObject(engine) {}

    std::string Name = "Wedding";
    std::vector<std::shared_ptr<CanvasContent>> Pages;
};

// Each record must be taken: the clock moves past the merge window before every one.
class SteppingClock : public platform::IClock {
public:
    std::int64_t Microseconds() const override { return mMicroseconds += 200'000; }
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }

private:
    mutable std::atomic<std::int64_t> mMicroseconds{0};
};

constexpr int kSpreads = 50;
constexpr int kZonesPerSpread = 4;
constexpr int kPhotosPerZone = 10;

// A spread of four zones of ten photos each and a caption.
std::shared_ptr<CanvasContent> MakeSpread(const Guid& albumId, int index) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetProjectItemId(albumId);
    page->SetPageIndex(index);
    page->SetWidth(7200);
    page->SetHeight(3600);
    for (int z = 0; z < kZonesPerSpread; ++z) {
        auto zone = DropZone::Create(page->Engine(), 0.5 * (z % 2), 0.5 * (z / 2), 0.5, 0.5, page->Id());
        for (int p = 0; p < kPhotosPerZone; ++p) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
            image->SetOriginalSize(p % 2 ? 4000 : 6000, p % 2 ? 6000 : 4000);
            zone->AddImage(image, {});
        }
        page->AddChild(zone, PageWrite{});
    }
    auto caption = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    caption->SetText("Spread " + std::to_string(index + 1), {});
    page->AddChild(caption, PageWrite{});
    return page;
}

std::shared_ptr<BenchAlbum> MakeAlbum() {
    auto album = std::make_shared<BenchAlbum>(PersistenceManager::Instance());
    for (int i = 0; i < kSpreads; ++i)
        album->Pages.push_back(MakeSpread(album->Id(), i));
    return album;
}

// Records on the target; reports the heap each snapshot keeps.
void RecordOn(benchmark::State& state, const std::shared_ptr<PersistentObject>& target) {
    platform::SetClock(std::make_shared<SteppingClock>());
    History::Reset();
    History::SetTarget(target, false);
    std::int64_t kept = 0;
    std::int64_t records = 0;
    for (auto _ : state) {
        const auto before = HeapBytes();
        History::Record();
        kept += HeapBytes() - before;
        ++records;
        if (History::SnapshotCount() >= 64) {
            state.PauseTiming();
            History::Clear();
            state.ResumeTiming();
        }
    }
    state.counters["bytes_per_snapshot"] = static_cast<double>(kept) / static_cast<double>(records);
    History::Reset();
    platform::SetClock(nullptr);
}

// Undo from the top: a snapshot of the present state and a rollback to the last one.
void UndoOn(benchmark::State& state, const std::shared_ptr<PersistentObject>& target) {
    platform::SetClock(std::make_shared<SteppingClock>());
    History::Reset();
    History::SetTarget(target, false);
    for (auto _ : state) {
        state.PauseTiming();
        History::Clear();
        History::Record();
        state.ResumeTiming();
        History::Undo();
    }
    History::Reset();
    platform::SetClock(nullptr);
}

} // namespace

static void BM_RecordAlbum(benchmark::State& state) {
    RecordOn(state, MakeAlbum());
}
BENCHMARK(BM_RecordAlbum)->Unit(benchmark::kMillisecond);

static void BM_RecordSpread(benchmark::State& state) {
    RecordOn(state, MakeSpread(Guid(), 0));
}
BENCHMARK(BM_RecordSpread)->Unit(benchmark::kMicrosecond);

static void BM_UndoAlbum(benchmark::State& state) {
    UndoOn(state, MakeAlbum());
}
BENCHMARK(BM_UndoAlbum)->Unit(benchmark::kMillisecond);

static void BM_UndoSpread(benchmark::State& state) {
    UndoOn(state, MakeSpread(Guid(), 0));
}
BENCHMARK(BM_UndoSpread)->Unit(benchmark::kMicrosecond);
