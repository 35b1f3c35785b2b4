// The work an import's reader does for each photograph, stage by stage, on the three shoots the
// import benchmark imports (easy gradients, little detail, camera-like; 24 megapixels each):
// reading the file into its proxy ("read_ms": the decode at the proxy's size, the orientation,
// the colours, the metadata), shrinking the proxy into the thumbnail ("thumb_ms"), and the stored
// forms of the proxy and the thumbnail ("proxy_form_ms", "thumb_form_ms"); "beyond_read_ms" is
// what the last three add to the read. Milliseconds per photograph, averaged over the iterations,
// each of which takes the next of eight photographs (two of them stored sideways in the gradient
// and camera-like shoots). Beside each photograph, after it in one iteration and before it in the
// next, its decode floor: the command-line decoder reducing the same file by 1/4 into /dev/null
// ("decode_floor_ms"); "to_decode_floor" is the floor's time against the whole of ours, the
// rate of an import on one core against the floor's (the goal: 0.9 or more,
// "goal_to_decode_floor"). Pin it to one core (taskset -c N) to read the figures as the
// processor time a photograph costs: the toolkit may spread a scaling over its thread pool.
#include "BenchApplication.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistentObject.h"
#include "tests/support/RunProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kPhotos = 8;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point& start) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - start).count();
    start = now;
    return elapsed;
}

void ReadEachPhoto(benchmark::State& state, const std::vector<platform::FolderItem>& photos) {
    double read = 0;
    double thumb = 0;
    double proxyForm = 0;
    double thumbForm = 0;
    double floor = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& file = photos[next % photos.size()];
        const bool floorFirst = next++ % 2 == 1;
        const auto decodeFloor = [&] {
            state.PauseTiming();
            auto start = Clock::now();
            const bool decoded = testsupport::RunProgram({"djpeg", "-scale", "1/4", "-outfile", "/dev/null",
                                                          file.NativePathText()})
                                     .has_value();
            floor += MillisecondsSince(start);
            state.ResumeTiming();
            if (!decoded)
                state.SkipWithError("djpeg failed or is not installed (libjpeg-turbo-progs)");
            return decoded;
        };
        if (floorFirst && !decodeFloor())
            return;
        auto start = Clock::now();
        const auto photo = ImageHelper::ReadPhotoFile(file);
        if (!photo) {
            state.SkipWithError("a photograph could not be read");
            return;
        }
        read += MillisecondsSince(start);
        const auto thumbnail = Image::ThumbFromProxy(photo->Proxy);
        thumb += MillisecondsSince(start);
        const auto storedProxy = PersistentObject::StoredForm(*photo->Proxy);
        proxyForm += MillisecondsSince(start);
        const auto storedThumb = PersistentObject::StoredForm(*thumbnail);
        thumbForm += MillisecondsSince(start);
        if (storedProxy.empty() || storedThumb.empty()) {
            state.SkipWithError("a stored form could not be made");
            return;
        }
        benchmark::DoNotOptimize(storedThumb.data());
        if (!floorFirst && !decodeFloor())
            return;
    }
    const double photosRead = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read / photosRead;
    state.counters["thumb_ms"] = thumb / photosRead;
    state.counters["proxy_form_ms"] = proxyForm / photosRead;
    state.counters["thumb_form_ms"] = thumbForm / photosRead;
    state.counters["beyond_read_ms"] = (thumb + proxyForm + thumbForm) / photosRead;
    state.counters["decode_floor_ms"] = floor / photosRead;
    state.counters["to_decode_floor"] = floor / (read + thumb + proxyForm + thumbForm);
    state.counters["goal_to_decode_floor"] = 0.9;
}

void BM_ReadGradientPhotos(benchmark::State& state) {
    ReadEachPhoto(state, benchsupport::GradientPhotos(kPhotos));
}
BENCHMARK(BM_ReadGradientPhotos)->Unit(benchmark::kMillisecond);

// The gradient shoot's photographs stored sideways (EXIF orientation 6) alone: their rows are
// turned on the way into the proxy.
void BM_ReadGradientPhotosStoredSideways(benchmark::State& state) {
    const auto photos = benchsupport::GradientPhotos(kPhotos);
    ReadEachPhoto(state, {photos[0], photos[4]});
}
BENCHMARK(BM_ReadGradientPhotosStoredSideways)->Unit(benchmark::kMillisecond);

void BM_ReadPhotosOfLittleDetail(benchmark::State& state) {
    ReadEachPhoto(state, benchsupport::ShootPhotos(kPhotos));
}
BENCHMARK(BM_ReadPhotosOfLittleDetail)->Unit(benchmark::kMillisecond);

void BM_ReadCameraLikePhotos(benchmark::State& state) {
    ReadEachPhoto(state, benchsupport::CameraLikePhotos(kPhotos));
}
BENCHMARK(BM_ReadCameraLikePhotos)->Unit(benchmark::kMillisecond);

} // namespace
