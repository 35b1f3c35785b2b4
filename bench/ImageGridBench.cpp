// What the thumbnail grid of the image browser costs with 5,000 images in a 1600 x 1000 window:
// a sort with its rebuilding layout, a resize that moves the shown cells, and a software paint
// of the whole grid at successive scroll positions (what a scroll shows frame by frame). And a
// scroll from end to end of 10,000 photographs whose thumbnails are held as a project file stores
// them, decoded on workers as the cells come into view: the longest frame the main thread spends
// (the pictures that arrived taken in, then the paint) against the 16 ms of one frame at 60 Hz.
#include "core/drawing/HostGraphicsContext.h"
#include "core/events/EventManager.h"
#include "core/types/Date.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/DecodedThumbnails.h"
#include "model/project/Image.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlValue.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kImages = 5000;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kGroupSize = 4;

// A stored thumbnail as an import writes it: 525 x 350, a photograph's grain over a gradient.
Image::StoredBytes StoredThumbnail() {
    auto picture = platform::Picture::Create(525, 350, 32);
    std::mt19937 noise(7);
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const auto grain = static_cast<std::uint32_t>(noise() % 24);
            const auto r = (x * 200 / 525 + grain) & 0xFF;
            const auto g = (y * 200 / 350 + grain) & 0xFF;
            const auto b = (128 + grain) & 0xFF;
            picture->SetPixel(x, y, (r << 16) | (g << 8) | b);
        }
    return std::make_shared<const platform::SqlBlob>(
        picture->Encode(platform::Picture::FileFormat::JPEG, 90));
}

// An application database for the grid's sort preference, in a folder of its own, the program's
// event bus that the grid's cells are wired to, and the image groups known without a project:
// every tenth run of four images is a group. Each record names its photograph's file, which
// exists and is as the record last read it, as a project's records do once opened (a record
// without its path would go back to the project file for it at every paint).
struct GridBench {
    explicit GridBench(int count = kImages, bool stored = false)
        : folder(std::filesystem::temp_directory_path() / ("grid-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        std::string error;
        ApplicationSchema::WriteSeed(folder / "ApplicationDb.osa", "grid-bench", error);
        SetDatabaseAccess(std::make_shared<FileDatabaseAccess>(folder / "ApplicationDb.osa", "grid-bench"));
        ImageGroupManager::Instance().Initialized = true;

        const auto thumb = platform::Picture::Create(350, 233, 32);
        const auto bytes = stored ? StoredThumbnail() : nullptr;
        std::filesystem::create_directories(folder / "Shoot");
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<Image>();
            const auto file = folder / "Shoot" / ("IMG_" + std::to_string(100000 + i) + ".jpg");
            std::ofstream(file).put('\0');
            image->SetFile(file.string());
            image->SetLastModified(Image::FileDate(file.string()));
            image->SetCaptureDate(Date::FromUnixSeconds(1'600'000'000 + (i * 7919) % kImages * 60));
            image->SetRating(i % 6);
            if (stored)
                image->SetStoredThumb(bytes);
            else
                image->SetThumb(thumb);
            images.push_back(image);
        }
        for (int start = 0; start + kGroupSize <= count; start += 10 * kGroupSize) {
            auto group = std::make_shared<ImageGroup>();
            group->Index = static_cast<std::int32_t>(ImageGroupManager::Instance().Groups.size());
            ImageGroupManager::Instance().Groups.push_back(group);
            for (int i = start; i < start + kGroupSize; ++i)
                images[static_cast<std::size_t>(i)]->SetGroups({group->Id()});
        }
        grid = ImageGridControl::Create(SettingsManager::Instance(), ImageGroupManager::Instance(), images);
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

// From the top of 10,000 photographs to the bottom, 240 pixels a frame, as a fast flick scrolls:
// each frame takes in the thumbnails decoded meanwhile and paints the grid. Each iteration is one
// such scroll, starting again from the top, and the longest frame of one scroll is one sample of a
// noisy figure: "longest_frame_ms" is the median of the scrolls' longest frames, "worst_frame_ms"
// the longest of all, "p99_frame_ms" the 99th percentile of every frame, beside the mean frame, the
// longest against 16 ms, the longest taking-in of decoded thumbnails alone, and the pictures held
// decoded at the end against the cache's capacity. A whole-grid software paint costs what
// BM_GridScrollAndPaint measures with every thumbnail decoded already; the difference of the means
// is what decoding on the way adds.
static void BM_GridScrollEndToEndDecodingOnWorkers(benchmark::State& state) {
    constexpr int kPhotos = 10000;
    GridBench bench(kPhotos, true);
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    auto& bar = *bench.grid->Scrollbar();
    std::vector<double> longestOfEach;
    std::vector<double> frames;
    double longestTakeIn = 0;
    for (auto _ : state) {
        double longest = 0;
        for (int value = 0; value <= bar.Maximum(); value += 240) {
            const auto start = std::chrono::steady_clock::now();
            platform::RunPostedWork();
            longestTakeIn = std::max(
                longestTakeIn,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            bar.SetValue(value);
            bench.grid->Paint({context, {}, 0, {}, {}});
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            frames.push_back(ms);
            // The rest of a 60 Hz frame, in which the workers decode.
            if (ms < 16.0)
                platform::RunEventsFor(std::chrono::milliseconds(static_cast<int>(16.0 - ms)));
        }
        longestOfEach.push_back(longest);
        bar.SetValue(0);
    }
    if (frames.empty())
        return;
    std::sort(longestOfEach.begin(), longestOfEach.end());
    const double median = longestOfEach[longestOfEach.size() / 2];
    const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    std::sort(frames.begin(), frames.end());
    state.counters["longest_frame_ms"] = median;
    state.counters["worst_frame_ms"] = longestOfEach.back();
    state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100];
    state.counters["longest_take_in_ms"] = longestTakeIn;
    state.counters["mean_frame_ms"] = total / static_cast<double>(frames.size());
    state.counters["goal_frame_ms"] = 16;
    state.counters["longest_to_goal"] = median / 16.0;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["decoded_held"] = static_cast<double>(DecodedThumbnails::Shared().Count());
    state.counters["decoded_capacity"] = static_cast<double>(DecodedThumbnails::kCapacity);
}
BENCHMARK(BM_GridScrollEndToEndDecodingOnWorkers)->Iterations(3)->Unit(benchmark::kMillisecond);
