#include "export/album/AlbumExportWindow.h"

#include "imaging/helpers/IExporter.h"

namespace {

std::unique_ptr<ExportTimer> MakeAlbumTimer(ProjectManager& projects, std::shared_ptr<IExporter> exporter,
                                            platform::FolderItem folder,
                                            std::vector<std::shared_ptr<CanvasContent>> pages, bool hasCover,
                                            bool hasSingle, bool exportFileNames) {
    auto timer = std::make_unique<AlbumExportTimer>(projects);
    timer->SetExporter(std::move(exporter));
    timer->SetExportFolder(std::move(folder));
    timer->SetExportPages(std::move(pages));
    timer->SetHasCover(hasCover);
    timer->SetHasSingle(hasSingle);
    timer->SetExportFileNames(exportFileNames);
    return timer;
}

} // namespace

AlbumExportWindow::AlbumExportWindow(ProjectManager& projects, ExportRun::Write& write,
                                     std::shared_ptr<IExporter> exporter, platform::FolderItem folder,
                                     std::vector<std::shared_ptr<CanvasContent>> pages, bool hasCover,
                                     bool hasSingle, bool exportFileNames)
    : ExportWindow(projects, write,
                   MakeAlbumTimer(projects, std::move(exporter), std::move(folder), std::move(pages),
                                  hasCover, hasSingle, exportFileNames)) {
    SetContent(TimerWorker().ExportPages());
    Begin(static_cast<int>(Content().size()));
}
