// What the thumbnail grid of the image browser costs with 5,000 images in a 1600 x 1000 window:
// a sort with its rebuilding layout, a resize that moves the shown cells, and a software paint
// of the whole grid at successive scroll positions (what a scroll shows frame by frame).
#include "core/drawing/HostGraphicsContext.h"
#include "core/events/EventManager.h"
#include "core/types/Date.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "platform/Picture.h"
#include "platform/db/SQLiteDatabase.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr int kImages = 5000;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kGroupSize = 4;

// An application database for the grid's sort preference, in a folder of its own, the program's
// event bus that the grid's cells are wired to, and the image groups known without a project:
// every tenth run of four images is a group.
struct GridBench {
    GridBench()
        : folder(std::filesystem::temp_directory_path() / ("grid-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        std::string error;
        ApplicationSchema::WriteSeed(folder / "ApplicationDb.osa", "grid-bench", error);
        SetDatabaseAccess(std::make_shared<FileDatabaseAccess>(folder / "ApplicationDb.osa", "grid-bench"));
        ImageGroupManager::Instance().Initialized = true;

        const auto thumb = platform::Picture::Create(350, 233, 32);
        for (int i = 0; i < kImages; ++i) {
            auto image = std::make_shared<Image>();
            image->SetFileName("IMG_" + std::to_string(100000 + i) + ".jpg");
            image->SetCaptureDate(Date::FromUnixSeconds(1'600'000'000 + (i * 7919) % kImages * 60));
            image->SetRating(i % 6);
            image->SetThumb(thumb);
            images.push_back(image);
        }
        for (int start = 0; start + kGroupSize <= kImages; start += 10 * kGroupSize) {
            auto group = std::make_shared<ImageGroup>();
            group->Index = static_cast<std::int32_t>(ImageGroupManager::Instance().Groups.size());
            ImageGroupManager::Instance().Groups.push_back(group);
            for (int i = start; i < start + kGroupSize; ++i)
                images[static_cast<std::size_t>(i)]->SetGroups({group->Id()});
        }
        grid = ImageGridControl::Create(images);
        grid->Reposition({0, 0, kWidth, kHeight});
    }
    ~GridBench() {
        grid.reset();
        images.clear();
        ImageGroupManager::ResetInstance();
        SetDatabaseAccess(nullptr);
        platform::CloseAllDatabaseConnections();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    EventManager bus;
    ImageGridControl::ImageList images;
    std::shared_ptr<ImageGridControl> grid;
};

} // namespace

// Regroup, sort and rebuild the layout of every cell, by date and as a story.
static void BM_GridSortAndLayout(benchmark::State& state) {
    GridBench bench;
    const auto field = static_cast<GlobalDefs::EnumImageSortField>(state.range(0));
    bench.grid->Sort(field);
    for (auto _ : state)
        bench.grid->Sort();
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_GridSortAndLayout)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A resize moves the shown cells without replacing them.
static void BM_GridResize(benchmark::State& state) {
    GridBench bench;
    int step = 0;
    for (auto _ : state)
        bench.grid->SetWidth(kWidth - (++step % 2) * 300);
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_GridResize)->Unit(benchmark::kMillisecond);

// One frame of a scroll: the bar moves 40 pixels and the whole grid is painted.
static void BM_GridScrollAndPaint(benchmark::State& state) {
    GridBench bench;
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    auto& bar = *bench.grid->Scrollbar();
    int value = 0;
    for (auto _ : state) {
        value = (value + 40) % bar.Maximum();
        bar.SetValue(value);
        bench.grid->Paint({context, {}, 0, {}, {}});
    }
}
BENCHMARK(BM_GridScrollAndPaint)->Unit(benchmark::kMillisecond);
