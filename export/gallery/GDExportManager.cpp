#include "export/gallery/GDExportManager.h"

#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/album/ABExporterPanel.h"
#include "export/gallery/GDExportTimer.h"
#include "export/gallery/GDExportWindow.h"
#include "export/run/ExportRun.h"
#include "gallery/data/WallData.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/project/ProjectManager.h"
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

// The walls as the export run sees them: what the run will write, the question's words, and the
// write behind the export window once every question is answered.
class GDExportManager::WallRun : public ExportRun::Module {
public:
    WallRun(GDExportManager& manager, std::shared_ptr<JpgExporter> writer)
        : mManager(manager), mWriter(std::move(writer)), mPlan(manager.mProjects) {
        mPlan.SetExporter(mWriter);
        mPlan.SetExportWalls(manager.GDWallData);
        mPlan.SetGalleryWalls(manager.GalleryWalls);
        mPlan.SetExportEntireWalls(manager.ExportRooms);
        mPlan.SetExportForProofer(manager.ProofingOutput);
        mPlan.SetExportWallSize(manager.ExportSize);
    }

    ExportRun::Plan PlanFiles() override { return mPlan.PlanFiles(); }
    std::optional<platform::FolderItem> ChooseAnotherFolder() override {
        mManager.PromptForExportFolder();
        return mManager.ExportFolderItem;
    }
    std::string EnlargedHeading() const override { return mPlan.EnlargedHeading(); }
    std::string EnlargedHint() const override { return mPlan.EnlargedHint(); }
    // The notice names the colour profile the files carry.
    std::string CompleteMessage() const override {
        return ABExporterPanel::DisclaimerText(mWriter->ColorProfile);
    }

    ExportRun::WriteReport WriteFiles(const platform::FolderItem& folder,
                                      const ExportRun::Plan& plan) override {
        auto& manager = mManager;
        manager.ExportFolderItem = folder;
        const auto write = Writing();
        if (!write)
            throw FException("The wall export is not in the record of running work");
        GDExportWindow window(manager.mProjects, *write, mWriter, folder, manager.GDWallData,
                              manager.ExportRooms, manager.ExportSize, manager.ProofingOutput);
        auto& timer = window.GalleryTimer();
        timer.SetGalleryWalls(manager.GalleryWalls);
        timer.SetFilesPlan(plan);
        // The run tells the end, failed files and all.
        window.SetEndsQuietly(true);
        manager.mRunWindow(window);
        return timer.FilesReport();
    }

private:
    GDExportManager& mManager;
    std::shared_ptr<JpgExporter> mWriter;
    GDExportTimer mPlan;
};

void GDExportManager::Export() {
    if (GDWallData.empty()) {
        AppLog::Error(this, kNoWalls);
        return;
    }
    if (!ExportFolderItem || !ExportFolderItem->Exists())
        PromptForExportFolder();
    if (!ExportFolderItem || !ExportFolderItem->Exists())
        return; // the user cancelled
    if (ColorProfile.empty())
        ColorProfile = SRGBProfile();
    auto writer = std::make_shared<JpgExporter>();
    writer->Encrypt = EncryptOutput;
    writer->Quality = Quality;
    writer->ColorProfile = ColorProfile;
    // Gallery files carry no EXIF or XMP data.
    writer->ExifData.clear();
    writer->XMPData.clear();
    WallRun run(*this, std::move(writer));
    ExportRun::Run(run, ExportFolderItem, mProjects.Work());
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
