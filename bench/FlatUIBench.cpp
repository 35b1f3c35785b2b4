// What the flat interface's tree costs with 2,000 objects (40 panels of 50 tiles each): a whole
// software paint into a back buffer, a paint of one invalid tile, and a pointer move dispatched
// down the tree (hover tracking asks every visible object).
#include "core/drawing/HostGraphicsContext.h"
#include "platform/Picture.h"
#include "ui/core/FlatUIObject.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kPanels = 40;
constexpr int kTilesPerPanel = 50;

// Panels in 8 columns of 5, each holding 10 x 5 tiles of 16 x 16 with 4 between them.
std::shared_ptr<FlatUIObject> Tree() {
    auto top = std::make_shared<FlatUIObject>();
    top->Reposition({0, 0, kWidth, kHeight});
    top->SetBackColor(0x484F5A);
    for (int p = 0; p < kPanels; ++p) {
        auto panel = std::make_shared<FlatUIObject>();
        panel->Reposition({p % 8 * 200, p / 8 * 200, 196, 196});
        panel->SetBackColor(0xDDDDDD);
        top->AddChild(panel);
        for (int t = 0; t < kTilesPerPanel; ++t) {
            auto tile = std::make_shared<FlatUIObject>();
            tile->Reposition({4 + t % 10 * 20, 4 + t / 10 * 20, 16, 16});
            tile->SetBackColor(static_cast<platform::Colour>((p * 50 + t) * 2654435761u) & 0xFFFFFF);
            panel->AddChild(tile);
        }
    }
    return top;
}

} // namespace

static void BM_PaintWholeTree(benchmark::State& state) {
    const auto top = Tree();
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    for (auto _ : state)
        top->Paint({context, {}, 0, {}, {}});
    state.SetItemsProcessed(state.iterations() * (1 + kPanels * (1 + kTilesPerPanel)));
}
BENCHMARK(BM_PaintWholeTree)->Unit(benchmark::kMillisecond);

// The cost that stays when little is invalid: every object intersects the area list once.
static void BM_PaintOneInvalidTile(benchmark::State& state) {
    const auto top = Tree();
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    const std::vector<Math::AABB> areas{Math::AABB(404, 404, 16, 16)};
    for (auto _ : state)
        top->Paint({context, areas, 0, {}, {}});
}
BENCHMARK(BM_PaintOneInvalidTile)->Unit(benchmark::kMicrosecond);

static void BM_MouseMoveDispatch(benchmark::State& state) {
    const auto top = Tree();
    int step = 0;
    for (auto _ : state) {
        top->MouseMove({{step * 7 % kWidth, step * 13 % kHeight}});
        ++step;
    }
}
BENCHMARK(BM_MouseMoveDispatch)->Unit(benchmark::kMicrosecond);
