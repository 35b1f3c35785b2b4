#pragma once
// A shoot of any size made of 2,000 distinct camera-like photographs (1200 x 800, every fourth
// stored sideways): beyond 2,000 each is linked under more names (hard links), which the import
// takes as photographs of their own. Made once and kept in the temporary folder. Header only.
#include "BenchApplication.h"

#include <filesystem>
#include <string>
#include <vector>

namespace benchsupport {

inline constexpr int kDistinctPhotographs = 2000;
inline constexpr int kCopiedWidth = 1200;
inline constexpr int kCopiedHeight = 800;

inline std::vector<platform::FolderItem> DistinctPhotographs() {
    static const auto photos = KeptPhotos("orvix-import-memory-photos", kDistinctPhotographs, [](int i) {
        testsupport::FixtureJpeg photo;
        photo.width = kCopiedWidth;
        photo.height = kCopiedHeight;
        photo.quality = 90;
        photo.app1 = {testsupport::MakeExif(i % 4 == 0 ? 6 : 1, "2022:05:14 11:00:00")};
        photo.pixel = [i](int x, int y) { return CameraLikePixel(i, x, y, kCopiedWidth, kCopiedHeight); };
        return photo;
    });
    return photos;
}

// `count` names, every distinct photograph linked under count / 2,000 of them.
inline std::vector<platform::FolderItem> CopiedPhotographs(int count) {
    const auto distinct = DistinctPhotographs();
    if (count <= kDistinctPhotographs)
        return {distinct.begin(), distinct.begin() + count};
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvix-import-memory-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    std::vector<platform::FolderItem> files;
    for (int i = 0; i < count; ++i) {
        const auto path = folder / ("IMG_" + std::to_string(10000 + i) + ".jpg");
        if (!std::filesystem::exists(path))
            std::filesystem::create_hard_link(
                distinct[static_cast<std::size_t>(i % kDistinctPhotographs)].NativePath(), path);
        files.emplace_back(path);
    }
    return files;
}

} // namespace benchsupport
