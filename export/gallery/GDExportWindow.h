#pragma once
// The progress window of a wall-gallery export: the export window around a GDExportTimer, counting
// walls (whole walls) or pieces, and previewing the wall of the item that comes next, drawn as the
// gallery shows it. Starting, counting, cancelling on Escape or on closing, and telling the files
// that failed are the export window's. Main thread only.
#include "export/pages/ExportWindow.h"

#include <memory>
#include <vector>

namespace GD::Data {
class WallData;
}
class GDExportTimer;
class IExporter;
class ProjectManager;

class GDExportWindow : public ExportWindow::ExportWindow {
public:
    // The smallest width a wall's preview is drawn at before it is fitted into the preview area.
    inline static constexpr int kPreviewRenderWidth = 300;

    // The walls of the project of `projects`, which outlives the window: the writer, the folder,
    // the walls in export order (may be empty: the run then ends at its first tick), one picture
    // per wall or per piece, the longer side of a whole wall in pixels, and proofing. The start
    // timer is armed.
    GDExportWindow(ProjectManager& projects, ExportRun::Write& write, std::shared_ptr<IExporter> exporter,
                   platform::FolderItem folder, std::vector<std::shared_ptr<GD::Data::WallData>> walls,
                   bool entireWalls, int wallSize, bool forProofer);

    GDExportTimer& GalleryTimer();

    // Shows the wall of the item (from 0); nothing past the last item or for a wall without a
    // size, which keeps the preview shown.
    void UpdateProgImg(int item) override;
};
