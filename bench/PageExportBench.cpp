// Rendering and writing an album spread must not cost much more than the JPEG codec's own
// command-line encoder on the same pixels: goal at most twice `cjpeg -quality 90` ("to_cjpeg" of
// BM_RenderAndWriteSpread, whose time runs from creating the spread to releasing it).
//
// The spread is 7200 x 3600 pixels holding six frames drawn from 24-megapixel sources with drop
// shadows, written at quality 90 with the sRGB profile and 300 dots per inch.
#include "ToolComparison.h"
#include "core/drawing/RenderSettings.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/ShadowsAndCaptions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using benchsupport::WorkFolder;
using ImageHelper::LargePictureObject;

constexpr int kSpreadWidth = 7200;
constexpr int kSpreadHeight = 3600;

// A photograph-like source: smooth gradients with fine detail, so the encoder has real work.
std::shared_ptr<LargePictureObject> Source(int seed) {
    auto picture = ImageHelper::CreateLargePicture(6000, 4000, false);
    const auto& pixels = picture->MBSPicture();
    std::uint32_t noise = 2463534242u + static_cast<std::uint32_t>(seed);
    for (int y = 0; y < pixels->Height(); ++y) {
        std::uint8_t* p = pixels->PixelRow(y);
        for (int x = 0; x < pixels->Width(); ++x, p += 3) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = static_cast<int>(noise & 15) - 8;
            p[0] = static_cast<std::uint8_t>(std::clamp((x * 255) / 6000 + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp((y * 255) / 4000 + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(
                std::clamp(((x + y + seed * 700) % 2000) * 255 / 2000 + grain, 0, 255));
        }
    }
    return picture;
}

const std::vector<std::shared_ptr<LargePictureObject>>& Sources() {
    static const auto sources = [] {
        std::vector<std::shared_ptr<LargePictureObject>> all;
        for (int i = 0; i < 6; ++i)
            all.push_back(Source(i));
        return all;
    }();
    return sources;
}

std::shared_ptr<LargePictureObject> RenderSpread() {
    RenderSettings::FullResolutionScope fullResolution;
    auto spread = ImageHelper::CreateLargePicture(kSpreadWidth, kSpreadHeight, false);
    spread->SetForeColor(0xF4F1EA);
    spread->FillRect(0, 0, kSpreadWidth, kSpreadHeight);
    // Two rows of three 3:2 frames.
    const int frameWidth = 2100, frameHeight = 1400, gapX = 225, gapY = 267;
    for (int i = 0; i < 6; ++i) {
        const int x = gapX + (i % 3) * (frameWidth + gapX);
        const int y = gapY + (i / 3) * (frameHeight + gapY);
        ImageHelper::DrawDropShadow(*spread, Math::AABB(x, y, frameWidth, frameHeight));
        spread->DrawPicture(*Sources()[static_cast<std::size_t>(i)], x, y, frameWidth, frameHeight, 0, 0, -1,
                            -1);
    }
    return spread;
}

// The parts on their own, to see where the time goes.
void BM_RenderSpread(benchmark::State& state) {
    Sources();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSpread());
}
BENCHMARK(BM_RenderSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_WriteSpread(benchmark::State& state) {
    const auto spread = RenderSpread();
    const auto target = WorkFolder() / "written.jpg";
    for (auto _ : state) {
        JpgExporter exporter;
        exporter.Quality = 90;
        exporter.SaveFile(platform::FolderItem(target), spread, 300);
    }
}
BENCHMARK(BM_WriteSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The spread's pixels as the PPM that cjpeg reads, and the profile it embeds, made once.
std::vector<std::string> CjpegCommand() {
    const auto ppm = WorkFolder() / "spread.ppm";
    const auto profile = WorkFolder() / "sRGB.icc";
    if (!std::filesystem::exists(ppm)) {
        auto spread = RenderSpread();
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << kSpreadWidth << ' ' << kSpreadHeight << "\n255\n";
        std::vector<std::uint8_t> row(kSpreadWidth * 3);
        for (int y = 0; y < kSpreadHeight; ++y)
            out.write(reinterpret_cast<const char*>(spread->MBSPicture()->RowRGB(y, row.data())),
                      kSpreadWidth * 3);
        std::ofstream(profile, std::ios::binary) << SRGBProfile();
    }
    return {"cjpeg",
            "-quality",
            "90",
            "-icc",
            profile.string(),
            "-outfile",
            (WorkFolder() / "cjpeg.jpg").string(),
            ppm.string()};
}

// The whole export of the spread: created, drawn, written, released.
void BM_RenderAndWriteSpread(benchmark::State& state) {
    Sources();
    const auto target = WorkFolder() / "spread.jpg";
    benchsupport::CompareWithTools(state,
                                   [&] {
                                       auto spread = RenderSpread();
                                       JpgExporter exporter;
                                       exporter.Quality = 90;
                                       exporter.SaveFile(platform::FolderItem(target), spread, 300);
                                       return true;
                                   },
                                   {{"cjpeg", CjpegCommand(), "libjpeg-turbo-progs"}});
    state.counters["MB_written"] = static_cast<double>(std::filesystem::file_size(target)) / 1e6;
}
BENCHMARK(BM_RenderAndWriteSpread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
