#pragma once
// The progress window of the brander's batch export: the progress window with a batch timer over
// the brander's pages and the JPEG files of an outside folder, counting every page in every size.
// The window's own preview shows the brander's pages; outside images show through the previews
// the timer reports. Main thread only.
#include "export/batch/BatchExportTimer.h"
#include "export/pages/ExportWindow.h"

#include <optional>

class BatchExportSize;

class BatchExportWindow : public ExportWindow::ExportWindow {
public:
    // The export of the brander of `session`, which outlives the window: the export folder, the
    // brander's pages, the export sizes and the outside folder whose JPEG files are branded too
    // (none: the pages only), read by `importer`. The start timer is armed; the export begins
    // when it fires.
    BatchExportWindow(ProjectManager& session, ExportRun::Write& write, platform::FolderItem folder,
                      std::vector<std::shared_ptr<CanvasContent>> pages,
                      std::vector<std::shared_ptr<BatchExportSize>> sizes,
                      const std::optional<platform::FolderItem>& extraFolder,
                      BatchExportTimer::ImageImporter importer = {});

    int SizeCount() const { return mSizeCount; }

    // The JPEG files directly in the folder, in its listing order.
    static std::vector<platform::FolderItem> JpegFilesIn(const platform::FolderItem& folder);

    void UpdateProgImg(int index) override;

private:
    int mSizeCount = 0;
};
