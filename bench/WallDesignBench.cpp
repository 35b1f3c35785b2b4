// The twelve automatic wall designs of 25 frames of mixed sizes on a living-room wall 190 inches
// wide offering eleven canvas sizes, and the pick of a fitting design, which runs all twelve. The
// wall view picks once per drag onto an empty wall, so the pick must stay well under a frame time.
#include "core/events/EventManager.h"
#include "core/math/Random.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/AutoDesign.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Picture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 25;

std::shared_ptr<GD::Data::WallData> LivingRoomWall() {
    auto room = std::make_shared<GD::Data::WallTemplateData>(
        PersistenceManager::Instance(), platform::Picture::Create(3000, 2100, 32), nullptr, 0, 0, 3000, 0,
        190, 0.33, 0.82, 0.15, 0.45, "");
    auto wall = std::make_shared<GD::Data::WallData>(PersistenceManager::Instance());
    wall->SetWallTemplate(room);
    std::vector<std::shared_ptr<GD::Data::CanvasSizeData>> sizes;
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{8, 8},
                                                                        {8, 10},
                                                                        {10, 8},
                                                                        {11, 14},
                                                                        {14, 11},
                                                                        {12, 12},
                                                                        {16, 20},
                                                                        {20, 16},
                                                                        {20, 20},
                                                                        {24, 36},
                                                                        {36, 24}})
        sizes.push_back(
            std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance(), width, height));
    wall->SetAvailableSizes(std::move(sizes));
    return wall;
}

std::vector<Math::AABB> MixedFrames() {
    std::vector<Math::AABB> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.emplace_back(0, 0, i % 3 == 0 ? 20 : 16, i % 3 == 1 ? 16 : 20);
    return frames;
}

void BM_AllTwelveDesigns(benchmark::State& state) {
    EventManager bus;
    auto wall = LivingRoomWall();
    const auto frames = MixedFrames();
    Random random(3);
    for (auto _ : state) {
        for (int kind = 0; kind < GD::Layout::kDesignKinds; ++kind)
            benchmark::DoNotOptimize(
                GD::Layout::RunAutoDesign(frames, *wall, static_cast<GD::Layout::AutoDesign>(kind), random));
    }
}
BENCHMARK(BM_AllTwelveDesigns)->Unit(benchmark::kMicrosecond);

void BM_OneDesign(benchmark::State& state) {
    EventManager bus;
    auto wall = LivingRoomWall();
    const auto frames = MixedFrames();
    Random random(3);
    const auto kind = static_cast<GD::Layout::AutoDesign>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GD::Layout::RunAutoDesign(frames, *wall, kind, random));
}
BENCHMARK(BM_OneDesign)->DenseRange(0, GD::Layout::kDesignKinds - 1)->Unit(benchmark::kMicrosecond);

void BM_PickFittingDesign(benchmark::State& state) {
    EventManager bus;
    auto wall = LivingRoomWall();
    const auto frames = MixedFrames();
    Random random(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(GD::Layout::PickFittingDesign(frames, *wall, random));
}
BENCHMARK(BM_PickFittingDesign)->Unit(benchmark::kMicrosecond);

} // namespace
