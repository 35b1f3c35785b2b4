#include "ordering/albumorder/ABExportFiles.h"

#include "album/model/Album.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/run/ExportFailures.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/page/CanvasContent.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Picture.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/widgets/CentredPictureView.h"
#include "ui/widgets/FlatUILabel.h"

std::shared_ptr<FlatUIObject> ABExportFiles::ProgImage() const {
    return mProgImage;
}

ABExportFiles::ABExportFiles() {
    SetName(kCreatePrintFiles);
    ValidateHandlers().Add(
        [this](WizardStepBase&) { return mFailure.empty() && mProgMax > 0 && mProgVal >= mProgMax; });
}

void ABExportFiles::Event_Open() {
    const int w = Width();
    const int backHeight = Height() - 5;
    mBackPlate = std::make_shared<FlatUIObject>();
    mBackPlate->SetBackColor(kBackPlateColor);
    mBackPlate->Reposition({5, 5, w - 10, backHeight});
    AddChild(mBackPlate);

    mProgImage = std::make_shared<CentredPictureView>();
    mProgImage->SetBackColor(kPreviewColor);
    mProgImage->Reposition({20, 5, w - 40, backHeight - 60});
    mBackPlate->AddChild(mProgImage);

    mProgFileCount = std::make_shared<FlatUILabel>("", 14, "");
    mProgFileCount->SetTextColor(0x000000);
    mProgFileCount->SetMultiline(true);
    mProgFileCount->Reposition({20, backHeight - 50, w - 40, 30});
    mBackPlate->AddChild(mProgFileCount);

    mProgBar = std::make_shared<FlatUIProgressBar>();
    mProgBar->Reposition({20, backHeight - 25, w - 40, 20});
    mProgBar->SetMaximum(0);
    mProgBar->SetValue(0);
    mProgBar->SetProgressColor(kProgressColor);
    mBackPlate->AddChild(mProgBar);

    const auto& album = Services().Album;
    auto exporter = std::make_shared<JpgExporter>();
    exporter->Quality = Services().DirectExportQuality ? Services().DirectExportQuality() : 100;
    exporter->Encrypt = true;
    exporter->ColorProfile = SRGBProfile();
    if (!Services().Projects)
        throw FException("The print files have no project to render");
    mABExportTimer = std::make_shared<ExportTimer>(*Services().Projects);
    mABExportTimer->SetExportFolder(exportFolder());
    mABExportTimer->SetExporter(std::move(exporter));
    if (album) {
        const auto size = album->PrintSize();
        mABExportTimer->SetSplitSpreads(size && size->ExportAsSplits());
        auto pages = album->GetPages();
        bool hasCover = false;
        bool hasSingle = false;
        for (const auto& page : pages) {
            hasCover = hasCover || page->PageType == AlbumPage::kTypeCover;
            hasSingle = hasSingle || page->PageType == AlbumPage::kTypeSingle;
        }
        mABExportTimer->SetHasCover(hasCover);
        mABExportTimer->SetHasSingle(hasSingle);
        mABExportTimer->SetExportPages(std::move(pages));
    }
    mContent = mABExportTimer->ExportPages();
    mProgMax = static_cast<int>(mContent.size());
    mProgVal = -1;
    mFailure.clear();
    if (mProgMax == 0) {
        Stop(kNoPages);
        return;
    }
    // The step is the timer's owner and outlives it: its handlers may refer to the step.
    mABExportTimer->SetOnUpdateUI([this](ExportTimer&, const ExportProgressData& data) { UpdateUI(&data); });
    mABExportTimer->SetOnFinished([this](ExportTimer&) { Finished(); });
    UpdateUI(nullptr);
}

void ABExportFiles::Event_Closed() {
    if (mABExportTimer)
        mABExportTimer->Cancel();
    mBackPlate.reset();
    mProgImage.reset();
    mProgFileCount.reset();
    mProgBar.reset();
}

void ABExportFiles::Cancel() {
    ExportStep::Cancel();
    if (mABExportTimer)
        mABExportTimer->Cancel();
}

void ABExportFiles::UpdateUI(const ExportProgressData* data) {
    if (Cancelled() || !mFailure.empty())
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
        // Numbering the pages after a missing one anew would print a wrong book: the order stops.
        // A write that raised reports no name: the page reported is the one before the count.
        const std::string name = data->FileName.value_or(
            mABExportTimer->PageFileName(*mContent[static_cast<std::size_t>(mProgVal - 1)]));
        AppLog::Error(this, "File Export Error: " + name + ": " + *data->Error);
        // The folder's state says more than the writer's error when it is the cause.
        const auto& folder = mABExportTimer->ExportFolder();
        const std::string reason =
            folder ? ExportFailures::ReasonOrError(*folder, *data->Error) : *data->Error;
        Stop(Extensions::ReplaceFirst(Extensions::ReplaceFirst(kPageFailed, "{0}", name), "{1}", reason));
        return;
    }
    if (data && data->FileName) {
        GetFileNames().push_back(*data->FileName);
        for (const auto& written : data->FileData) {
            RoFile record;
            record.FileName = written.FileName;
            record.FileData = written.FileData;
            record.PageNumber = written.PageNumber;
            record.Width = written.Width;
            record.Height = written.Height;
            GetFilesData().push_back(std::move(record));
        }
    }
    if (!mABExportTimer->IsFinished())
        mABExportTimer->Arm();
    UpdateProgImg(mProgVal);
    Invalidate();
}

void ABExportFiles::Finished() {
    if (Parent() && mFailure.empty() && !Cancelled())
        Panel().GotoNextStep();
}

void ABExportFiles::Stop(const std::string& failure) {
    mFailure = failure;
    mABExportTimer->Cancel();
    mProgFileCount->SetText(failure);
    mProgFileCount->SetHeight(50);
    mProgFileCount->SetTop(mProgBar->Top() - 55);
    Invalidate();
}

void ABExportFiles::UpdateProgImg(int index) {
    if (index < 0 || index >= static_cast<int>(mContent.size())) {
        mStartImage.reset();
        mProgImage->SetPicture(nullptr);
        return;
    }
    std::shared_ptr<ImageHelper::LargePictureObject> rendered;
    {
        // The off-screen canvas is closed on every way out, a failed rendering's too.
        struct ClosedAfter {
            std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
            ~ClosedAfter() { canvas->Close(); }
        } preview;
        preview.canvas->SetPage(mContent[static_cast<std::size_t>(index)]);
        preview.canvas->SetExportMode(true);
        try {
            rendered = preview.canvas->RenderToImage(mBackPlate->Width(), -1);
        } catch (const std::exception& error) {
            // Only the preview is lost here: the page's own rendering fails too, and that stops
            // the order with its reason.
            AppLog::Error(this,
                          std::string("The preview of a print file could not be drawn: ") + error.what());
        }
    }
    if (!rendered)
        return;
    mStartImage = ImageHelper::MakeThumbnailAtSize(rendered->GetHostPicture(), mProgImage->Width(),
                                                   mProgImage->Height(), false);
    mProgImage->SetPicture(mStartImage);
}
