// What a flat list box of 10,000 rows costs: filling it (row by row, or in one deferred batch),
// a whole layout (a resize), a scroll by the wheel, stepping the selection, and a whole software
// paint of the list in view (the rows outside the panel are skipped).
#include "core/drawing/HostGraphicsContext.h"
#include "platform/Picture.h"
#include "ui/lists/FlatUIListBox.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kWidth = 400;
constexpr int kHeight = 800;

std::vector<std::shared_ptr<FlatUIControl>> Entries() {
    std::vector<std::shared_ptr<FlatUIControl>> entries;
    for (int i = 0; i < kRows; ++i) {
        auto entry = std::make_shared<FlatUIControl>();
        entry->SetHeight(20);
        entry->SetBackColor(static_cast<platform::Colour>(i * 2654435761u) & 0xFFFFFF);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// An open list of kWidth x kHeight in a parent, holding the entries when asked.
struct Fixture {
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIListBox> list = std::make_shared<FlatUIListBox>();

    explicit Fixture(bool filled) {
        parent->Reposition({0, 0, kWidth, kHeight});
        list->Reposition({0, 0, kWidth, kHeight});
        parent->AddChild(list);
        if (filled) {
            list->DeferRefresh();
            for (const auto& entry : Entries())
                list->Add(entry);
            list->ResumeRefresh();
        }
    }
};

} // namespace

// Argument 1: the items are added between DeferRefresh and ResumeRefresh, laid out once; 0: each
// Add lays the list out again.
static void BM_ListFill(benchmark::State& state) {
    const bool deferred = state.range(0) != 0;
    // The former list is dropped outside the timing.
    std::unique_ptr<Fixture> fixture;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.reset();
        const auto entries = Entries();
        fixture = std::make_unique<Fixture>(false);
        state.ResumeTiming();
        if (deferred)
            fixture->list->DeferRefresh();
        for (const auto& entry : entries)
            fixture->list->Add(entry);
        if (deferred)
            fixture->list->ResumeRefresh();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListFill)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill)->Arg(1)->Unit(benchmark::kMillisecond);

// Every row sized and placed again: a resize lays the whole list out.
static void BM_ListLayout(benchmark::State& state) {
    Fixture fixture(true);
    int width = kWidth;
    for (auto _ : state)
        fixture.list->SetWidth(width ^= 1);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListLayout)->Unit(benchmark::kMillisecond);

static void BM_ListWheelScroll(benchmark::State& state) {
    Fixture fixture(true);
    int delta = 1;
    for (auto _ : state) {
        fixture.parent->MouseWheel({{10, 10}, 0, delta});
        delta = -delta;
    }
}
BENCHMARK(BM_ListWheelScroll)->Unit(benchmark::kMillisecond);

static void BM_ListSelectNext(benchmark::State& state) {
    Fixture fixture(true);
    fixture.list->SetSelectionType(FlatUIListBox::SelectionKind::SelectionSingle);
    for (auto _ : state)
        fixture.list->SelectNext();
}
BENCHMARK(BM_ListSelectNext)->Unit(benchmark::kMicrosecond);

static void BM_ListPaint(benchmark::State& state) {
    Fixture fixture(true);
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    for (auto _ : state)
        fixture.parent->Paint({context, {}, 0, {}, {}});
}
BENCHMARK(BM_ListPaint)->Unit(benchmark::kMillisecond);
