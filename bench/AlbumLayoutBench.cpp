// Laying out a whole album with presets, as the planner's automatic design does page by page: 40
// spreads of 24 x 12 inches at 300 dpi holding 400 photographs, each spread laid out anew.
#include "PrintAlbum.h"
#include "ScratchHome.h"
#include "album/model/Album.h"
#include "app/StorageWiring.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSpreads = 40;
constexpr int kImagesPerSpread = 10;

std::shared_ptr<Album> OpenAlbumOfPhotographs() {
    MakeStorageEngine(benchsupport::Connections());
    ProjectManager::Reset();
    const auto album = benchsupport::NewPrintAlbum();
    for (int s = 0; s < kSpreads; ++s) {
        auto page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        for (int i = 0; i < kImagesPerSpread; ++i) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
            const bool portrait = (s + i) % 3 == 0;
            image->SetOriginalSize(portrait ? 4000 : 6000, portrait ? 6000 : 4000);
            zone->AddImage(image, {});
        }
        page->AddChild(zone, PageWrite{});
        album->InsertPage(album->Pages.size(), page);
    }
    album->SetPageIndexProperties();
    return album;
}

} // namespace

// Every spread takes a preset chosen at random among those that suit its photographs, mirrored
// at random.
static void BM_AutoSelectLayoutOfAlbum(benchmark::State& state) {
    const auto album = OpenAlbumOfPhotographs();
    Random::SetShared(std::make_shared<Random>(1));
    for (auto _ : state) {
        for (const auto& page : album->Pages)
            page->AutoSelectLayout(nullptr, false, false);
        benchmark::DoNotOptimize(album->Pages.back()->Children().size());
    }
    state.SetItemsProcessed(state.iterations() * kSpreads);
    Random::SetShared(nullptr);
    ProjectManager::Reset();
}
BENCHMARK(BM_AutoSelectLayoutOfAlbum)->Unit(benchmark::kMillisecond);

// Every spread goes through the thirty presets in turn, one per pass.
static void BM_AutoLayoutPresetsOfAlbum(benchmark::State& state) {
    const auto album = OpenAlbumOfPhotographs();
    int preset = 0;
    for (auto _ : state) {
        for (const auto& page : album->Pages)
            page->AutoLayout(static_cast<GlobalDefs::EnumPageLayoutPreset>(preset), nullptr);
        preset = (preset + 1) % 30;
        benchmark::DoNotOptimize(album->Pages.back()->Children().size());
    }
    state.SetItemsProcessed(state.iterations() * kSpreads);
    ProjectManager::Reset();
}
BENCHMARK(BM_AutoLayoutPresetsOfAlbum)->Unit(benchmark::kMillisecond);
