// Importing a shoot of 150 photographs (24 megapixels each) through the import window's run,
// against two floors measured side by side in every iteration, each run as `xargs -P <cores>`
// runs one process per file, as many at a time as there are cores the bench may use:
// - the codec floor, the codec work an import cannot do without: the command-line decoder
//   reducing the photograph by 1/4 (the decode a 1500-pixel proxy needs) and the encoder writing
//   that proxy and a picture of the stored thumbnail's size at the stored quality
//   (`djpeg -scale 1/4 | cjpeg -quality 50`, then `cjpeg -quality 50` on the thumbnail's pixels,
//   made beforehand), into /dev/null; "to_codec_floor" is ours against it (the goal: 1.0 or more,
//   "goal_to_codec_floor");
// - the decode floor, the 1/4 decode alone (`djpeg -scale 1/4 -outfile /dev/null`);
//   "to_decode_floor" (the goal on every shoot, on 1, 4 and every core: 0.9 or more,
//   "goal_to_decode_floor").
// Ours runs from the run's construction to its end, the window's start delay included. Three
// shoots: easy gradients, camera-like photographs with a sensor's grain at quality 90, and
// photographs of little detail; each pinned to 1, 4 and every usable core (argument: the cores,
// 0 for all; the bench's threads and the floors' processes inherit the narrowed set). A 1 ms
// heartbeat timer on the main thread measures how the window answers meanwhile:
// "longest_stall_ms" is the longest time the main thread gave it no turn, "p99_stall_ms" the 99th
// percentile of those gaps. "most_held_mb" is the most memory the reads ahead held at once. Four
// iterations, the floors run after ours in one and before it in the next; run with
// --benchmark_repetitions=3 and read the medians. The photographs are made once and kept in the
// temporary folder for later runs.
#include "BenchApplication.h"
#include "ToolComparison.h"
#include "app/App.h"
#include "app/ImportRun.h"
#include "app/Version.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "tests/support/CoresNarrowed.h"
#include "tests/support/TestApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 150;
using Clock = std::chrono::steady_clock;

std::vector<platform::FolderItem> GradientPhotos() {
    static const auto photos = benchsupport::GradientPhotos(kPhotos);
    return photos;
}

std::vector<platform::FolderItem> CameraPhotos() {
    static const auto photos = benchsupport::CameraLikePhotos(kPhotos);
    return photos;
}

// The decoded pictures go nowhere: writing them to the disk would time the disk (a 4.5 MB file a
// photograph, which swings the floor twofold from run to run), not the decode.
constexpr const char* kNullSink = "/dev/null";

// The time of the command-line decoder reducing every photograph by 1/4, one process per file and
// `cores` of them at a time, as `ls *.jpg | xargs -P<cores> -I{} djpeg -scale 1/4 -outfile
// /dev/null {}` runs it; zero when it is not installed.
double ParallelDjpegSeconds(const std::vector<platform::FolderItem>& photos, unsigned cores) {
    std::vector<std::vector<std::string>> commands;
    for (const auto& photo : photos)
        commands.push_back({"djpeg", "-scale", "1/4", "-outfile", kNullSink, photo.NativePathText()});
    return benchsupport::ParallelSeconds(commands, cores);
}

// The pixels of the thumbnail the import stores for the photograph, as the PPM the encoder reads;
// made once, beside the photograph's copy in the temporary folder. Empty when it cannot be.
std::filesystem::path ThumbnailPixels(const platform::FolderItem& photo) {
    static std::map<std::filesystem::path, std::filesystem::path> made;
    if (const auto found = made.find(photo.NativePath()); found != made.end())
        return found->second;
    const auto folder = std::filesystem::temp_directory_path() / "orvix-import-bench-thumbnails" /
                        photo.NativePath().parent_path().filename();
    std::filesystem::create_directories(folder);
    const auto ppm = folder / (photo.NativePath().stem().string() + ".ppm");
    if (!std::filesystem::exists(ppm)) {
        const auto read = ImageHelper::ReadPhotoFile(photo);
        if (!read || !read->Proxy)
            return {};
        const auto thumb = Image::ThumbFromProxy(read->Proxy);
        const auto partial = ppm.string() + ".part";
        {
            std::ofstream out(partial, std::ios::binary);
            out << "P6\n" << thumb->Width() << ' ' << thumb->Height() << "\n255\n";
            std::vector<char> row(static_cast<std::size_t>(thumb->Width()) * 3);
            for (int y = 0; y < thumb->Height(); ++y) {
                const auto* pixels = thumb->Row(y);
                for (int x = 0; x < thumb->Width(); ++x) {
                    row[3 * x] = static_cast<char>(pixels[x] >> 16 & 0xff);
                    row[3 * x + 1] = static_cast<char>(pixels[x] >> 8 & 0xff);
                    row[3 * x + 2] = static_cast<char>(pixels[x] & 0xff);
                }
                out.write(row.data(), static_cast<std::streamsize>(row.size()));
            }
        }
        std::filesystem::rename(partial, ppm);
    }
    return made[photo.NativePath()] = ppm;
}

// The time of the codec work an import must do for every photograph: the 1/4 decode, and the
// encodes of the stored proxy and thumbnail at the stored quality, one shell per file (its
// paths given as arguments, never as text of the script) and `cores` of them at a time; zero
// when the tools are not installed.
double ParallelCodecSeconds(const std::vector<platform::FolderItem>& photos, unsigned cores) {
    const auto quality = std::to_string(PersistentObject::kJpegQuality);
    const std::string script = "djpeg -scale 1/4 \"$1\" | cjpeg -quality " + quality +
                               " -outfile /dev/null && cjpeg -quality " + quality +
                               " -outfile /dev/null \"$2\"";
    std::vector<std::vector<std::string>> commands;
    for (const auto& photo : photos) {
        const auto thumbnail = ThumbnailPixels(photo);
        if (thumbnail.empty())
            return 0;
        commands.push_back({"sh", "-c", script, "floor", photo.NativePathText(), thumbnail.string()});
    }
    return benchsupport::ParallelSeconds(commands, cores);
}

void ImportAgainstTheFloors(benchmark::State& state, const std::vector<platform::FolderItem>& photos) {
    static benchsupport::BenchApplication bench("orvix-import-bench");
    // The thumbnails' pixels for the codec floor are made before any timing.
    for (const auto& photo : photos)
        if (ThumbnailPixels(photo).empty()) {
            state.SkipWithError("a photograph of the shoot could not be read");
            return;
        }
    // The bench's main thread, and the threads and processes it starts, on the first cores.
    const testsupport::CoresNarrowed pinned(static_cast<int>(state.range(0)));
    // The cores the bench may use now: the floors run as many processes at a time as the import
    // has cores for, not one per core of the machine.
    const auto cores = static_cast<unsigned>(platform::UsableCores());
    std::vector<double> gaps;
    double longestStall = 0;
    double ours = 0;
    double decodeFloor = 0;
    double codecFloor = 0;
    double mostHeld = 0;
    int run = 0;
    // The floors under the same load as ours: false when the tools are not there.
    const auto measureFloors = [&] {
        const double decode = ParallelDjpegSeconds(photos, cores);
        const double codec = ParallelCodecSeconds(photos, cores);
        if (decode <= 0 || codec <= 0) {
            state.SkipWithError("djpeg or cjpeg is not installed (Debian package libjpeg-turbo-progs)");
            return false;
        }
        decodeFloor += decode;
        codecFloor += codec;
        return true;
    };
    for (auto _ : state) {
        const bool floorsFirst = run % 2 == 1;
        if (floorsFirst) {
            state.PauseTiming();
            const bool measured = measureFloors();
            state.ResumeTiming();
            if (!measured)
                return;
        }
        ProjectManager::Reset();
        auto project =
            std::make_shared<Project>(PersistenceManager::Instance(), "Import" + std::to_string(run));
        project->ProjectDbFile =
            platform::FolderItem(bench.Documents() / ("Import" + std::to_string(run++) + ".osd"));
        project->Save(SaveFlags::None);
        ProjectManager::Instance();

        auto last = Clock::now();
        platform::Timer heartbeat;
        heartbeat.SetPeriod(1);
        heartbeat.SetAction([&] {
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double, std::milli>(now - last).count();
            longestStall = std::max(longestStall, gap);
            gaps.push_back(gap);
            last = now;
        });
        const auto start = Clock::now();
        {
            ImportWindow::ImportRun importRun(photos, GlobalDefs::EnumImportBehaviorType::AddNew, false,
                                              false);
            heartbeat.SetMode(platform::Timer::Mode::Multiple);
            last = Clock::now();
            const bool done =
                platform::RunEventsUntil([&] { return importRun.IsFinished(); }, std::chrono::minutes(10));
            heartbeat.SetMode(platform::Timer::Mode::Off);
            if (!done || ProjectManager::Instance().Images().size() != static_cast<std::size_t>(kPhotos)) {
                state.SkipWithError("the import did not bring in every photograph");
                return;
            }
            mostHeld = std::max(mostHeld, static_cast<double>(importRun.MostHeldBytes()) / (1 << 20));
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        ours += elapsed.count();
        // The floors after ours in one iteration and before it in the next, so that neither
        // always runs on a machine the other has warmed (or loaded).
        if (!floorsFirst && !measureFloors())
            return;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double oursPerSecond = kPhotos / (ours / iterations);
    const double decodePerSecond = kPhotos / (decodeFloor / iterations);
    const double codecPerSecond = kPhotos / (codecFloor / iterations);
    std::sort(gaps.begin(), gaps.end());
    state.counters["photos_per_s"] = oursPerSecond;
    state.counters["codec_floor_per_s"] = codecPerSecond;
    state.counters["to_codec_floor"] = oursPerSecond / codecPerSecond;
    state.counters["decode_floor_per_s"] = decodePerSecond;
    state.counters["to_decode_floor"] = oursPerSecond / decodePerSecond;
    state.counters["goal_to_codec_floor"] = 1.0;
    state.counters["goal_to_decode_floor"] = 0.9;
    state.counters["cores"] = static_cast<double>(cores);
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["p99_stall_ms"] = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
    state.counters["most_held_mb"] = mostHeld;
}

// One core, four, and every core the bench may use.
void PinnedToEachCount(benchmark::internal::Benchmark* bench) {
    bench->ArgName("cores")->Arg(1)->Arg(4)->Arg(0)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);
}

void BM_ImportAShootAgainstTheFloors(benchmark::State& state) {
    ImportAgainstTheFloors(state, GradientPhotos());
}
BENCHMARK(BM_ImportAShootAgainstTheFloors)->Apply(PinnedToEachCount);

void BM_ImportACameraShootAgainstTheFloors(benchmark::State& state) {
    ImportAgainstTheFloors(state, CameraPhotos());
}
BENCHMARK(BM_ImportACameraShootAgainstTheFloors)->Apply(PinnedToEachCount);

// 24-megapixel photographs of little detail, the shoot the open benchmarks import.
void BM_ImportAShootOfLittleDetailAgainstTheFloors(benchmark::State& state) {
    ImportAgainstTheFloors(state, benchsupport::ShootPhotos(kPhotos));
}
BENCHMARK(BM_ImportAShootOfLittleDetailAgainstTheFloors)->Apply(PinnedToEachCount);

} // namespace
