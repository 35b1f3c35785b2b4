#include "ordering/galleryorder/GDExportFiles.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/gallery/GDExportTimer.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/page/CanvasContent.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "ordering/galleryorder/WallPicture.h"
#include "platform/Picture.h"

namespace {

// Proofer and web exports write each wall whole; print files and orders are the pieces.
bool WholeWalls(GlobalDefs::EnumExportType kind) {
    return kind == GlobalDefs::EnumExportType::Proofer || kind == GlobalDefs::EnumExportType::Web;
}

} // namespace

GDExportFiles::GDExportFiles(std::shared_ptr<GD::Data::GalleryData> gallery,
                             std::shared_ptr<GalleryOrder> order,
                             std::shared_ptr<const GalleryOrderServices> services)
    : GDExportStep(std::move(gallery), std::move(order), std::move(services)) {
    SetName(kCreateImageFiles);
    ValidateHandlers().Add([this](WizardStepBase&) { return mPage.Complete(); });
}

GDExportFiles::~GDExportFiles() = default;

void GDExportFiles::Cancel() {
    // The renderer first, so no file is written while the order folder goes.
    mPage.Cancel();
    GDExportStep::Cancel();
}

std::shared_ptr<JpgExporter> GDExportFiles::GetExporter(GlobalDefs::EnumExportType kind) const {
    auto exporter = std::make_shared<JpgExporter>();
    exporter->ColorProfile = SRGBProfile();
    switch (kind) {
    case GlobalDefs::EnumExportType::Proofer:
    case GlobalDefs::EnumExportType::Web:
        exporter->Quality = 90;
        break;
    case GlobalDefs::EnumExportType::DirectOrder:
        exporter->Encrypt = true;
        exporter->Quality = Services().DirectExportQuality ? Services().DirectExportQuality() : 100;
        break;
    default:
        break;
    }
    return exporter;
}

std::shared_ptr<GDExportTimer> GDExportFiles::PlannedTimer(ProjectManager& projects,
                                                           const GalleryOrder& order,
                                                           GlobalDefs::EnumExportType kind) {
    auto timer = std::make_shared<GDExportTimer>(projects);
    timer->SetExportWalls(order.SelectedWalls());
    timer->SetGalleryWalls(order.Walls());
    timer->SetExportEntireWalls(WholeWalls(kind));
    timer->SetExportForProofer(kind == GlobalDefs::EnumExportType::Proofer);
    if (kind == GlobalDefs::EnumExportType::Web)
        timer->SetExportWallSize(1400);
    return timer;
}

std::shared_ptr<GDExportTimer> GDExportFiles::GetExporterTimer(GlobalDefs::EnumExportType kind) const {
    auto timer = PlannedTimer(*Services().Projects, *Order(), kind);
    timer->SetFolderOpener(Services().OpenFolder);
    timer->SetExportFolder(ExportFolder());
    return timer;
}

std::vector<platform::FolderItem> GDExportFiles::FilesIn(ProjectManager& projects,
                                                         const platform::FolderItem& folder,
                                                         const GalleryOrder& order) {
    const auto kind = order.ExportType();
    if (kind == GlobalDefs::EnumExportType::DirectOrder)
        return {};
    return PlannedTimer(projects, order, kind)->Files(folder);
}

OrderedFiles::Layout GDExportFiles::FilesLayout(int, int) const {
    return {std::nullopt, kPreviewHeight, 505, 530, std::nullopt};
}

std::shared_ptr<ExportTimer> GDExportFiles::MakeTimer() {
    const auto kind = Order()->ExportType();
    mGDExportTimer = GetExporterTimer(kind);
    mGDExportTimer->SetExporter(GetExporter(kind));
    return mGDExportTimer;
}

std::vector<std::shared_ptr<CanvasContent>> GDExportFiles::PreviewPages(const ExportTimer&) const {
    return Order()->GetExportPages();
}

std::string GDExportFiles::Refusal(const ExportTimer& timer) const {
    if (!timer.ExportFolder() || !timer.ExportFolder()->Exists())
        return kNoExportFolder;
    if (timer.WorkItemCount() == 0)
        return kNothingToExport;
    return {};
}

std::string GDExportFiles::FailedFileName(const ExportProgressData& data, const ExportTimer&, int) const {
    return data.FileName.value_or(std::string());
}

std::string GDExportFiles::Failure(const std::string& name, const std::string& reason) const {
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kItemFailed, "{0}", name), "{1}", reason);
}

void GDExportFiles::Take(const ExportProgressData& data) {
    if (!Order()->IsDirectOrder())
        return;
    for (const auto& written : data.FileData) {
        auto& files = Order()->Files();
        const auto found = files.find(written.FileData);
        if (found == files.end()) {
            AppLog::Error(this, kNotCaptured);
            continue;
        }
        found->second.FileData = written.FileData;
        found->second.Width = written.Width;
        found->second.Height = written.Height;
        found->second.FileName = written.FileName;
    }
}

std::optional<std::shared_ptr<platform::Picture>> GDExportFiles::WholePreview(int index, int width,
                                                                              int height) const {
    if (!mGDExportTimer || !mGDExportTimer->ExportEntireWalls())
        return std::nullopt;
    const auto wall = mGDExportTimer->WallOfItem(index);
    const auto& walls = mGDExportTimer->ExportWalls();
    if (wall < 0 || wall >= static_cast<int>(walls.size()))
        return std::shared_ptr<platform::Picture>();
    // The whole wall fits inside the preview.
    return WallPicture(walls[static_cast<std::size_t>(wall)], width, height);
}
