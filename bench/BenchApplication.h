#pragma once
// What the benchmarks that run the program's own import and open need: a private home (HOME and
// the XDG folders in a folder of their own, removed at the end) with the application object
// registered as start-up registers it and the application database made; and photographs made
// once and kept in the temporary folder for later runs. Header only.
#include "ScratchHome.h"
#include "app/App.h"
#include "app/Version.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/FolderItem.h"
#include "platform/Memory.h"
#include "tests/support/TestApplication.h"
#include "tests/support/media/JpegFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace benchsupport {

// HOME and the XDG folders pointed into `home` before anything of the program is made, so that
// its data folder, log and record of running work are the bench's own and never the user's.
struct PrivateHome {
    explicit PrivateHome(std::filesystem::path folder) : home(std::move(folder)) {
        for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) {
            std::filesystem::create_directories(home / variable);
            ::setenv(variable, (home / variable).c_str(), 1);
        }
    }
    std::filesystem::path home;
};

struct BenchApplication : PrivateHome {
    // A home of its own, named after `name`.
    explicit BenchApplication(const std::string& name)
        : BenchApplication(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())),
                           true) {}
    // The home in the folder, made there when it is not, and kept at the end when `removed` is
    // false: the processes started one after another on it are the same program started again.
    BenchApplication(std::filesystem::path folder, bool removed)
        : PrivateHome(std::move(folder)), mRemoved(removed) {
        // As start-up does: the allocator's bound first, and the thumbnail loading waits for a
        // registered application object.
        platform::KeepLargeBlocksOnPagesOfTheirOwn();
        app.Register();
        DatabaseManager::Instance();
    }
    ~BenchApplication() {
        ProjectManager::Reset();
        if (mRemoved)
            std::filesystem::remove_all(home);
    }
    std::filesystem::path Documents() const { return home / "XDG_DOCUMENTS_DIR"; }

    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    App app{benchsupport::Connections()};

private:
    bool mRemoved = true;
};

// The memory the process holds now (its resident set), in MiB; zero where it cannot be read.
inline double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Where KeptPhotos keeps the photograph of index `i` in the temporary folder `folder`.
inline std::filesystem::path KeptPhotoPath(const std::string& folder, int i) {
    return std::filesystem::temp_directory_path() / folder / ("IMG_" + std::to_string(1000 + i) + ".jpg");
}

// `count` photographs "IMG_1000.jpg" ... in the temporary folder `folder`, each made by `make`
// (given its index) when the folder does not hold it yet; written under a temporary name first,
// so that an interrupted run leaves no half file to be taken for a photograph.
inline std::vector<platform::FolderItem>
KeptPhotos(const std::string& folder, int count, const std::function<testsupport::FixtureJpeg(int)>& make) {
    std::filesystem::create_directories(std::filesystem::temp_directory_path() / folder);
    std::vector<platform::FolderItem> files;
    for (int i = 0; i < count; ++i) {
        const auto path = KeptPhotoPath(folder, i);
        if (!std::filesystem::exists(path)) {
            const auto partial = path.string() + ".part";
            testsupport::WriteFixtureJpeg(partial, make(i));
            std::filesystem::rename(partial, path);
        }
        files.emplace_back(path);
    }
    return files;
}

inline constexpr const char* kShootPhotosFolder = "orvix-thumbnail-bench-photos";

// Whether the first `count` photographs of ShootPhotos are all still in their folder as they were
// when `made` was written (a project made of them then finds them all, unchanged).
inline bool ShootPhotosKeptSince(int count, const std::filesystem::path& made) {
    std::error_code error;
    const auto madeAt = std::filesystem::last_write_time(made, error);
    if (error)
        return false;
    for (int i = 0; i < count; ++i) {
        const auto photo = KeptPhotoPath(kShootPhotosFolder, i);
        const auto photoAt = std::filesystem::last_write_time(photo, error);
        if (error || photoAt > madeAt)
            return false;
    }
    return true;
}

// The photographs of a shoot as the open benchmarks import them: `count` of 24 megapixels (6000 x
// 4000) at quality 80, taken on twenty days, kept in one temporary folder for every such benchmark.
inline std::vector<platform::FolderItem> ShootPhotos(int count) {
    constexpr int kWidth = 6000;
    constexpr int kHeight = 4000;
    return KeptPhotos(kShootPhotosFolder, count, [](int i) {
        testsupport::FixtureJpeg photo;
        photo.width = kWidth;
        photo.height = kHeight;
        photo.app1 = {testsupport::MakeExif(1, "2020:06:" + std::to_string(10 + i % 20) + " 12:00:00")};
        photo.quality = 80;
        photo.pixel = [](int x, int y) {
            return static_cast<std::uint32_t>((x * 255 / kWidth) << 16 | (y & 255) << 8 | 128);
        };
        return photo;
    });
}

// The colour of pixel (x, y) of a camera-like photograph `seed` (testsupport::CameraLikePixel).
inline std::uint32_t CameraLikePixel(int seed, int x, int y, int width, int height) {
    return testsupport::CameraLikePixel(seed, x, y, width, height);
}

// The size of the photographs of the import benchmarks' shoots: 24 megapixels.
inline constexpr int kShootWidth = 6000;
inline constexpr int kShootHeight = 4000;

// `count` photographs of 24 megapixels at the quality, as a camera writes them, every fourth stored
// sideways (EXIF orientation 6), photograph i's pixel (x, y) given by `pixel` (i, x, y); kept in
// the temporary folder `folder`.
inline std::vector<platform::FolderItem> ShootOfTurnedPhotos(const std::string& folder, int count,
                                                             int quality,
                                                             std::uint32_t (*pixel)(int, int, int)) {
    return KeptPhotos(folder, count, [quality, pixel](int i) {
        testsupport::FixtureJpeg photo;
        photo.width = kShootWidth;
        photo.height = kShootHeight;
        photo.quality = quality;
        photo.app1 = {testsupport::MakeExif(i % 4 == 0 ? 6 : 1, "2021:09:18 14:00:00")};
        photo.pixel = [i, pixel](int x, int y) { return pixel(i, x, y); };
        return photo;
    });
}

// `count` camera-like photographs of 24 megapixels (6000 x 4000) at quality 90, as a camera writes
// them, every fourth stored sideways (EXIF orientation 6), kept in one temporary folder.
inline std::vector<platform::FolderItem> CameraLikePhotos(int count) {
    return ShootOfTurnedPhotos("orvix-camera-like-photos", count, 90, [](int i, int x, int y) {
        return CameraLikePixel(i, x, y, kShootWidth, kShootHeight);
    });
}

// `count` photographs of easy gradients of 24 megapixels (6000 x 4000) at quality 85, every fourth
// stored sideways, the import benchmark's shoot, in its folder.
inline std::vector<platform::FolderItem> GradientPhotos(int count) {
    return ShootOfTurnedPhotos("orvix-import-bench-24mp", count, 85, [](int i, int x, int y) {
        return static_cast<std::uint32_t>(((x + i) * 255 / kShootWidth) << 16 | ((x ^ y) & 255) << 8 |
                                          (y * 255 / kShootHeight));
    });
}

} // namespace benchsupport
