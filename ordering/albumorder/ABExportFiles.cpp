#include "ordering/albumorder/ABExportFiles.h"

#include "album/model/Album.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/PrintSize.h"

ABExportFiles::ABExportFiles() {
    SetName(kCreatePrintFiles);
    ValidateHandlers().Add([this](WizardStepBase&) { return mPage.Complete(); });
}

void ABExportFiles::Cancel() {
    ExportStep::Cancel();
    mPage.Cancel();
}

OrderedFiles::Layout ABExportFiles::FilesLayout(int, int height) const {
    const int plateHeight = height - 5;
    return {kBackPlateColor, plateHeight - 60, plateHeight - 50, plateHeight - 25, kProgressColor};
}

RunningWork& ABExportFiles::Work() const {
    if (!Services().Projects)
        throw FException("The print files have no project");
    return Services().Projects->Work();
}

std::shared_ptr<ExportTimer> ABExportFiles::MakeTimer() {
    const auto& services = Services();
    const auto& album = services.Album;
    auto exporter = std::make_shared<JpgExporter>();
    exporter->Quality = services.DirectExportQuality ? services.DirectExportQuality() : 100;
    exporter->Encrypt = true;
    exporter->ColorProfile = SRGBProfile();
    if (!services.Projects)
        throw FException("The print files have no project to render");
    auto timer = std::make_shared<AlbumExportTimer>(*services.Projects);
    timer->SetExportFolder(exportFolder());
    timer->SetExporter(std::move(exporter));
    if (album) {
        const auto size = album->PrintSize();
        timer->SetSplitSpreads(size && size->ExportAsSplits());
        auto pages = album->GetPages();
        bool hasCover = false;
        bool hasSingle = false;
        for (const auto& page : pages) {
            hasCover = hasCover || page->PageType() == AlbumPage::kTypeCover;
            hasSingle = hasSingle || page->PageType() == AlbumPage::kTypeSingle;
        }
        timer->SetHasCover(hasCover);
        timer->SetHasSingle(hasSingle);
        timer->SetExportPages(std::move(pages));
    }
    mAlbumTimer = timer;
    return timer;
}

std::vector<std::shared_ptr<CanvasContent>> ABExportFiles::PreviewPages(const ExportTimer& timer) const {
    return timer.ExportPages();
}

std::string ABExportFiles::Refusal(const ExportTimer& timer) const {
    return timer.WorkItemCount() == 0 ? kNoPages : std::string();
}

ExportRun::Plan ABExportFiles::PlanFiles(const ExportTimer&) const {
    const auto& timer = *mAlbumTimer;
    ExportRun::Plan plan;
    for (const auto& page : timer.ExportPages()) {
        if (timer.SplitSpreads() && page->PageType() == AlbumPage::kTypeSpread) {
            const auto [left, right] = timer.Names().SplitFileNames(*page);
            plan.push_back({left + " and " + right, {}});
        } else {
            plan.push_back({timer.PageFileName(*page), {}});
        }
    }
    return plan;
}

std::string ABExportFiles::FailedFileName(const ExportProgressData& data, const ExportTimer&,
                                          int counted) const {
    const auto& timer = *mAlbumTimer;
    // Numbering the pages after a missing one anew would print a wrong book: the order stops.
    if (data.FileName)
        return *data.FileName;
    const auto& pages = timer.ExportPages();
    if (counted < 1 || counted > static_cast<int>(pages.size()))
        return {};
    return timer.PageFileName(*pages[static_cast<std::size_t>(counted - 1)]);
}

std::string ABExportFiles::Failure(const std::string& name, const std::string& reason) const {
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kPageFailed, "{0}", name), "{1}", reason);
}

void ABExportFiles::Take(const ExportProgressData& data) {
    if (!data.FileName)
        return;
    GetFileNames().push_back(*data.FileName);
    for (const auto& written : data.FileData) {
        RoFile record;
        record.FileName = written.FileName;
        record.FileData = written.FileData;
        record.PageNumber = written.PageNumber;
        record.Width = written.Width;
        record.Height = written.Height;
        GetFilesData().push_back(std::move(record));
    }
}
