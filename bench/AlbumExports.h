#pragma once
// An album's spreads exported as the program exports them, for the export benchmarks: the
// project set up once with the application's own loading of photographs from their files (each
// read at the size of the frame it fills), the spreads written by the album export timer one per
// tick, and a spread's rendered pixels as the PPM that cjpeg reads, to time the encoder on the
// same pixels. Header only.
#include "PrintAlbum.h"
#include "ScratchHome.h"
#include "ToolComparison.h"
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

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

// The project the album benchmarks export from, set up once: the album model registered, no
// print sizes looked up, a fixed seed for the automatic design, and photographs loaded from
// their files at full resolution as the application loads them.
inline void SetUpAlbumProject() {
    static const bool done = [] {
        platform::EnsureGuiApplication();
        MakeStorageEngine(Connections());
        ProjectManager::Reset();
        RegisterAlbumModel(ProjectManager::Instance());
        ProjectManager::Instance().SetPrintSizeLookup([](const Guid&) { return nullptr; });
        Random::SetShared(std::make_shared<Random>(20261217));
        ImageGroupManager::ResetInstance();
        ImageGroupManager::Instance().Initialized = true;
        Extensions::SetManagedKeywordLookup([](Extensions::ManagedKeyword) { return std::optional<Guid>(); });
        Image::Services services;
        services.LoadFullPicture = [](const std::string& path, const std::string& profile, int width,
                                      int height) {
            return ImageHelper::LoadFullPicture(platform::FolderItem(path), profile, width, height);
        };
        services.LoadDecodedPicture = [](const std::string& path, const std::string& profile, int width,
                                         int height) {
            return ImageHelper::LoadDecodedPicture(platform::FolderItem(path), profile, width, height);
        };
        Image::SetServices(std::move(services));
        return true;
    }();
    (void)done;
}

// The writer of every album export benchmark: JPEG at quality 90 with the sRGB profile.
inline std::shared_ptr<JpgExporter> AlbumWriter() {
    auto writer = std::make_shared<JpgExporter>();
    writer->ColorProfile = SRGBProfile();
    writer->Quality = 90;
    return writer;
}

// Every page exported into the folder by the timer, one per tick, as the progress window drives
// it; whether every file was written.
inline bool ExportPages(const std::vector<std::shared_ptr<CanvasContent>>& pages,
                        const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    AlbumExportTimer timer(ProjectManager::Instance());
    // The folder stays closed: no file browser opens on every run.
    timer.SetFolderOpener([](const platform::FolderItem&) {});
    timer.SetExporter(AlbumWriter());
    timer.SetExportFolder(platform::FolderItem(folder));
    timer.SetExportPages(pages);
    while (!timer.IsFinished())
        timer.Event_Action();
    return timer.IsComplete();
}

// The sRGB profile as a file for cjpeg's "-icc", written once into the work folder.
inline std::filesystem::path ProfileFile() {
    const auto profile = WorkFolder() / "sRGB.icc";
    if (!std::filesystem::exists(profile))
        std::ofstream(profile, std::ios::binary) << SRGBProfile();
    return profile;
}

// The page rendered at full resolution, as the export renders it before writing it.
inline std::shared_ptr<ImageHelper::LargePictureObject>
RenderPage(const std::shared_ptr<CanvasContent>& page) {
    auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(page);
    return canvas->GetFullResolutionExport();
}

// The page rendered as the export renders it, written to `ppm` as cjpeg reads it; false when the
// page did not render.
inline bool WritePagePixels(const std::shared_ptr<CanvasContent>& page, const std::filesystem::path& ppm) {
    const auto spread = RenderPage(page);
    if (!spread)
        return false;
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << spread->Width() << ' ' << spread->Height() << "\n255\n";
    std::vector<std::uint8_t> row(static_cast<std::size_t>(spread->Width()) * 3);
    for (int y = 0; y < spread->Height(); ++y)
        out.write(reinterpret_cast<const char*>(spread->MBSPicture()->RowRGB(y, row.data())),
                  static_cast<std::streamsize>(row.size()));
    return static_cast<bool>(out);
}

// cjpeg's command encoding the PPM at quality 90 with the sRGB profile, as the writer does.
inline std::vector<std::string> CjpegCommand(const std::filesystem::path& ppm) {
    return {"cjpeg",
            "-quality",
            "90",
            "-icc",
            ProfileFile().string(),
            "-outfile",
            (WorkFolder() / "cjpeg.jpg").string(),
            ppm.string()};
}

} // namespace benchsupport
