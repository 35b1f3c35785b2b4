#include "export/gallery/GDExportWindow.h"

#include "core/extensions/TextPictures.h"
#include "export/gallery/GDExportTimer.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/WallView.h"
#include "imaging/helpers/PictureScaling.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>

GDExportWindow::GDExportWindow(ProjectManager& projects, ExportRun::Write& write,
                               std::shared_ptr<IExporter> exporter, platform::FolderItem folder,
                               std::vector<std::shared_ptr<GD::Data::WallData>> walls, bool entireWalls,
                               int wallSize, bool forProofer)
    : ExportWindow(projects, write, std::make_unique<GDExportTimer>(projects)) {
    auto& timer = GalleryTimer();
    timer.SetExporter(std::move(exporter));
    timer.SetExportFolder(std::move(folder));
    timer.SetExportWalls(std::move(walls));
    timer.SetExportForProofer(forProofer);
    timer.SetExportEntireWalls(entireWalls);
    timer.SetExportWallSize(wallSize);
    Begin(timer.WorkItemCount());
}

GDExportTimer& GDExportWindow::GalleryTimer() {
    return static_cast<GDExportTimer&>(TimerWorker());
}

void GDExportWindow::UpdateProgImg(int item) {
    auto& timer = GalleryTimer();
    const int wallIndex = timer.WallOfItem(item);
    if (wallIndex < 0)
        return;
    const auto& wall = timer.ExportWalls()[static_cast<std::size_t>(wallIndex)];
    if (!wall || !(wall->Width() > 0) || !(wall->Height() > 0))
        return;
    const double width =
        std::max<double>(kPreviewRenderWidth, kPreviewRenderWidth * wall->Width() / wall->Height());
    const double height = width * wall->Height() / wall->Width();
    if (!std::isfinite(width) || !std::isfinite(height) || height < 1)
        return;
    const auto shownView = std::make_shared<GD::UI::WallView>();
    auto& view = *shownView;
    view.SetWall(wall);
    view.SetWidth(static_cast<int>(width));
    view.SetHeight(static_cast<int>(height));
    const auto rendering = platform::Picture::Create(view.Width(), view.Height());
    view.Draw(*Extensions::ToGraphicsContext(rendering->Graphics()), false);
    ShowPreview(ImageHelper::MakeThumbnailAtSize(rendering, kPreviewWidth, kPreviewHeight, false), true);
}
