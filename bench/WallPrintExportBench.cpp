// The print export of a wall gallery: a wall of nine pieces of mixed sizes and products (six
// gallery-wrap canvases, whose page takes 1.5 inches of wrap round each side of the front, and
// three metal prints without bleed, from 10x8 to 30x20 inches in front), each showing a
// 24-megapixel photograph (6000 x 4000, one of them a portrait turned by its EXIF orientation)
// over its whole page, exported for print as the program does it, through the gallery's export
// wizard: its files step plans the pieces of the chosen room (GDExportFiles: quality 100, the sRGB
// profile, no EXIF or XMP) and runs the wall's export timer, which renders every piece at its
// size's 300 dots per inch and writes it as "Wall001-Piece001-20x30.jpg" ..., armed again after
// each piece as the step does; the timer runs on the event loop as in the program, only the
// wizard's display is left out. "canvases_per_s" counts the pieces written per second.
//
// It is compared with the least the same files need of the reference tools, for every piece:
// `vips thumbnail` turning the photograph upright, cropping it to the page's shape, scaling it
// to the page's pixels and writing it at quality 100 with the profile, in one process that keeps
// its pixels in memory ("to_vips" is our time over theirs; a chain of tools that hands its pixels
// on through files would flatter us). The files of the last run are checked: their names, pixel sizes,
// resolution, profile and the photograph's orientation; a file that fails is named in the label
// and counted in "wrong_files". "peak_mb" is the most memory the process held during the runs.
#include "BenchApplication.h"
#include "ExportJobs.h"
#include "ToolComparison.h"
#include "app/ImageRecordFiles.h"
#include "export/gallery/GDExportTimer.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "imaging/helpers/ColorProfiles.h"
#include "model/project/Image.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "ordering/galleryorder/GalleryOrderServices.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using GD::Data::CanvasSizeData;

// The wrap of a gallery-wrap canvas round each side of its front, in inches.
constexpr double kWrap = 1.5;

struct Piece {
    int frontWidth = 0; // inches
    int frontHeight = 0;
    bool canvas = true; // a gallery wrap; a metal print has no bleed
    bool portrait = false;
};

// The wall's pieces in hanging order; the portrait photograph goes on the first.
constexpr Piece kPieces[] = {
    {20, 30, true, true}, {30, 20, true},  {24, 16, true}, {16, 20, true}, {12, 12, true},
    {20, 20, false},      {14, 11, false}, {10, 8, false}, {20, 16, true},
};
constexpr int kPieceCount = static_cast<int>(std::size(kPieces));

std::shared_ptr<CanvasSizeData> PieceSize(const Piece& piece) {
    const int bleed = piece.canvas ? static_cast<int>(2 * kWrap) : 0;
    auto size = std::make_shared<CanvasSizeData>(PersistenceManager::Instance(), piece.frontWidth + bleed,
                                                 piece.frontHeight + bleed);
    if (piece.canvas) {
        size->ProductType = CanvasSizeData::kCanvasProduct;
        size->SetInnerBleed(kWrap);
        size->SetOuterBleed(0.5);
    } else {
        size->ProductType = "METALPRINT";
    }
    return size;
}

// A portrait as the camera writes it: 6000 x 4000 pixels turned upright by EXIF orientation 6,
// with the gradients of the shoot's photographs (red grows along the stored rows).
platform::FolderItem PortraitPhoto() {
    constexpr int kWidth = 6000;
    constexpr int kHeight = 4000;
    return benchsupport::KeptPhotos("orvix-wall-print-bench-portrait", 1, [](int) {
        testsupport::FixtureJpeg photo;
        photo.width = kWidth;
        photo.height = kHeight;
        photo.app1 = {testsupport::MakeExif(6, "2020:06:21 12:00:00")};
        photo.quality = 80;
        photo.pixel = [](int x, int y) {
            return static_cast<std::uint32_t>((x * 255 / kWidth) << 16 | (y & 255) << 8 | 128);
        };
        return photo;
    })[0];
}

// Answers nothing and blocks on nothing; keeps the messages shown.
class RecordedDialogs : public platform::IDialogs {
public:
    void ShowMessage(const std::string& message, const std::string& explanation) override {
        messages.push_back(message + " " + explanation);
    }
    int Ask(const std::string&, const std::string&, const std::vector<std::string>&) override { return 0; }

    std::vector<std::string> messages;
};

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Red(const testsupport::JpegContents& jpeg, int x, int y) {
    return static_cast<int>(jpeg.Pixel(x, y) >> 16 & 0xFF);
}

// What is wrong with the written piece, empty when nothing is: its name, pixel size (the page's),
// resolution, embedded profile, no EXIF or XMP, and the photograph upright (red grows left to
// right on a landscape, top to bottom on the turned portrait).
std::string CheckPiece(const std::filesystem::path& file, int width, int height, bool portrait) {
    const auto jpeg = testsupport::ReadJpeg(ReadWhole(file));
    if (!jpeg)
        return file.filename().string() + " missing or unreadable";
    std::ostringstream wrong;
    if (jpeg->width != width || jpeg->height != height)
        wrong << " is " << jpeg->width << "x" << jpeg->height << " pixels, not " << width << "x" << height;
    if (jpeg->xDensity != GDExportTimer::kResolution || jpeg->yDensity != GDExportTimer::kResolution)
        wrong << " at " << jpeg->xDensity << "x" << jpeg->yDensity << " dpi";
    if (jpeg->iccProfile != SRGBProfile())
        wrong << (jpeg->iccProfile.empty() ? " without its profile" : " with another profile");
    if (!jpeg->app1.empty())
        wrong << " with EXIF or XMP";
    if (wrong.tellp() == 0) {
        const int w = jpeg->width;
        const int h = jpeg->height;
        const int across = Red(*jpeg, w * 9 / 10, h / 2) - Red(*jpeg, w / 10, h / 2);
        const int down = Red(*jpeg, w / 2, h * 9 / 10) - Red(*jpeg, w / 2, h / 10);
        if ((portrait ? down : across) < 40 || std::abs(portrait ? across : down) > 20)
            wrong << " not upright (red grows " << across << " across, " << down << " down)";
    }
    const auto text = wrong.str();
    return text.empty() ? text : file.filename().string() + text;
}

void BM_WallPrintExport(benchmark::State& state) {
    // The export window needs the GUI application; no screen is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchsupport::BenchApplication application("orvix-wall-print-bench");
    auto dialogs = std::make_shared<RecordedDialogs>();
    platform::SetDialogs(dialogs);

    auto photos = benchsupport::ShootPhotos(kPieceCount - 1);
    photos.insert(photos.begin(), PortraitPhoto());
    auto wall = std::make_shared<GD::Data::WallData>(PersistenceManager::Instance());
    wall->SetWallTemplate(std::make_shared<GD::Data::WallTemplateData>(
        PersistenceManager::Instance(), platform::Picture::Create(3000, 2100, 32), nullptr, 0, 0, 3000, 0,
        190, 0.33, 0.82, 0.15, 0.45, ""));
    std::vector<std::shared_ptr<GD::Data::CanvasSizeData>> sizes;
    for (const auto& piece : kPieces)
        sizes.push_back(PieceSize(piece));
    wall->SetAvailableSizes(std::move(sizes));
    // Each photograph dropped on the wall as a canvas of its own, then sized as the user chose.
    struct Written {
        std::string name;
        platform::FolderItem photo;
        int width = 0;
        int height = 0;
        bool portrait = false;
    };
    std::vector<Written> expected;
    double x = 0;
    for (int i = 0; i < kPieceCount; ++i) {
        const auto& piece = kPieces[i];
        auto image = ImageHelper::MakeImageFromFile(PersistenceManager::Instance(),
                                                    photos[static_cast<std::size_t>(i)]);
        if (!image) {
            state.SkipWithError("a photograph could not be read");
            return;
        }
        if ((image->Width() < image->Height()) != piece.portrait) {
            state.SkipWithError("the portrait photograph is not read upright");
            return;
        }
        ProjectManager::Instance().ImageRecords().AddImage(image);
        auto frame = GD::Data::WallEdits::NewCanvas(*wall, image);
        frame->SetWall(wall);
        wall->AddChild(frame);
        frame->ResizeTo(piece.frontWidth, piece.frontHeight, *wall, false);
        frame->MoveTo(x, 0);
        x += piece.frontWidth + 4;
        const auto page = frame->Content();
        expected.push_back({GDExportTimer::CreateFileName(0, i, page->CanvasSize().get()),
                            photos[static_cast<std::size_t>(i)], page->GetWidth(), page->GetHeight(),
                            piece.portrait});
    }

    const auto out = benchsupport::WorkFolder() / "wall";
    const auto profile = benchsupport::WorkFolder() / "sRGB.icc";
    std::ofstream(profile, std::ios::binary) << SRGBProfile();
    int files = 0;
    const auto ours = [&] {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        // The files step of the gallery's export wizard, for print, with the one room chosen.
        GalleryOrderServices services;
        services.Projects = &ProjectManager::Instance();
        services.Settings = &SettingsManager::Instance();
        GalleryOrder order(nullptr, platform::FolderItem(out), {wall}, GlobalDefs::EnumExportType::Print);
        order.SetSelectedWalls({wall});
        const auto timer = GDExportFiles::PlannedTimer(services, order);
        timer->SetExportFolder(platform::FolderItem(out));
        // The folder stays closed: no file browser opens on every run.
        timer->SetFolderOpener([](const platform::FolderItem&) {});
        timer->SetFilesPlan(GDExportFiles::Plan(services, order));
        bool finished = false;
        timer->SetOnUpdateUI([](ExportTimer& running, const ExportProgressData&) {
            if (!running.IsFinished())
                running.Arm();
        });
        timer->SetOnFinished([&finished](ExportTimer&) { finished = true; });
        timer->Arm();
        platform::RunEventsUntil([&finished] { return finished; }, std::chrono::minutes(10));
        const bool complete = timer->IsComplete();
        files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(out))
            files += entry.is_regular_file() ? 1 : 0;
        return complete && files == kPieceCount;
    };
    const auto vips = [&] {
        const auto jpg = benchsupport::WorkFolder() / "vips.jpg";
        for (const auto& piece : expected) {
            if (!testsupport::RunProgram(
                    {"vips", "thumbnail", piece.photo.NativePathText(),
                     jpg.string() + "[Q=100,profile=" + profile.string() + "]", std::to_string(piece.width),
                     "--height", std::to_string(piece.height), "--crop", "centre", "--size", "both"}))
                return false;
        }
        return true;
    };
    // The peak is this run's, not that of an earlier repetition's set-up and runs.
    benchsupport::ResetPeak();
    benchsupport::CompareWithTools(state, ours, {{"vips", {}, "libvips-tools", vips}});

    // The tools run in processes of their own: the peak is the export's.
    state.counters["peak_mb"] = benchsupport::PeakKiB() / 1024;
    std::string wrong;
    int wrongFiles = 0;
    for (const auto& piece : expected) {
        if (const auto fault = CheckPiece(out / piece.name, piece.width, piece.height, piece.portrait);
            !fault.empty()) {
            wrong += (wrong.empty() ? "" : "; ") + fault;
            ++wrongFiles;
        }
    }
    for (const auto& message : dialogs->messages)
        wrong += (wrong.empty() ? "" : "; ") + message;
    // The label replaces the comparison's own, which names a tool that did not run.
    if (!state.counters.count("to_vips"))
        wrong += (wrong.empty() ? "" : "; ") + std::string("vips failed or is not installed");
    if (!wrong.empty())
        state.SetLabel(wrong);
    state.counters["files"] = files;
    state.counters["wrong_files"] = wrongFiles;
    state.counters["canvases_per_s"] = benchmark::Counter(
        kPieceCount * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    platform::SetDialogs(nullptr);
}
BENCHMARK(BM_WallPrintExport)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(2);

} // namespace
