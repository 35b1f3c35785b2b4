#include "ordering/galleryorder/GDExportFiles.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "export/gallery/GDExportTimer.h"
#include "export/run/ExportFailures.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/page/CanvasContent.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "ordering/galleryorder/WallPicture.h"
#include "platform/Picture.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/widgets/CentredPictureView.h"
#include "ui/widgets/FlatUILabel.h"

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
    ValidateHandlers().Add([this](WizardStepBase&) {
        return mFailure.empty() && mProgMax > 0 && mProgVal >= mProgMax && mGDExportTimer &&
               mGDExportTimer->IsComplete();
    });
}

GDExportFiles::~GDExportFiles() {
    if (mGDExportTimer)
        mGDExportTimer->Cancel();
}

std::shared_ptr<FlatUIObject> GDExportFiles::ProgImage() const {
    return mProgImage;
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

std::shared_ptr<GDExportTimer> GDExportFiles::GetExporterTimer(GlobalDefs::EnumExportType kind) const {
    auto timer = std::make_shared<GDExportTimer>(*Services().Projects);
    timer->SetExportFolder(ExportFolder());
    timer->SetExportWalls(Order()->SelectedWalls());
    timer->SetExportEntireWalls(WholeWalls(kind));
    timer->SetExportForProofer(kind == GlobalDefs::EnumExportType::Proofer);
    if (kind == GlobalDefs::EnumExportType::Web)
        timer->SetExportWallSize(1400);
    return timer;
}

std::vector<platform::FolderItem> GDExportFiles::FilesIn(const platform::FolderItem& folder,
                                                         const GalleryOrder& order) {
    const auto kind = order.ExportType();
    if (kind == GlobalDefs::EnumExportType::DirectOrder)
        return {};
    return GDExportTimer::Files(folder, order.SelectedWalls(), WholeWalls(kind),
                                kind == GlobalDefs::EnumExportType::Proofer);
}

void GDExportFiles::Event_Open() {
    if (auto* panel = Panel())
        panel->SetAllowBacktracking(false);
    const int w = Width();
    mProgImage = std::make_shared<CentredPictureView>();
    mProgImage->SetBackColor(kPreviewColor);
    mProgImage->Reposition({20, 5, w - 40, kPreviewHeight});
    AddChild(mProgImage);

    mProgFileCount = std::make_shared<FlatUILabel>("", 14, "");
    mProgFileCount->SetTextColor(0x000000);
    mProgFileCount->SetMultiline(true);
    mProgFileCount->Reposition({20, 505, w - 40, 30});
    AddChild(mProgFileCount);

    mProgFileName = std::make_shared<FlatUILabel>("", 14, "");
    mProgFileName->SetTextColor(0x000000);
    mProgFileName->Reposition({20, 515, 255, 20});
    AddChild(mProgFileName);

    mProgBar = std::make_shared<FlatUIProgressBar>();
    mProgBar->Reposition({20, 530, w - 40, 20});
    AddChild(mProgBar);

    const auto kind = Order()->ExportType();
    mContent = Order()->GetExportPages();
    mGDExportTimer = GetExporterTimer(kind);
    mGDExportTimer->SetExporter(GetExporter(kind));
    mProgMax = mGDExportTimer->WorkItemCount();
    mProgBar->SetMaximum(mProgMax);
    mProgBar->SetValue(0);
    mProgVal = -1;
    mFailure.clear();
    if (!mGDExportTimer->ExportFolder() || !mGDExportTimer->ExportFolder()->Exists()) {
        Stop(kNoExportFolder);
        return;
    }
    if (mProgMax == 0) {
        Stop(kNothingToExport);
        return;
    }
    // The step owns the timer and outlives it: its handlers may refer to the step.
    mGDExportTimer->SetOnUpdateUI([this](ExportTimer&, const ExportProgressData& data) { UpdateUI(&data); });
    mGDExportTimer->SetOnFinished([this](ExportTimer&) { Finished(); });
    UpdateUI(nullptr);
}

void GDExportFiles::Event_Closed() {
    if (mGDExportTimer)
        mGDExportTimer->Cancel();
    mProgImage.reset();
    mProgFileCount.reset();
    mProgFileName.reset();
    mProgBar.reset();
}

void GDExportFiles::Cancel() {
    // The renderer first, so no file is written while the order folder goes.
    if (mGDExportTimer)
        mGDExportTimer->Cancel();
    GDExportStep::Cancel();
}

void GDExportFiles::UpdateUI(const ExportProgressData* data) {
    if (Cancelled() || !mFailure.empty() || !mProgFileCount)
        return;
    ++mProgVal;
    if (mProgVal < mProgMax)
        mProgFileCount->SetText(std::string(kCreatingImageFile) + ": " + std::to_string(mProgVal + 1) + " " +
                                kOf + " " + std::to_string(mProgMax));
    else
        mProgFileCount->SetText(kAllFilesCreated);
    mProgBar->SetMaximum(mProgMax);
    mProgBar->SetValue(mProgVal);
    if (data && data->Failed()) {
        const std::string name = data->FileName.value_or(std::string());
        AppLog::Error(this, "File Export Error: " + name + ": " + *data->Error);
        mProgFileName->SetText("");
        // The folder's state says more than the writer's error when it is the cause.
        const auto& folder = mGDExportTimer->ExportFolder();
        const std::string reason =
            folder ? ExportFailures::ReasonOrError(*folder, *data->Error) : *data->Error;
        Stop(Extensions::ReplaceFirst(Extensions::ReplaceFirst(kItemFailed, "{0}", name), "{1}", reason));
        return;
    }
    if (data)
        CaptureFiles(*data);
    if (!mGDExportTimer->IsFinished())
        mGDExportTimer->Arm();
    UpdateProgImg(mProgVal);
    Invalidate();
}

void GDExportFiles::CaptureFiles(const ExportProgressData& data) {
    if (!Order()->IsDirectOrder())
        return;
    // An order's piece lies under its page's id, which keys its file record.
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

void GDExportFiles::Finished() {
    if (mFailure.empty() && !Cancelled())
        if (auto* panel = Panel())
            panel->GotoNextStep();
}

void GDExportFiles::Stop(const std::string& failure) {
    mFailure = failure;
    if (mGDExportTimer)
        mGDExportTimer->Cancel();
    mProgFileCount->SetText(failure);
    mProgFileCount->SetHeight(50);
    mProgFileCount->SetTop(mProgBar->Top() - 55);
    Invalidate();
}

void GDExportFiles::UpdateProgImg(int index) {
    if (index < 0 || index >= mProgMax) {
        mStartImage.reset();
        mProgImage->SetPicture(nullptr);
        return;
    }
    const int boxWidth = mProgImage->Width();
    const int boxHeight = mProgImage->Height();
    if (mGDExportTimer->ExportEntireWalls()) {
        const auto wall = mGDExportTimer->WallOfItem(index);
        const auto& walls = mGDExportTimer->ExportWalls();
        if (wall < 0 || wall >= static_cast<int>(walls.size()))
            return;
        // The whole wall fits inside the preview.
        mStartImage = WallPicture(walls[static_cast<std::size_t>(wall)], boxWidth, boxHeight);
        mProgImage->SetPicture(mStartImage);
        return;
    }
    if (index >= static_cast<int>(mContent.size()))
        return;
    const auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetPage(mContent[static_cast<std::size_t>(index)]);
    canvas->SetExportMode(true);
    const auto rendered = canvas->RenderToImage(boxWidth, -1);
    canvas->Close();
    if (!rendered)
        return;
    mStartImage = ImageHelper::MakeThumbnailAtSize(rendered->GetHostPicture(), boxWidth, boxHeight, false);
    mProgImage->SetPicture(mStartImage);
}
