#pragma once
// The progress window of an album's picture export: the export window around the album's page
// writer (AlbumExportTimer), previewing each page as the album's canvas draws it. Main thread
// only.
#include "export/album/AlbumExportTimer.h"
#include "export/pages/ExportWindow.h"

#include <memory>
#include <vector>

class IExporter;

class AlbumExportWindow : public ExportWindow::ExportWindow {
public:
    // An export of album pages of `projects`, which outlives the window: the writer, the folder,
    // the pages in export order (at least one) and the timer's HasCover, HasSingle and
    // ExportFileNames. The start timer is armed; the export begins when it fires.
    AlbumExportWindow(ProjectManager& projects, ExportRun::Write& write, std::shared_ptr<IExporter> exporter,
                      platform::FolderItem folder, std::vector<std::shared_ptr<CanvasContent>> pages,
                      bool hasCover, bool hasSingle, bool exportFileNames);

    // Set by the creator before control goes back to the event loop.
    bool SplitSpreads() const { return AlbumTimer().SplitSpreads(); }
    void SetSplitSpreads(bool on) { AlbumTimer().SetSplitSpreads(on); }
    bool ProoferAdjustments() const { return AlbumTimer().ProoferAdjustments(); }
    void SetProoferAdjustments(bool on) { AlbumTimer().SetProoferAdjustments(on); }

    AlbumExportTimer& AlbumTimer() { return static_cast<AlbumExportTimer&>(TimerWorker()); }
    const AlbumExportTimer& AlbumTimer() const { return static_cast<const AlbumExportTimer&>(TimerWorker()); }
};
