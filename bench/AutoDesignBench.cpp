// The automatic album design of a large shoot: 1,000 rated photographs taken over five days, five
// image groups among them, designed into a 40-page album of 24 x 12 inches with a cover that
// uses 600 of them, in a private home with the application database the program makes, whose
// catalogue holds no cover for the album's size. Goal: under 3.7 ms ("goal_ms").
#include "BenchApplication.h"
#include "PrintAlbum.h"
#include "album/autodesign/AutoDesignRun.h"
#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "core/math/Random.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kImages = 1000;
constexpr int kDays = 5;
constexpr std::int64_t kFirstShot = 1767261600; // 1 January 2026, 10:00
// Every kGroupEvery-th run of kGroupSize photographs is an image group.
constexpr int kGroupSize = 5;
constexpr int kGroupEvery = 40;

std::shared_ptr<Album> OpenAlbumOverShoot() {
    ProjectManager::Reset();
    ImageGroupManager::ResetInstance();
    ImageGroupManager::Instance().Initialized = true;
    const auto album = benchsupport::NewPrintAlbum();
    album->InsertPage(album->Pages.size(),
                      std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id()));
    auto& groups = ImageGroupManager::Instance().Groups;
    for (int i = 0; i < kImages; ++i) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        const bool portrait = i % 3 == 0;
        image->SetOriginalSize(portrait ? 4000 : 6000, portrait ? 6000 : 4000);
        const int day = i * kDays / kImages;
        image->SetCaptureDate(Date::FromUnixSeconds(kFirstShot + day * 86400 + (i % 200) * 131));
        image->SetRating(i % 6);
        if (const int run = i / kGroupSize; run % kGroupEvery == 0) {
            if (i % kGroupSize == 0) {
                groups.push_back(std::make_shared<ImageGroup>(PersistenceManager::Instance()));
                groups.back()->Index = static_cast<std::int32_t>(groups.size()) - 1;
            }
            image->SetGroups({groups.back()->Id()});
        }
        ProjectManager::Instance().ImageRecords().AddImage(image);
    }
    return album;
}

} // namespace

static void BM_AutoDesignOfThousandImages(benchmark::State& state) {
    const benchsupport::BenchApplication application("orvix-autodesign-bench");
    const auto album = OpenAlbumOverShoot();
    Random::SetShared(std::make_shared<Random>(1));
    const AutoDesignRun::Choices choices{40, 600, AutoDesignRun::Style::Album,
                                         AutoDesignRun::AspectRatios::Mixed, nullptr};
    for (auto _ : state) {
        const auto result =
            AutoDesignRun::Design(ProjectManager::Instance(), *album, choices, [] { return true; });
        benchmark::DoNotOptimize(result.Passes);
    }
    state.SetItemsProcessed(state.iterations() * kImages);
    state.counters["goal_ms"] = 3.7;
    Random::SetShared(nullptr);
    ImageGroupManager::ResetInstance();
    ProjectManager::Reset();
}
BENCHMARK(BM_AutoDesignOfThousandImages)->Unit(benchmark::kMillisecond);
