// A rating written into a camera's 24-megapixel photograph, as the browser writes it, against what
// a write by a whole new copy renamed over the photograph costs at least: reading the photograph,
// writing it out again, making it durable and renaming it. The photograph's first rating adds its
// XMP segment (everything after it moves, and is kept in the journal until the photograph is
// whole: about a copy's work, "to_copy" at most 1.1); a changed rating rewrites only the packet,
// in place, and should cost a small part of a copy ("to_copy" at most 0.3).
#include "ToolComparison.h"

#include "imaging/helpers/XMPData.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program's own data (the journal of the write in flight) in the run's folder, on the disk the
// photographs are on, not in the user's home.
void UseRunFolderAsHome() {
    static const bool set = [] {
        return ::setenv("XDG_DATA_HOME", (benchsupport::WorkFolder() / "data").c_str(), 1) == 0;
    }();
    static_cast<void>(set);
}

// A camera-like photograph: fine detail everywhere, so its file is as large as a camera's.
const std::string& CameraFile() {
    static const std::string bytes = [] {
        testsupport::FixtureJpeg photo;
        photo.width = 6000;
        photo.height = 4000;
        photo.quality = 92;
        photo.pixel = [](int x, int y) {
            const auto noise = static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) >> 26;
            return static_cast<std::uint32_t>((x / 24 % 200 + noise) << 16 | (y / 16 % 200 + noise) << 8 |
                                              ((x + y) / 32 % 200 + noise));
        };
        return testsupport::MakeFixtureJpeg(photo);
    }();
    return bytes;
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The least a copy-and-rename write does: the photograph read, written whole beside it, made
// durable, renamed over it.
bool CopyAndRename(const fs::path& photo) {
    std::ifstream in(photo, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto copy = photo.parent_path() / ("." + photo.filename().string() + ".copy");
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return written && std::rename(copy.c_str(), photo.c_str()) == 0;
}

bool WriteRating(const fs::path& photo, int rating) {
    ImageHelper::XMPData xmp(photo);
    xmp.Open();
    xmp.SetRating(rating);
    xmp.Save();
    return true;
}

// The photograph's first rating: the file starts without XMP at every iteration.
void BM_FirstRatingOfACameraPhotograph(benchmark::State& state) {
    UseRunFolderAsHome();
    const auto photo = benchsupport::WorkFolder() / "first" / "IMG_0001.JPG";
    const auto copied = benchsupport::WorkFolder() / "first" / "IMG_0002.JPG";
    fs::create_directories(photo.parent_path());
    Put(photo, CameraFile());
    Put(copied, CameraFile());
    benchsupport::CompareWithTools(state,
                                   [&] {
                                       state.PauseTiming();
                                       Put(photo, CameraFile());
                                       state.ResumeTiming();
                                       return WriteRating(photo, 3);
                                   },
                                   {{"copy", {}, "", [&] { return CopyAndRename(copied); }}});
    state.counters["file_MB"] = static_cast<double>(CameraFile().size()) / (1 << 20);
}
BENCHMARK(BM_FirstRatingOfACameraPhotograph)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// A rating changed on a photograph that has one: the packet rewritten in place.
void BM_ChangedRatingOfACameraPhotograph(benchmark::State& state) {
    UseRunFolderAsHome();
    const auto photo = benchsupport::WorkFolder() / "changed" / "IMG_0001.JPG";
    const auto copied = benchsupport::WorkFolder() / "changed" / "IMG_0002.JPG";
    fs::create_directories(photo.parent_path());
    Put(photo, CameraFile());
    Put(copied, CameraFile());
    WriteRating(photo, 1);
    int rating = 1;
    benchsupport::CompareWithTools(state, [&] { return WriteRating(photo, rating = rating % 5 + 1); },
                                   {{"copy", {}, "", [&] { return CopyAndRename(copied); }}});
    state.counters["file_MB"] = static_cast<double>(CameraFile().size()) / (1 << 20);
}
BENCHMARK(BM_ChangedRatingOfACameraPhotograph)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
