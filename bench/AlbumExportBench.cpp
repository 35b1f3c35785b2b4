// Exporting a whole album for print: 20 spreads of 24 x 12 inches at 300 dots per inch (7200 x
// 3600 pixels each), designed automatically from 80 photographs of 3000 x 2000 pixels (the design
// deals four to a spread, as many as print sharp on it) that are read from their files at full
// resolution, one spread per tick of the export timer, written as JPEG at quality 90 with the
// sRGB profile. Goal: at most twice the time cjpeg takes to encode the same 20 spreads from their
// pixels ("to_cjpeg" at most "goal_to_cjpeg"; "cjpeg_ms" is cjpeg's time for all 20). The encoder
// runs after each export in one iteration and before it in the next.
#include "AlbumExports.h"
#include "album/autodesign/AutoDesignRun.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

using benchsupport::WorkFolder;

constexpr int kSpreads = 20;
constexpr int kPhotos = 80;
constexpr std::int64_t kFirstShot = 1767261600; // 1 January 2026, 10:00

// The album, designed once for every run of the benchmark.
const std::vector<std::shared_ptr<CanvasContent>>& DesignedSpreads() {
    static const auto spreads = [] {
        benchsupport::SetUpAlbumProject();
        const auto photos = WorkFolder() / "photos";
        std::filesystem::create_directories(photos);
        for (int i = 0; i < kPhotos; ++i) {
            testsupport::FixtureJpeg photo;
            photo.width = 3000;
            photo.height = 2000;
            photo.quality = 90;
            photo.pixel = [i](int x, int y) {
                const std::uint32_t grain = (static_cast<std::uint32_t>(x * 7919 + y * 104729 + i) >> 3) & 15;
                return (((x / 12 + i * 40) & 0xFF) << 16 | ((y / 8 + grain) & 0xFF) << 8 |
                        (((x + y) / 20 + grain) & 0xFF)) &
                       0xFFFFFFu;
            };
            const std::string name = "IMG_" + std::to_string(1000 + i) + ".jpg";
            testsupport::WriteFixtureJpeg(photos / name, photo);
            auto image = std::make_shared<Image>(
                PersistenceManager::Instance(), platform::Picture::Create(300, 200, 32), name,
                (photos / name).string(), Date::FromUnixSeconds(kFirstShot + (i / 15) * 86400 + i * 131));
            image->SetOriginalSize(photo.width, photo.height);
            image->SetRating(i % 6);
            ProjectManager::Instance().ImageRecords().AddImage(image);
        }
        static const auto album = benchsupport::NewPrintAlbum();
        AutoDesignRun::Design(
            ProjectManager::Instance(), *album,
            {2 * kSpreads, kPhotos, AutoDesignRun::Style::Album, AutoDesignRun::AspectRatios::Mixed, nullptr},
            [] { return true; });
        return album->GetPages();
    }();
    return spreads;
}

// cjpeg's time to encode the same spreads, from their rendered pixels, in seconds.
double CjpegSeconds() {
    const auto ppm = WorkFolder() / "spread.ppm";
    double seconds = 0;
    for (const auto& page : DesignedSpreads()) {
        if (!benchsupport::WritePagePixels(page, ppm))
            return 0;
        const auto start = std::chrono::steady_clock::now();
        if (!testsupport::RunProgram(benchsupport::CjpegCommand(ppm)))
            return 0;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove(ppm);
    return seconds;
}

void BM_ExportAlbum(benchmark::State& state) {
    if (DesignedSpreads().size() != kSpreads) {
        state.SkipWithError("the album was not designed with 20 spreads");
        return;
    }
    double ours = 0;
    double cjpeg = 0;
    // The encoder runs beside each export, after it in one iteration and before it in the next, so
    // that both meet the same load.
    const auto encode = [&] {
        const double encoded = CjpegSeconds();
        if (encoded <= 0)
            state.SetLabel("cjpeg failed or is not installed (libjpeg-turbo-progs)");
        cjpeg += encoded;
        return encoded > 0;
    };
    int iteration = 0;
    for (auto _ : state) {
        const bool encoderFirst = iteration++ % 2 == 1;
        if (encoderFirst && !encode())
            return;
        const auto start = std::chrono::steady_clock::now();
        if (!benchsupport::ExportPages(DesignedSpreads(), WorkFolder() / "album")) {
            state.SkipWithError("the export did not write every spread");
            return;
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        ours += elapsed;
        if (!encoderFirst && !encode())
            return;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["cjpeg_ms"] = cjpeg / iterations * 1000;
    state.counters["to_cjpeg"] = ours / cjpeg;
    state.counters["goal_to_cjpeg"] = 2;
}
BENCHMARK(BM_ExportAlbum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
