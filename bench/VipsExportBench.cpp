// Our large-picture pipeline (pixel store, resampling, banded JPEG writer) against libvips doing
// the same export jobs in the same run, to decide which the program should use:
// - BM_SpreadFromPixels: the album spread of ExportJobs.h from its six sources in memory, created,
//   drawn, written and released; libvips wraps the same pixels, resizes each into its frame
//   (cubic, as our full-resolution draws), inserts it and a shadow tile into a paper-coloured
//   spread and saves it ("to_vips" is our time over libvips', "differ_mean" the mean difference
//   of the two files' pixels);
// - BM_SpreadFromPhotoFiles: the same spread from six 24-megapixel JPEG files, three of them with
//   the Adobe RGB profile: we decode at the smallest reduction covering the frame and convert to
//   sRGB as an export does, libvips shrinks on load, resizes and converts with icc_transform;
// - BM_HugePage: the 30000 x 15000 page of LargeExportMemoryBench, each pipeline in a process of
//   its own so that each peak resident size ("ours_peak_MiB", "vips_peak_MiB") is its own.
// Every file is JPEG at quality 90 with 4:2:0 chroma, the sRGB profile and 300 dots per inch.
//
// What it measured (December 2026, 8 cores shared with other work, three runs each): on the spread
// from pixels ours took 0.32-0.41 of libvips' time (130-180 ms against 350-560 ms), from the photo
// files 0.50-0.68 (0.72-0.83 s against 1.2-1.6 s); libvips' JPEG writer alone takes about 2.4
// times cjpeg's time on the same pixels. On the huge page, each in a fresh process, ours took
// 0.83-1.6 of libvips' time (2.7-4.4 s against 1.9-3.2 s) and peaked at 230 MiB against 164 MiB,
// both far under the 512 MiB bound. libvips is faster only on the page larger than memory, and
// gives none of the drawing a page needs (text, outlines, effects, rotation, translucent fills):
// the program keeps its own pipeline, and this benchmark stays as the record of the comparison.
//
// Built only where pkg-config finds vips-cpp; the program itself does not use libvips.
#include "ExportJobs.h"
#include "ToolComparison.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/PictureLoading.h"
#include "tests/support/RunProgram.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>
#include <vips/vips8>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using benchsupport::FrameBox;
using benchsupport::kSourceHeight;
using benchsupport::kSourceWidth;
using benchsupport::WorkFolder;
using vips::VImage;

// The sRGB profile that our writer embeds, as the file libvips reads it from.
const std::filesystem::path& ProfileFile() {
    static const auto file = [] {
        const auto path = WorkFolder() / "sRGB.icc";
        std::ofstream(path, std::ios::binary) << SRGBProfile();
        return path;
    }();
    return file;
}

std::vector<double> Ink(std::uint32_t colour) {
    return {double(colour >> 16 & 255), double(colour >> 8 & 255), double(colour & 255)};
}

// A width x height picture of one colour, computed as it is asked for.
VImage Plain(int width, int height, std::uint32_t colour) {
    return VImage::black(width, height, VImage::option()->set("bands", 3))
        .new_from_image(Ink(colour))
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

void VipsWrite(const VImage& picture, const std::filesystem::path& file) {
    const double perMillimetre = benchsupport::kExportResolution / 25.4;
    picture.copy(VImage::option()->set("xres", perMillimetre)->set("yres", perMillimetre))
        .jpegsave(file.c_str(), VImage::option()
                                    ->set("Q", benchsupport::kExportQuality)
                                    ->set("profile", ProfileFile().c_str())
                                    ->set("subsample_mode", VIPS_FOREIGN_SUBSAMPLE_ON));
}

// The drop shadow of a frame over the paper: a tile from 3 columns left of the frame and 2 rows
// above it to 3 columns right and 4 rows below, paper-coloured, with the shadow's translucent
// black lines mixed into the paper (the frame's own pixels come over it). The lines are those of
// ImageHelper::DrawDropShadow, relative to the frame's top-left corner.
VImage ShadowTile(int width, int height) {
    struct Line {
        std::uint32_t transparency;
        int x, y, w, h;
    };
    const int w = width, h = height;
    const Line lines[] = {{0xC8, 0, h, w, 1},          {0xD0, -1, -1, w + 2, 1},    {0xD0, -1, 0, 1, h + 1},
                          {0xD0, w, 0, 1, h + 1},      {0xD8, -1, h + 1, w + 2, 1}, {0xF0, -2, -1, 1, h + 3},
                          {0xF0, w + 1, -1, 1, h + 3}, {0xF0, -1, h + 2, w + 2, 1}, {0xF8, -2, -2, w + 4, 1},
                          {0xF8, -3, -1, 1, h + 3},    {0xF8, w + 2, -1, 1, h + 3}, {0xF8, -2, h + 2, 1, 1},
                          {0xF8, w + 1, h + 2, 1, 1},  {0xF8, -1, h + 3, w + 2, 1}};
    VImage tile = Plain(width + 6, height + 6, benchsupport::kPaperColour).copy_memory();
    for (const auto& line : lines) {
        auto ink = Ink(benchsupport::kPaperColour);
        for (auto& channel : ink)
            channel = channel * double(line.transparency) / 255.0;
        tile.draw_rect(ink, line.x + 3, line.y + 2, line.w, line.h, VImage::option()->set("fill", true));
    }
    return tile;
}

// The spread with frame i holding photo(i), a picture of the frame's size.
template <typename Photo> VImage VipsSpread(const Photo& photo) {
    VImage spread =
        Plain(benchsupport::kSpreadWidth, benchsupport::kSpreadHeight, benchsupport::kPaperColour);
    // Every frame has one size, so one tile serves them all.
    const VImage shadow = ShadowTile(benchsupport::SpreadFrame(0).width, benchsupport::SpreadFrame(0).height);
    for (int i = 0; i < benchsupport::kSpreadFrames; ++i) {
        const auto box = benchsupport::SpreadFrame(i);
        spread = spread.insert(shadow, box.x - 3, box.y - 2).insert(photo(i), box.x, box.y);
    }
    return spread;
}

VImage ResizedInto(const VImage& picture, const FrameBox& box) {
    return picture.resize(double(box.width) / picture.width(),
                          VImage::option()
                              ->set("vscale", double(box.height) / picture.height())
                              ->set("kernel", VIPS_KERNEL_CUBIC));
}

// The mean difference per channel of two JPEG files of one size.
double MeanDifference(const std::filesystem::path& a, const std::filesystem::path& b) {
    return (VImage::new_from_file(a.c_str()) - VImage::new_from_file(b.c_str())).abs().avg();
}

template <typename Ours, typename Vips>
void CompareWithVips(benchmark::State& state, const Ours& ours, const Vips& vipsStep) {
    const auto ourFile = WorkFolder() / "ours.jpg";
    const auto vipsFile = WorkFolder() / "vips.jpg";
    benchsupport::CompareWithTools(state, [&] { return ours(ourFile); },
                                   {{"vips", {}, "libvips-dev", [&] { return vipsStep(vipsFile); }}});
    state.counters["differ_mean"] = MeanDifference(ourFile, vipsFile);
}

// The spread's sources of ExportJobs.h as libvips images over copies of their pixels, made once.
const std::vector<VImage>& VipsSources() {
    static std::vector<std::vector<std::uint8_t>> pixels;
    static const auto sources = [] {
        std::vector<VImage> all;
        for (const auto& source : benchsupport::SpreadSources()) {
            const auto& store = *source->MBSPicture();
            auto& copy = pixels.emplace_back(std::size_t(store.Width()) * store.Height() * 3);
            for (int y = 0; y < store.Height(); ++y) {
                std::uint8_t* row = copy.data() + std::size_t(y) * store.Width() * 3;
                const std::uint8_t* rgb = store.RowRGB(y, row);
                if (rgb != row)
                    std::copy(rgb, rgb + std::size_t(store.Width()) * 3, row);
            }
            all.push_back(VImage::new_from_memory(copy.data(), copy.size(), store.Width(), store.Height(), 3,
                                                  VIPS_FORMAT_UCHAR)
                              .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
        }
        return all;
    }();
    return sources;
}

void BM_SpreadFromPixels(benchmark::State& state) {
    benchsupport::SpreadSources();
    VipsSources();
    CompareWithVips(
        state,
        [](const std::filesystem::path& file) {
            benchsupport::WriteExport(benchsupport::RenderSpread(), file);
            return true;
        },
        [](const std::filesystem::path& file) {
            VipsWrite(VipsSpread([](int i) {
                          return ResizedInto(VipsSources()[std::size_t(i)], benchsupport::SpreadFrame(i));
                      }),
                      file);
            return true;
        });
}
BENCHMARK(BM_SpreadFromPixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Six camera-sized JPEG files of the sources' kind at quality 90, the odd ones with the Adobe RGB
// profile, made once.
const std::vector<std::filesystem::path>& PhotoFiles() {
    static const auto files = [] {
        std::vector<std::filesystem::path> all;
        for (int i = 0; i < benchsupport::kSpreadFrames; ++i) {
            testsupport::FixtureJpeg photo;
            photo.width = kSourceWidth;
            photo.height = kSourceHeight;
            photo.quality = 90;
            photo.icc = i % 2 ? AdobeRGBProfile() : SRGBProfile();
            photo.pixel = [i, noise = benchsupport::SourceNoiseSeed(i)](int x, int y) mutable {
                std::uint8_t rgb[3];
                benchsupport::SourcePixel(i, x, y, noise, rgb);
                return std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
            };
            all.push_back(WorkFolder() / ("photo" + std::to_string(i) + ".jpg"));
            testsupport::WriteFixtureJpeg(all.back(), photo);
        }
        return all;
    }();
    return files;
}

// The photograph shrunk on load by the largest of the decoder's factors that still covers the
// frame, resized into it, and converted to sRGB when its profile is another.
VImage VipsPhoto(const std::filesystem::path& file, const FrameBox& box) {
    const VImage header = VImage::jpegload(file.c_str());
    int shrink = 1;
    while (shrink < 8 && header.width() / (shrink * 2) >= box.width &&
           header.height() / (shrink * 2) >= box.height)
        shrink *= 2;
    VImage photo = ResizedInto(VImage::jpegload(file.c_str(), VImage::option()->set("shrink", shrink)), box);
    if (photo.get_typeof(VIPS_META_ICC_NAME) != 0) {
        std::size_t length = 0;
        const void* profile = photo.get_blob(VIPS_META_ICC_NAME, &length);
        if (std::string(static_cast<const char*>(profile), length) != SRGBProfile())
            photo = photo.icc_transform(ProfileFile().c_str(), VImage::option()->set("embedded", true));
    }
    return photo;
}

void BM_SpreadFromPhotoFiles(benchmark::State& state) {
    const auto& files = PhotoFiles();
    CompareWithVips(
        state,
        [&](const std::filesystem::path& file) {
            bool loaded = true;
            benchsupport::WriteExport(benchsupport::RenderSpread([&](int i) {
                                          const auto box = benchsupport::SpreadFrame(i);
                                          auto photo = ImageHelper::LoadLargePicture(
                                              platform::FolderItem(files[std::size_t(i)]), SRGBProfile(),
                                              box.width, box.height);
                                          loaded = loaded && photo;
                                          return photo ? photo : benchsupport::SpreadSources()[0];
                                      }),
                                      file);
            return loaded;
        },
        [&](const std::filesystem::path& file) {
            VipsWrite(VipsSpread([&](int i) {
                          return VipsPhoto(files[std::size_t(i)], benchsupport::SpreadFrame(i));
                      }),
                      file);
            return true;
        });
}
BENCHMARK(BM_SpreadFromPhotoFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The huge page by one pipeline in this process, which is started for nothing else: prints the
// milliseconds from the page's creation to its file's close, and the process's peak resident
// size in MiB.
int WriteHugePageAlone(const std::string& pipeline) {
    using Clock = std::chrono::steady_clock;
    const auto file = WorkFolder() / "huge.jpg";
    std::chrono::duration<double, std::milli> elapsed{};
    if (pipeline == "ours") {
        const auto source = benchsupport::HugePageSource();
        const auto start = Clock::now();
        benchsupport::WriteHugePage(*source, file);
        elapsed = Clock::now() - start;
    } else if (pipeline == "vips") {
        std::vector<std::uint8_t> pixels(std::size_t(kSourceWidth) * kSourceHeight * 3);
        const auto rect = benchsupport::kHugeSourceRect;
        for (int y = 0; y < kSourceHeight; ++y)
            for (int x = 0; x < kSourceWidth; ++x) {
                const bool inRect =
                    x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
                const auto colour =
                    Ink(inRect ? benchsupport::kHugeSourceRectColour : benchsupport::kHugeSourceColour);
                std::uint8_t* p = pixels.data() + (std::size_t(y) * kSourceWidth + x) * 3;
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(colour[std::size_t(c)]);
            }
        const auto start = Clock::now();
        const VImage source = VImage::new_from_memory(pixels.data(), pixels.size(), kSourceWidth,
                                                      kSourceHeight, 3, VIPS_FORMAT_UCHAR)
                                  .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
        VImage page =
            Plain(benchsupport::kHugePageWidth, benchsupport::kHugePageHeight, benchsupport::kPaperColour);
        for (int i = 0; i < benchsupport::kHugePagePhotos; ++i) {
            const auto box = benchsupport::HugePagePhoto(i);
            page = page.insert(source, box.x, box.y);
        }
        const auto band = benchsupport::kHugePageBand;
        page = page.insert(ResizedInto(source, band), band.x, band.y);
        VipsWrite(page, file);
        elapsed = Clock::now() - start;
    } else {
        std::fprintf(stderr, "no pipeline named %s\n", pipeline.c_str());
        return 2;
    }
    std::printf("%f %f\n", elapsed.count(), benchsupport::PeakKiB() / 1024.0);
    return 0;
}

constexpr const char* kHugePageOption = "--huge-page";

void BM_HugePage(benchmark::State& state) {
    struct Run {
        double ms = 0, peakMiB = 0;
    };
    const auto run = [&](const std::string& pipeline) -> std::optional<Run> {
        const auto output = testsupport::RunProgram({"/proc/self/exe", kHugePageOption, pipeline});
        Run result;
        if (!output || !(std::istringstream(*output) >> result.ms >> result.peakMiB))
            return std::nullopt;
        return result;
    };
    for (auto _ : state) {
        const auto ours = run("ours");
        const auto theirs = run("vips");
        if (!ours || !theirs) {
            state.SkipWithError(ours ? "the libvips pipeline failed" : "our pipeline failed");
            return;
        }
        state.SetIterationTime(ours->ms / 1000);
        state.counters["vips_ms"] = theirs->ms;
        state.counters["to_vips"] = ours->ms / theirs->ms;
        state.counters["ours_peak_MiB"] = ours->peakMiB;
        state.counters["vips_peak_MiB"] = theirs->peakMiB;
    }
}
BENCHMARK(BM_HugePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Our pipeline's process never starts libvips, whose start alone makes it larger.
    if (argc == 3 && std::string(argv[1]) == kHugePageOption && std::string(argv[2]) == "ours")
        return WriteHugePageAlone(argv[2]);
    if (VIPS_INIT(argv[0]) != 0) {
        std::fprintf(stderr, "libvips does not start: %s\n", vips_error_buffer());
        return 1;
    }
    // Nothing kept between runs: each one computes its pictures afresh.
    vips_cache_set_max(0);
    if (argc == 3 && std::string(argv[1]) == kHugePageOption)
        return WriteHugePageAlone(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vips_shutdown();
    return 0;
}
