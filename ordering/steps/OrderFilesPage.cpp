#include "ordering/steps/OrderFilesPage.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "export/pages/ExportTimer.h"
#include "export/run/ExportFailures.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/page/CanvasContent.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "modules/wizard/WizardStepBase.h"
#include "platform/Picture.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/widgets/CentredPictureView.h"
#include "ui/widgets/FlatUILabel.h"

ExportRun::WriteReport OrderedFiles::Report(const ExportTimer& timer, const ExportRun::Plan& plan) const {
    auto report = timer.Report();
    for (std::size_t i = 0; i < report.Files.size() && i < plan.size(); ++i)
        report.Files[i].Name = plan[i].Name;
    return report;
}

ExportRun::Plan OrderFilesPage::FilesRun::PlanFiles() {
    return mPage.mOrdered.PlanFiles(*mPage.mTimer);
}

void OrderFilesPage::FilesRun::BeginWrite(const platform::FolderItem&, const ExportRun::Plan&,
                                          const std::shared_ptr<ExportRun::Write>& write) {
    mPage.mWrite = write;
    // The step owns the page, which owns the timer: the handlers may refer to the page.
    mPage.mTimer->SetOnUpdateUI(
        [this](ExportTimer&, const ExportProgressData& data) { mPage.UpdateUI(&data); });
    mPage.mTimer->SetOnFinished([this](ExportTimer&) { mPage.Finished(); });
    mPage.UpdateUI(nullptr);
}

std::string OrderFilesPage::FilesRun::CompleteMessage() const {
    return mPage.mOrdered.CompleteMessage().value_or(ExportRun::kExportComplete);
}

void OrderFilesPage::FilesRun::TellEnd(const ExportRun::Outcome& outcome) {
    switch (outcome.Status) {
    case ExportRun::Result::Complete:
        if (mPage.mOrdered.CompleteMessage())
            ExportRun::Module::TellEnd(outcome);
        return;
    case ExportRun::Result::Stopped:
        if (mPage.mOrdered.FilesStayWhenLeft())
            ExportRun::Module::TellEnd(outcome);
        return;
    case ExportRun::Result::FolderRefused:
        mPage.Stop(outcome.Reason);
        return;
    case ExportRun::Result::Incomplete:
        // A failed item has shown its own reason already; anything else the run found is told
        // here, in the step, the same way.
        if (mPage.mFailure.empty())
            mPage.Stop(outcome.Problems.empty() ? outcome.Reason
                                                : mPage.mOrdered.Failure(outcome.Problems.front().Name,
                                                                         outcome.Problems.front().Error));
        return;
    case ExportRun::Result::Cancelled:
    case ExportRun::Result::Writing:
        return;
    }
}

OrderFilesPage::OrderFilesPage(WizardStepBase& step, OrderedFiles& ordered)
    : mStep(step), mOrdered(ordered) {}

OrderFilesPage::~OrderFilesPage() {
    if (mTimer)
        mTimer->Cancel();
    if (mWrite)
        mWrite->Abandon();
}

std::shared_ptr<FlatUIObject> OrderFilesPage::ProgImage() const {
    return mProgImage;
}

bool OrderFilesPage::Complete() const {
    return mFailure.empty() && mProgMax > 0 && mProgVal >= mProgMax && mTimer && mTimer->IsComplete() &&
           mWrite && mWrite->Ended() && mWrite->Judged().Complete();
}

void OrderFilesPage::Open() {
    if (auto* panel = dynamic_cast<WizardMainPanelBase*>(mStep.Parent().get()))
        panel->SetAllowBacktracking(false);
    const int w = mStep.Width();
    const auto layout = mOrdered.FilesLayout(w, mStep.Height());
    FlatUIObject* host = &mStep;
    if (layout.Plate) {
        mBackPlate = std::make_shared<FlatUIObject>();
        mBackPlate->SetBackColor(*layout.Plate);
        mBackPlate->Reposition({5, 5, w - 10, mStep.Height() - 5});
        mStep.AddChild(mBackPlate);
        host = mBackPlate.get();
    }
    mProgImage = std::make_shared<CentredPictureView>();
    mProgImage->SetBackColor(kPreviewColor);
    mProgImage->Reposition({20, 5, w - 40, layout.PreviewHeight});
    host->AddChild(mProgImage);

    mProgFileCount = std::make_shared<FlatUILabel>("", 14, "");
    mProgFileCount->SetTextColor(0x000000);
    mProgFileCount->SetMultiline(true);
    mProgFileCount->Reposition({20, layout.CountTop, w - 40, 30});
    host->AddChild(mProgFileCount);

    mProgBar = std::make_shared<FlatUIProgressBar>();
    mProgBar->Reposition({20, layout.BarTop, w - 40, 20});
    if (layout.BarColour)
        mProgBar->SetProgressColor(*layout.BarColour);
    host->AddChild(mProgBar);

    mCancelled = false;
    if (mWrite)
        mWrite->Abandon();
    mWrite.reset();
    mTimer = mOrdered.MakeTimer();
    mContent = mOrdered.PreviewPages(*mTimer);
    mProgMax = mTimer->WorkItemCount();
    mProgBar->SetMaximum(mProgMax);
    mProgBar->SetValue(0);
    mProgVal = -1;
    mFailure.clear();
    if (const auto refusal = mOrdered.Refusal(*mTimer); !refusal.empty()) {
        Stop(refusal);
        return;
    }
    // The earlier steps asked about the photographs and the folder.
    const auto outcome = ExportRun::Run(mRun, {mTimer->ExportFolder(), true, true}, mOrdered.Work());
    if (outcome.Status == ExportRun::Result::Cancelled)
        Stop(kNoExportFolder);
}

void OrderFilesPage::Close() {
    if (mTimer)
        mTimer->Cancel();
    if (mWrite)
        mWrite->Abandon();
    mBackPlate.reset();
    mProgImage.reset();
    mProgFileCount.reset();
    mProgBar.reset();
}

void OrderFilesPage::Cancel() {
    mCancelled = true;
    if (mTimer)
        mTimer->Cancel();
    if (mWrite && mTimer)
        mWrite->Leave(mOrdered.Report(*mTimer, mWrite->Files()));
}

void OrderFilesPage::UpdateUI(const ExportProgressData* data) {
    if (mCancelled || !mFailure.empty() || !mProgFileCount)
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
        const std::string name = mOrdered.FailedFileName(*data, *mTimer, mProgVal);
        AppLog::Error(&mStep, "File Export Error: " + name + ": " + *data->Error);
        // The folder's state says more than the writer's error when it is the cause.
        const auto& folder = mTimer->ExportFolder();
        const std::string reason =
            folder ? ExportFailures::ReasonOrError(*folder, *data->Error) : *data->Error;
        Stop(mOrdered.Failure(name, reason));
        return;
    }
    if (data)
        mOrdered.Take(*data);
    if (!mTimer->IsFinished())
        mTimer->Arm();
    UpdateProgImg(mProgVal);
    mStep.Invalidate();
}

void OrderFilesPage::Finished() {
    if (!mFailure.empty() || mCancelled)
        return;
    EndWrite();
    if (Complete())
        if (auto* panel = dynamic_cast<WizardMainPanelBase*>(mStep.Parent().get()))
            panel->GotoNextStep();
}

void OrderFilesPage::EndWrite() {
    if (mWrite && mTimer)
        mWrite->End(mOrdered.Report(*mTimer, mWrite->Files()));
}

void OrderFilesPage::Stop(const std::string& failure) {
    mFailure = failure;
    // Judged before the renderer stops, so the run ends as failed, not as stopped.
    EndWrite();
    if (mTimer)
        mTimer->Cancel();
    mProgFileCount->SetText(failure);
    mProgFileCount->SetHeight(50);
    mProgFileCount->SetTop(mProgBar->Top() - 55);
    mStep.Invalidate();
}

void OrderFilesPage::UpdateProgImg(int index) {
    if (index < 0 || index >= mProgMax) {
        mStartImage.reset();
        mProgImage->SetPicture(nullptr);
        return;
    }
    const int boxWidth = mProgImage->Width();
    const int boxHeight = mProgImage->Height();
    if (auto whole = mOrdered.WholePreview(index, boxWidth, boxHeight)) {
        if (*whole) {
            mStartImage = std::move(*whole);
            mProgImage->SetPicture(mStartImage);
        }
        return;
    }
    if (index >= static_cast<int>(mContent.size()))
        return;
    std::shared_ptr<ImageHelper::LargePictureObject> rendered;
    {
        // The off-screen canvas is closed on every way out, a failed rendering's too.
        struct ClosedAfter {
            std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
            ~ClosedAfter() { canvas->Close(); }
        } preview;
        preview.canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
        preview.canvas->SetPage(mContent[static_cast<std::size_t>(index)]);
        preview.canvas->SetExportMode(true);
        try {
            // The page at the width of the plate behind the preview, when there is one.
            rendered = preview.canvas->RenderToImage(mBackPlate ? mBackPlate->Width() : boxWidth, -1);
        } catch (const std::exception& error) {
            // Only the preview is lost here: the item's own rendering fails too, and that stops
            // the run with its reason.
            AppLog::Error(&mStep,
                          std::string("The preview of a print file could not be drawn: ") + error.what());
        }
    }
    if (!rendered)
        return;
    mStartImage = ImageHelper::MakeThumbnailAtSize(rendered->GetHostPicture(), boxWidth, boxHeight, false);
    mProgImage->SetPicture(mStartImage);
}
