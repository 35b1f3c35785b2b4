#pragma once
// The progress window of a blog-collage export: the progress window with a collage timer, and a
// preview drawn by the collage's own canvas. Main thread only.
#include "export/pages/ExportWindow.h"

class IExporter;

class BCExportWindow : public ExportWindow::ExportWindow {
public:
    // The export of the current collage of `projects`, which outlives the window: the writer, the
    // folder, the collage's pages and the width of every file in pixels. The start timer is
    // armed; the export begins when it fires.
    BCExportWindow(ProjectManager& projects, ExportRun::Write& write, std::shared_ptr<IExporter> exporter,
                   platform::FolderItem folder, std::vector<std::shared_ptr<CanvasContent>> pages, int width);

    void UpdateProgImg(int index) override;
};
