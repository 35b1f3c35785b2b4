#pragma once
// The two export jobs the export benchmarks time, written once so that every pipeline compared on
// them does the same work:
// - a 7200 x 3600 album spread of paper colour holding six 2100 x 1400 frames in two rows of
//   three, each with a drop shadow, drawn from 6000 x 4000 photograph-like sources;
// - a 30000 x 15000 page (1.35 GB of pixels) holding one 6000 x 4000 source four times at full
//   size and once scaled into a 29000 x 1000 band across the top, for the peak memory.
// Both are written as JPEG at quality 90 with the sRGB profile and 300 dots per inch. Also the
// process's peak resident size. Header only.
#include "core/drawing/RenderSettings.h"
#include "core/math/AABB.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/ShadowsAndCaptions.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport {

using ImageHelper::LargePictureObject;

constexpr int kSourceWidth = 6000;
constexpr int kSourceHeight = 4000;
constexpr int kSpreadWidth = 7200;
constexpr int kSpreadHeight = 3600;
constexpr int kSpreadFrames = 6;
constexpr std::uint32_t kPaperColour = 0xF4F1EA;
constexpr int kExportQuality = 90;
constexpr int kExportResolution = 300;

struct FrameBox {
    int x, y, width, height;
};

// Frame `i` of the spread: two rows of three 3:2 frames.
inline FrameBox SpreadFrame(int i) {
    const int width = 2100, height = 1400, gapX = 225, gapY = 267;
    return {gapX + (i % 3) * (width + gapX), gapY + (i / 3) * (height + gapY), width, height};
}

// The colour of pixel (x, y) of photograph-like source `seed`: smooth gradients with fine grain,
// so the encoder has real work. `noise` is the grain's state, advanced once per pixel.
inline void SourcePixel(int seed, int x, int y, std::uint32_t& noise, std::uint8_t* rgb) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    const int grain = static_cast<int>(noise & 15) - 8;
    rgb[0] = static_cast<std::uint8_t>(std::clamp((x * 255) / kSourceWidth + grain, 0, 255));
    rgb[1] = static_cast<std::uint8_t>(std::clamp((y * 255) / kSourceHeight + grain, 0, 255));
    rgb[2] =
        static_cast<std::uint8_t>(std::clamp(((x + y + seed * 700) % 2000) * 255 / 2000 + grain, 0, 255));
}

inline std::uint32_t SourceNoiseSeed(int seed) {
    return 2463534242u + static_cast<std::uint32_t>(seed);
}

inline std::shared_ptr<LargePictureObject> SpreadSource(int seed) {
    auto picture = ImageHelper::CreateLargePicture(kSourceWidth, kSourceHeight, false);
    const auto& pixels = picture->MBSPicture();
    std::uint32_t noise = SourceNoiseSeed(seed);
    for (int y = 0; y < pixels->Height(); ++y) {
        std::uint8_t* p = pixels->PixelRow(y);
        for (int x = 0; x < pixels->Width(); ++x, p += 3)
            SourcePixel(seed, x, y, noise, p);
    }
    return picture;
}

// The six sources, made once.
inline const std::vector<std::shared_ptr<LargePictureObject>>& SpreadSources() {
    static const auto sources = [] {
        std::vector<std::shared_ptr<LargePictureObject>> all;
        for (int i = 0; i < kSpreadFrames; ++i)
            all.push_back(SpreadSource(i));
        return all;
    }();
    return sources;
}

// The spread with frame i drawn from photo(i), a large picture covering the frame; photo is asked
// for each frame just before it is drawn.
template <typename Photo> std::shared_ptr<LargePictureObject> RenderSpread(const Photo& photo) {
    RenderSettings::FullResolutionScope fullResolution;
    auto spread = ImageHelper::CreateLargePicture(kSpreadWidth, kSpreadHeight, false);
    spread->SetForeColor(kPaperColour);
    spread->FillRect(0, 0, kSpreadWidth, kSpreadHeight);
    for (int i = 0; i < kSpreadFrames; ++i) {
        const auto box = SpreadFrame(i);
        ImageHelper::DrawDropShadow(*spread, Math::AABB(box.x, box.y, box.width, box.height));
        const std::shared_ptr<LargePictureObject> source = photo(i);
        spread->DrawPicture(*source, box.x, box.y, box.width, box.height, 0, 0, -1, -1);
    }
    return spread;
}

inline std::shared_ptr<LargePictureObject> RenderSpread() {
    return RenderSpread([](int i) { return SpreadSources()[static_cast<std::size_t>(i)]; });
}

inline void WriteExport(const std::shared_ptr<LargePictureObject>& picture,
                        const std::filesystem::path& file) {
    JpgExporter exporter;
    exporter.Quality = kExportQuality;
    exporter.SaveFile(platform::FolderItem(file), picture, kExportResolution);
}

// The huge page's source: blue with a red rectangle.
constexpr std::uint32_t kHugeSourceColour = 0x4080C0;
constexpr std::uint32_t kHugeSourceRectColour = 0xC04020;
inline constexpr FrameBox kHugeSourceRect{1000, 1000, 4000, 2000};

inline std::shared_ptr<LargePictureObject> HugePageSource() {
    auto source = ImageHelper::CreateLargePicture(kSourceWidth, kSourceHeight, false);
    source->SetForeColor(kHugeSourceColour);
    source->FillRect(0, 0, kSourceWidth, kSourceHeight);
    const auto rect = kHugeSourceRect;
    source->SetForeColor(kHugeSourceRectColour);
    source->FillRect(rect.x, rect.y, rect.width, rect.height);
    return source;
}

constexpr int kHugePageWidth = 30000;
constexpr int kHugePageHeight = 15000;
constexpr int kHugePagePhotos = 4;
inline FrameBox HugePagePhoto(int i) {
    return {1000 + i * 7200, 2000 + (i % 2) * 5000, kSourceWidth, kSourceHeight};
}
inline constexpr FrameBox kHugePageBand{500, 500, 29000, 1000};

// The huge page made, drawn and written to the file.
inline void WriteHugePage(const LargePictureObject& source, const std::filesystem::path& file) {
    RenderSettings::FullResolutionScope fullResolution;
    auto page = ImageHelper::CreateLargePicture(kHugePageWidth, kHugePageHeight, false);
    page->SetForeColor(kPaperColour);
    page->FillRect(0, 0, page->Width(), page->Height());
    for (int i = 0; i < kHugePagePhotos; ++i) {
        const auto box = HugePagePhoto(i);
        page->DrawPicture(source, box.x, box.y, box.width, box.height, 0, 0, -1, -1);
    }
    const auto band = kHugePageBand;
    page->DrawPicture(source, band.x, band.y, band.width, band.height, 0, 0, -1, -1);
    WriteExport(page, file);
}

// The process's peak resident size in KiB since it started or the last ResetPeak.
inline double PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

inline void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace benchsupport
