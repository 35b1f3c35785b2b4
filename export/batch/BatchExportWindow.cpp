#include "export/batch/BatchExportWindow.h"

#include "brander/canvas/BranderCanvas.h"
#include "imaging/helpers/LargePictureObject.h"
#include "persistence/databases/FileTypes.h"

namespace {

std::unique_ptr<ExportTimer> BatchTimer(ProjectManager& session, platform::FolderItem folder,
                                        std::vector<std::shared_ptr<CanvasContent>> pages,
                                        std::vector<std::shared_ptr<BatchExportSize>> sizes,
                                        const std::optional<platform::FolderItem>& extraFolder,
                                        BatchExportTimer::ImageImporter importer) {
    auto timer = std::make_unique<BatchExportTimer>(session, std::move(pages),
                                                    extraFolder ? BatchExportWindow::JpegFilesIn(*extraFolder)
                                                                : std::vector<platform::FolderItem>(),
                                                    std::move(importer));
    timer->SetExportFolder(std::move(folder));
    timer->SetExportSizes(std::move(sizes));
    return timer;
}

} // namespace

BatchExportWindow::BatchExportWindow(ProjectManager& session, ExportRun::Write& write,
                                     platform::FolderItem folder,
                                     std::vector<std::shared_ptr<CanvasContent>> pages,
                                     std::vector<std::shared_ptr<BatchExportSize>> sizes,
                                     const std::optional<platform::FolderItem>& extraFolder,
                                     BatchExportTimer::ImageImporter importer)
    : ExportWindow(session, write,
                   BatchTimer(session, std::move(folder), pages, sizes, extraFolder, std::move(importer))),
      mSizeCount(static_cast<int>(sizes.size())) {
    SetContent(std::move(pages));
    Begin(TimerWorker().WorkItemCount());
}

std::vector<platform::FolderItem> BatchExportWindow::JpegFilesIn(const platform::FolderItem& folder) {
    std::vector<platform::FolderItem> files;
    const auto* jpeg = FileTypes::Jpeg();
    const FileType fallback{"JPEG", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "????"};
    const FileType& type = jpeg ? *jpeg : fallback;
    const int count = folder.Count();
    for (int index = 1; index <= count; ++index) {
        const auto item = folder.Item(index);
        if (item && !item->IsFolder() && type.Matches(item->Name()))
            files.push_back(*item);
    }
    return files;
}

void BatchExportWindow::UpdateProgImg(int index) {
    const int pageItems = static_cast<int>(Content().size()) * mSizeCount;
    if (mSizeCount < 1 || ProgressValue() > pageItems - 1 || index < 0 || index >= pageItems)
        return;
    // The brander's canvas, whose look tool draws each page's look into the preview.
    auto canvas = std::make_shared<BranderCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(Content()[static_cast<std::size_t>(index / mSizeCount)]);
    canvas->SetExportMode(true);
    ShowPreview(PreviewOf(canvas->RenderToImage(300, -1)), false);
}
