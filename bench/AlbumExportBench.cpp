// Exporting a whole album for print: 20 spreads of 24 x 12 inches at 300 dots per inch (7200 x
// 3600 pixels each), designed automatically from 60 photographs of 3000 x 2000 pixels that are
// read from their files at full resolution, one spread per tick of the export timer, written as
// JPEG at quality 90 with the sRGB profile. Goal: at most twice the time cjpeg takes to encode the
// same 20 spreads from their pixels ("to_cjpeg" at most "goal_to_cjpeg"; "cjpeg_ms" is cjpeg's
// time for all 20). The encoder runs after each export in one iteration and before it in the next.
#include "ScratchHome.h"
#include "ToolComparison.h"
#include "album/autodesign/AutoDesignRun.h"
#include "album/model/Album.h"
#include "album/model/AlbumModelRegistration.h"
#include "app/StorageWiring.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/math/Random.h"
#include "export/album/AlbumExportTimer.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/PrintSize.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "tests/support/media/JpegFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace {

using benchsupport::WorkFolder;

constexpr int kSpreads = 20;
constexpr int kPhotos = 60;
constexpr std::int64_t kFirstShot = 1767261600; // 1 January 2026, 10:00

// The album, designed once for every run of the benchmark.
const std::vector<std::shared_ptr<CanvasContent>>& DesignedSpreads() {
    static const auto spreads = [] {
        platform::EnsureGuiApplication();
        MakeStorageEngine(benchsupport::Connections());
        ProjectManager::Reset();
        RegisterAlbumModel(ProjectManager::Instance());
        ProjectManager::Instance().SetPrintSizeLookup([](const Guid&) { return nullptr; });
        Random::SetShared(std::make_shared<Random>(20261217));
        ImageGroupManager::ResetInstance();
        ImageGroupManager::Instance().Initialized = true;
        Extensions::SetManagedKeywordLookup([](Extensions::ManagedKeyword) { return std::optional<Guid>(); });
        Image::Services services;
        // The application's own loading of a photograph at full resolution.
        services.LoadFullPicture = [](const std::string& path, const std::string& profile, int width,
                                      int height) {
            return ImageHelper::LoadFullPicture(platform::FolderItem(path), profile, width, height);
        };
        services.LoadDecodedPicture = [](const std::string& path, const std::string& profile, int width,
                                         int height) {
            return ImageHelper::LoadDecodedPicture(platform::FolderItem(path), profile, width, height);
        };
        Image::SetServices(std::move(services));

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
                platform::Picture::Create(300, 200, 32), name, (photos / name).string(),
                Date::FromUnixSeconds(kFirstShot + (i / 15) * 86400 + i * 131));
            image->SetOriginalSize(photo.width, photo.height);
            image->SetRating(i % 6);
            ProjectManager::Instance().ImageRecords().AddImage(image);
        }
        auto size = std::make_shared<PrintSize>();
        size->SetDpi(300);
        size->SetWidth(24);
        size->SetHeight(12);
        static auto album = std::make_shared<Album>();
        album->SetPrintSize(size);
        ProjectManager::Instance().SetCurrentAlbum(album);
        AutoDesignRun::Design(
            ProjectManager::Instance(), *album,
            {2 * kSpreads, kPhotos, AutoDesignRun::Style::Album, AutoDesignRun::AspectRatios::Mixed, nullptr},
            [] { return true; });
        return album->GetPages();
    }();
    return spreads;
}

std::shared_ptr<JpgExporter> Writer() {
    auto writer = std::make_shared<JpgExporter>();
    writer->ColorProfile = SRGBProfile();
    writer->Quality = 90;
    return writer;
}

// Every spread exported by the timer, one per tick, as the progress window drives it.
bool ExportAlbum(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    AlbumExportTimer timer(ProjectManager::Instance());
    // The folder stays closed: no file browser opens on every run.
    timer.SetFolderOpener([](const platform::FolderItem&) {});
    timer.SetExporter(Writer());
    timer.SetExportFolder(platform::FolderItem(folder));
    timer.SetExportPages(DesignedSpreads());
    while (!timer.IsFinished())
        timer.Event_Action();
    return timer.IsComplete();
}

// cjpeg's time to encode the same spreads, from their rendered pixels, in seconds.
double CjpegSeconds() {
    const auto ppm = WorkFolder() / "spread.ppm";
    const auto profile = WorkFolder() / "sRGB.icc";
    std::ofstream(profile, std::ios::binary) << SRGBProfile();
    double seconds = 0;
    for (const auto& page : DesignedSpreads()) {
        auto canvas = std::make_shared<OrvixCanvas>();
        canvas->SetPage(page);
        const auto spread = canvas->GetFullResolutionExport();
        if (!spread)
            return 0;
        {
            std::ofstream out(ppm, std::ios::binary);
            out << "P6\n" << spread->Width() << ' ' << spread->Height() << "\n255\n";
            std::vector<std::uint8_t> row(static_cast<std::size_t>(spread->Width()) * 3);
            for (int y = 0; y < spread->Height(); ++y)
                out.write(reinterpret_cast<const char*>(spread->MBSPicture()->RowRGB(y, row.data())),
                          static_cast<std::streamsize>(row.size()));
        }
        const auto start = std::chrono::steady_clock::now();
        if (!testsupport::RunProgram({"cjpeg", "-quality", "90", "-icc", profile.string(), "-outfile",
                                      (WorkFolder() / "cjpeg.jpg").string(), ppm.string()}))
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
        if (!ExportAlbum(WorkFolder() / "album")) {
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
