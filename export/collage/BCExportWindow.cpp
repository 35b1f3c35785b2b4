#include "export/collage/BCExportWindow.h"

#include "collage/canvas/CollageCanvas.h"
#include "export/collage/BCExportTimer.h"
#include "imaging/helpers/LargePictureObject.h"

namespace {

std::unique_ptr<ExportTimer> CollageTimer(ProjectManager& projects, std::shared_ptr<IExporter> exporter,
                                          platform::FolderItem folder,
                                          std::vector<std::shared_ptr<CanvasContent>> pages, int width) {
    auto timer = std::make_unique<BCExportTimer>(projects, std::move(pages), width);
    timer->SetExportFolder(std::move(folder));
    timer->SetExporter(std::move(exporter));
    return timer;
}

} // namespace

BCExportWindow::BCExportWindow(ProjectManager& projects, ExportRun::Write& write,
                               std::shared_ptr<IExporter> exporter, platform::FolderItem folder,
                               std::vector<std::shared_ptr<CanvasContent>> pages, int width)
    : ExportWindow(projects, write,
                   CollageTimer(projects, std::move(exporter), std::move(folder), pages, width)) {
    SetContent(std::move(pages));
    Begin(static_cast<int>(Content().size()));
}

void BCExportWindow::UpdateProgImg(int index) {
    if (ProgressValue() > static_cast<int>(Content().size()) - 1 || index < 0 ||
        index >= static_cast<int>(Content().size()))
        return;
    auto canvas = std::make_shared<CollageCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(Content()[static_cast<std::size_t>(index)]);
    canvas->SetExportMode(true);
    ShowPreview(PreviewOf(canvas->RenderToImage(kPreviewWidth, -1)), true);
}
