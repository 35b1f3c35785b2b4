#include "ordering/galleryorder/GDExportFiles.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/album/ABExporterPanel.h"
#include "export/gallery/GDExportTimer.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "ordering/galleryorder/WallPicture.h"
#include "platform/Picture.h"

#include <utility>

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

std::shared_ptr<JpgExporter> GDExportFiles::ExporterFor(GlobalDefs::EnumExportType kind,
                                                        const GalleryOrderServices& services) {
    auto exporter = std::make_shared<JpgExporter>();
    exporter->ColorProfile = SRGBProfile();
    switch (kind) {
    case GlobalDefs::EnumExportType::Proofer:
    case GlobalDefs::EnumExportType::Web:
        exporter->Quality = 90;
        break;
    case GlobalDefs::EnumExportType::DirectOrder:
        exporter->Encrypt = true;
        exporter->Quality = services.DirectExportQuality ? services.DirectExportQuality() : 100;
        break;
    default:
        break;
    }
    return exporter;
}

std::shared_ptr<JpgExporter> GDExportFiles::GetExporter(GlobalDefs::EnumExportType kind) const {
    return ExporterFor(kind, Services());
}

std::shared_ptr<GDExportTimer> GDExportFiles::PlannedTimer(const GalleryOrderServices& services,
                                                           const GalleryOrder& order) {
    const auto kind = order.ExportType();
    auto timer = std::make_shared<GDExportTimer>(*services.Projects);
    timer->SetExporter(ExporterFor(kind, services));
    timer->SetExportWalls(order.SelectedWalls());
    timer->SetGalleryWalls(order.Walls());
    timer->SetExportEntireWalls(WholeWalls(kind));
    timer->SetExportForProofer(kind == GlobalDefs::EnumExportType::Proofer);
    if (kind == GlobalDefs::EnumExportType::Web)
        timer->SetExportWallSize(1400);
    return timer;
}

ExportRun::Plan GDExportFiles::Plan(const GalleryOrderServices& services, const GalleryOrder& order) {
    return ExportRun::UniqueNames(PlannedTimer(services, order)->PlanFiles());
}

std::shared_ptr<GDExportTimer> GDExportFiles::GetExporterTimer(GlobalDefs::EnumExportType kind) const {
    auto timer = PlannedTimer(Services(), *Order());
    timer->SetExporter(GetExporter(kind));
    timer->SetFolderOpener(Services().OpenFolder);
    timer->SetExportFolder(ExportFolder());
    return timer;
}

OrderedFiles::Layout GDExportFiles::FilesLayout(int, int) const {
    return {std::nullopt, kPreviewHeight, 505, 530, std::nullopt};
}

std::shared_ptr<ExportTimer> GDExportFiles::MakeTimer() {
    mGDExportTimer = GetExporterTimer(Order()->ExportType());
    mPlan = Plan(Services(), *Order());
    mGDExportTimer->SetFilesPlan(mPlan);
    return mGDExportTimer;
}

RunningWork& GDExportFiles::Work() const {
    if (!Services().Projects)
        throw FException("The gallery's files have no project");
    return Services().Projects->Work();
}

ExportRun::Plan GDExportFiles::PlanFiles(const ExportTimer&) const {
    return mPlan;
}

ExportRun::WriteReport GDExportFiles::Report(const ExportTimer&, const ExportRun::Plan&) const {
    return mGDExportTimer->FilesReport();
}

std::optional<std::string> GDExportFiles::CompleteMessage() const {
    return ABExporterPanel::DisclaimerText(mGDExportTimer->Exporter()->GetProfile());
}

bool GDExportFiles::FilesStayWhenLeft() const {
    return Order()->ExportType() != GlobalDefs::EnumExportType::DirectOrder;
}

std::vector<std::shared_ptr<CanvasContent>> GDExportFiles::PreviewPages(const ExportTimer&) const {
    return Order()->GetExportPages();
}

std::string GDExportFiles::Refusal(const ExportTimer& timer) const {
    if (!timer.ExportFolder())
        return kNoExportFolder;
    return timer.WorkItemCount() == 0 ? kNothingToExport : std::string();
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
