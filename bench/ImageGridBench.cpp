// What the thumbnail grid of the image browser costs with 5,000 images in a 1600 x 1000 window:
// a sort with its rebuilding layout, a resize that moves the shown cells, and a software paint
// of the whole grid at successive scroll positions (what a scroll shows frame by frame). And a
// scroll from end to end of 10,000 photographs whose thumbnails are held as a project file stores
// them, decoded on workers as the cells come into view: the longest frame the main thread spends
// (the pictures that arrived taken in, then the paint) against the same frame drawn by the
// drawing context alone, measured beside it.
#include "BenchApplication.h"
#include "ScratchHome.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "core/events/EventManager.h"
#include "core/types/Date.h"
#include "images/grid/HeldThumbs.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/DecodedThumbnails.h"
#include "model/project/Image.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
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
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kImages = 5000;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kGroupSize = 4;
// How long a grid rests before what it holds is read: past its scroll's rest (a second).
constexpr int kRestMilliseconds = 1500;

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
// every tenth run of four images is a group, or with `stacked` every run of four (a shoot of
// bracketed exposures, each stacked as a group). Each record names its photograph's file, which
// exists and is as the record last read it, as a project's records do once opened (a record
// without its path would go back to the project file for it at every paint).
struct GridBench {
    explicit GridBench(int count = kImages, bool stored = false, bool stacked = false)
        : folder(std::filesystem::temp_directory_path() / ("grid-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        std::string error;
        ApplicationSchema::WriteSeed(benchsupport::Connections(), folder / "ApplicationDb.osa", "grid-bench",
                                     error);
        PersistenceManager::Instance().UseAccess(
            std::make_shared<FileDatabaseAccess>(PersistenceManager::Instance(), benchsupport::Connections(),
                                                 folder / "ApplicationDb.osa", "grid-bench"));
        ImageGroupManager::Instance().Initialized = true;

        const auto thumb = platform::Picture::Create(350, 233, 32);
        const auto bytes = stored ? StoredThumbnail() : nullptr;
        std::filesystem::create_directories(folder / "Shoot");
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance());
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
        for (int start = 0; start + kGroupSize <= count; start += (stacked ? 1 : 10) * kGroupSize) {
            auto group = std::make_shared<ImageGroup>(PersistenceManager::Instance());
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
        PersistenceManager::Instance().UseAccess(nullptr);
        benchsupport::Connections()->CloseAllDatabaseConnections();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    EventManager bus;
    ImageGridControl::ImageList images;
    std::shared_ptr<ImageGridControl> grid;
};

} // namespace

// A new grid of 10,000 photographs made and laid out in the browser's area, as when a project
// opens: a cell for each photograph, sorted and placed; a group every 40 photographs, or (1) every
// photograph in a stack of four.
static void BM_GridMade(benchmark::State& state) {
    GridBench bench(10000, false, state.range(0) != 0);
    bench.grid.reset();
    for (auto _ : state) {
        auto grid = ImageGridControl::Create(SettingsManager::Instance(), ImageGroupManager::Instance(),
                                             bench.images);
        grid->Reposition({0, 0, kWidth, kHeight});
        // The cells past the view too, which the grid makes once its first screenful is drawn.
        benchmark::DoNotOptimize(grid->ImageContainers().size());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GridMade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Regroup, sort and rebuild the layout of every cell, by date and as a story; the second argument
// 1 for a shoot of stacks, every photograph in a group of four.
static void BM_GridSortAndLayout(benchmark::State& state) {
    GridBench bench(kImages, false, state.range(1) != 0);
    const auto field = static_cast<GlobalDefs::EnumImageSortField>(state.range(0));
    bench.grid->Sort(field);
    for (auto _ : state)
        bench.grid->Sort();
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_GridSortAndLayout)->Args({1, 0})->Args({4, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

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

// The anchor of a frame of the grid: the drawing context alone fills the grid's ground and draws
// a picture already at each shown cell's size where the cell lies, the least any grid showing
// those thumbnails draws (no label, mark or border). The pictures are a stored thumbnail decoded
// once and fitted to each size of cell once, outside the timing.
class DrawingAlone {
public:
    explicit DrawingAlone(const Image::StoredBytes& stored)
        : mThumbnail(
              platform::Picture::Decode(std::span<const std::uint8_t>(stored->data(), stored->size()))) {}

    // The frame's time in milliseconds: the cells the panel places within the view now, drawn
    // into `context`.
    double Draw(IGraphicsContext& context, const FlatUIObject& panel) {
        const auto& cells = panel.Children();
        for (const auto& cell : cells)
            Fitted(cell->Width(), cell->Height());
        const auto start = std::chrono::steady_clock::now();
        context.SetForeColor(0x202020);
        context.FillRect(0, 0, context.Width(), context.Height());
        for (const auto& cell : cells) {
            // The panel holds every cell; those outside the grid's view are not drawn.
            if (cell->Left() >= context.Width() || cell->Top() >= context.Height() ||
                cell->Left() + cell->Width() <= 0 || cell->Top() + cell->Height() <= 0)
                continue;
            const auto& picture = Fitted(cell->Width(), cell->Height());
            context.DrawPicture(*picture, cell->Left(), cell->Top(), picture->Width(), picture->Height(), 0,
                                0, picture->Width(), picture->Height());
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    const std::shared_ptr<platform::Picture>& Fitted(int width, int height) {
        auto& fitted = mFitted[{std::max(1, width), std::max(1, height)}];
        if (!fitted) {
            fitted = platform::Picture::Create(std::max(1, width), std::max(1, height), 32);
            HostGraphicsContext into(fitted->Graphics());
            into.DrawPicture(*mThumbnail, 0, 0, fitted->Width(), fitted->Height(), 0, 0, mThumbnail->Width(),
                             mThumbnail->Height());
        }
        return fitted;
    }

    std::shared_ptr<platform::Picture> mThumbnail;
    std::map<std::pair<int, int>, std::shared_ptr<platform::Picture>> mFitted;
};

// From the top of 10,000 photographs to the bottom, 240 pixels a frame, as a fast flick scrolls:
// each frame takes in the thumbnails decoded meanwhile and paints the grid, and the same frame is
// then drawn by the drawing context alone (DrawingAlone) into the same buffer. Each iteration is
// one such scroll, starting again from the top, and the longest frame of one scroll is one sample
// of a noisy figure: "longest_frame_ms" is the median of the scrolls' longest frames,
// "worst_frame_ms" the longest of all, "p99_frame_ms" the 99th percentile of every frame, beside
// the mean frame, the longest taking-in of decoded thumbnails alone, and the pictures held decoded
// at the end against the cache's capacity. The goal is the longest frame within one frame of a
// 60 Hz screen, 16 ms ("goal_longest_frame_ms", "longest_to_goal"); "mean_to_drawing" and
// "longest_to_drawing", against the drawing's mean and median longest frames, say what of a
// loaded machine's figure is the drawing's own (ours draws each cell's ground, its photograph at
// its proportions, the stars and the marks, about 5 to 7 times the drawing). What the process
// holds with the grid shown at rest before the scrolls ("shown_before_mb") and after them
// ("shown_mb"): the goal is at most the pictures of three screenfuls (the cells in view's fitted
// thumbnails and the decoded ones they are fitted from, "screenfuls_of_pictures_mb") and 50 MB
// more ("goal_shown_mb", "shown_to_goal"). A whole-grid software paint costs what
// BM_GridScrollAndPaint measures with every thumbnail decoded already; the difference of the means
// is what decoding on the way adds.
static void BM_GridScrollEndToEndDecodingOnWorkers(benchmark::State& state) {
    constexpr int kPhotos = 10000;
    GridBench bench(kPhotos, true);
    auto buffer = platform::Picture::CreateForScreen(kWidth, kHeight, 1);
    HostGraphicsContext context(buffer->Graphics());
    DrawingAlone drawing(bench.images.front()->StoredThumb());
    auto& bar = *bench.grid->Scrollbar();
    std::vector<double> longestOfEach;
    std::vector<double> drawingLongestOfEach;
    std::vector<double> frames;
    double drawingTotal = 0;
    double longestTakeIn = 0;
    // The grid shown at rest with its first screenful, as it opens.
    bench.grid->Paint({context, {}, 0, {}, {}});
    platform::RunEventsUntil([] { return DecodedThumbnails::Shared().Pending() == 0; },
                             std::chrono::seconds(10));
    bench.grid->Paint({context, {}, 0, {}, {}});
    platform::RunEventsFor(std::chrono::milliseconds(kRestMilliseconds));
    const double shownBefore = benchsupport::ResidentMegabytes();
    for (auto _ : state) {
        double longest = 0;
        double drawingLongest = 0;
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
            const double drawn = drawing.Draw(context, *bench.grid->ScrollPanel());
            drawingLongest = std::max(drawingLongest, drawn);
            drawingTotal += drawn;
            // The rest of a 60 Hz frame, in which the workers decode.
            if (ms + drawn < 16.0)
                platform::RunEventsFor(std::chrono::milliseconds(static_cast<int>(16.0 - ms - drawn)));
        }
        longestOfEach.push_back(longest);
        drawingLongestOfEach.push_back(drawingLongest);
        bar.SetValue(0);
    }
    if (frames.empty())
        return;
    // At rest at the top, still shown.
    platform::RunEventsUntil([] { return DecodedThumbnails::Shared().Pending() == 0; },
                             std::chrono::seconds(10));
    bench.grid->Paint({context, {}, 0, {}, {}});
    platform::RunEventsFor(std::chrono::milliseconds(kRestMilliseconds));
    const double shown = benchsupport::ResidentMegabytes();
    double screenfulsOfPictures = 0;
    for (const auto& cell : bench.grid->ShownCells()) {
        if (const auto& fitted = cell->Thumb())
            screenfulsOfPictures += static_cast<double>(fitted->Width()) * fitted->Height() * 4 / (1 << 20);
        if (const auto decoded = cell->Image() ? cell->Image()->DecodedThumb() : nullptr)
            screenfulsOfPictures += static_cast<double>(decoded->Width()) * decoded->Height() * 4 / (1 << 20);
    }
    screenfulsOfPictures *= HeldThumbs::kScreenfulsKept;
    std::sort(longestOfEach.begin(), longestOfEach.end());
    std::sort(drawingLongestOfEach.begin(), drawingLongestOfEach.end());
    const double median = longestOfEach[longestOfEach.size() / 2];
    const double drawingMedian = drawingLongestOfEach[drawingLongestOfEach.size() / 2];
    const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    const double count = static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    state.counters["longest_frame_ms"] = median;
    state.counters["worst_frame_ms"] = longestOfEach.back();
    state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100];
    state.counters["longest_take_in_ms"] = longestTakeIn;
    state.counters["mean_frame_ms"] = total / count;
    state.counters["drawing_mean_ms"] = drawingTotal / count;
    state.counters["drawing_longest_ms"] = drawingMedian;
    state.counters["mean_to_drawing"] = (total / count) / (drawingTotal / count);
    state.counters["longest_to_drawing"] = median / drawingMedian;
    state.counters["goal_longest_frame_ms"] = 16;
    state.counters["longest_to_goal"] = median / 16;
    state.counters["shown_before_mb"] = shownBefore;
    state.counters["shown_mb"] = shown;
    state.counters["screenfuls_of_pictures_mb"] = screenfulsOfPictures;
    const double goalShown = shownBefore + screenfulsOfPictures + 50;
    state.counters["goal_shown_mb"] = goalShown;
    state.counters["shown_to_goal"] = shown / goalShown;
    state.counters["frames"] = count;
    state.counters["decoded_held"] = static_cast<double>(DecodedThumbnails::Shared().Count());
    state.counters["decoded_capacity"] = static_cast<double>(DecodedThumbnails::kCapacity);
}
BENCHMARK(BM_GridScrollEndToEndDecodingOnWorkers)->Iterations(3)->Unit(benchmark::kMillisecond);
