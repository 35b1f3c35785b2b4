#include "export/gallery/GDExportManager.h"

#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "export/gallery/GDExportTimer.h"
#include "export/gallery/GDExportWindow.h"
#include "export/run/ReplacedFiles.h"
#include "gallery/data/WallData.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"

namespace GD::Export {

GDExportManager::GDExportManager(ProjectManager& projects, SettingsManager& settings)
    : mProjects(projects), mSettings(settings),
      mRunWindow([](GDExportWindow& window) { window.ShowModal(); }) {}

GDExportManager::GDExportManager(ProjectManager& projects, std::vector<std::shared_ptr<Data::WallData>> walls,
                                 SettingsManager& settings)
    : GDExportManager(projects, settings) {
    GDWallData = std::move(walls);
}

void GDExportManager::ExportForPrint() {
    ExportWith(100, false, 0, false);
}

void GDExportManager::ExportForProofer() {
    ExportWith(90, true, 0, true);
}

void GDExportManager::ExportForWeb() {
    ExportWith(90, true, kWebSize, false);
}

void GDExportManager::ExportWith(int quality, bool rooms, int size, bool proofing) {
    Quality = quality;
    ExportRooms = rooms;
    ExportSize = size;
    ProofingOutput = proofing;
    Export();
}

void GDExportManager::Export() {
    if (GDWallData.empty()) {
        AppLog::Error(this, kNoWalls);
        return;
    }
    if (!ExportFolderItem || !ExportFolderItem->Exists())
        PromptForExportFolder();
    if (!ExportFolderItem || !ExportFolderItem->Exists())
        return; // the user cancelled
    // What the run will write, worked out before anything is.
    GDExportTimer plan(mProjects);
    plan.SetExportWalls(GDWallData);
    plan.SetGalleryWalls(GalleryWalls);
    plan.SetExportEntireWalls(ExportRooms);
    plan.SetExportForProofer(ProofingOutput);
    plan.SetExportWallSize(ExportSize);
    if (!plan.ConfirmPhotos())
        return;
    // An order's encoded pieces go under names of their own, which never meet earlier files.
    if (!EncryptOutput) {
        ExportFolderItem = ReplacedFiles::Confirm(
            ExportFolderItem,
            [this] {
                PromptForExportFolder();
                return ExportFolderItem;
            },
            [&plan](const platform::FolderItem& folder) { return plan.Files(folder); });
        if (!ExportFolderItem)
            return;
    }
    if (ColorProfile.empty())
        ColorProfile = SRGBProfile();
    auto writer = std::make_shared<JpgExporter>();
    writer->Encrypt = EncryptOutput;
    writer->Quality = Quality;
    writer->ColorProfile = ColorProfile;
    // Gallery files carry no EXIF or XMP data.
    writer->ExifData.clear();
    writer->XMPData.clear();
    GDExportWindow window(mProjects, writer, *ExportFolderItem, GDWallData, ExportRooms, ExportSize,
                          ProofingOutput);
    window.GalleryTimer().SetGalleryWalls(GalleryWalls);
    mRunWindow(window);
}

void GDExportManager::PromptForExportFolder() {
    const std::string remembered = mSettings.GetPreference(kExportFolderPreference).ToText();
    if (!remembered.empty() && Extensions::PathExists(remembered))
        ExportFolderItem = platform::FolderItem(remembered);
    std::string start;
    if (ExportFolderItem)
        start = ExportFolderItem->NativePathText();
    else if (const auto desktop = platform::SpecialFolders::Desktop())
        start = desktop->NativePathText();
    const auto chosen =
        platform::Dialogs().ChooseFolder(kSelectExportFolder, kSelect, kSelectFolderForExportedImages, start);
    if (!chosen) {
        ExportFolderItem.reset();
        return;
    }
    ExportFolderItem = platform::FolderItem(*chosen);
    mSettings.SetPreference(kExportFolderPreference, Variant(ExportFolderItem->NativePathText()));
}

} // namespace GD::Export
