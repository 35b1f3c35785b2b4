#include "export/pages/ExportWindow.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "export/run/ExportFailures.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "platform/SurfaceHost.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIDialogPane.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/ImageButton.h"

namespace ExportWindow {
namespace {

std::shared_ptr<FlatUILabel> MakeLabel(FlatUIObject& pane, const std::string& text, double size,
                                       const platform::Rect& bounds) {
    auto label = std::make_shared<FlatUILabel>(text, size, "");
    label->SetTextUnit(FontUnits::Point);
    label->SetTextColor(0x000000);
    label->Reposition(bounds);
    pane.AddChild(label);
    return label;
}

} // namespace

ExportWindow::ExportWindow(ProjectManager& projects, ExportRun::Write& write,
                           std::unique_ptr<ExportTimer> timer)
    : mProjects(projects), mRunWrite(write), mTimerWorker(std::move(timer)) {
    mWindow.SetTitle(kWindowTitle);
    mWindow.Resize(kWidth, kHeight);
    mWindow.SetFixedContentSize(kWidth, kHeight);
    mWindow.SetCloseButtonOnly();
    mWindow.SetBackColor(kBackColor);
    MakeControls();
    mWindow.OnKeyDown = [this](const platform::KeyPress& key) { return Event_KeyDown(key); };
    mWindow.OnClosed = [this] { EndRun(); };
    mStartTimer.SetPeriod(kStartDelay);
    mStartTimer.SetAction([this] { StartTimer_Action(); });
}

ExportWindow::~ExportWindow() {
    mWindow.OnClosed = nullptr;
    mWindow.OnKeyDown = nullptr;
    mTimerWorker->Cancel();
}

void ExportWindow::MakeControls() {
    auto surface = std::make_unique<platform::SurfaceControl>();
    mRoot = FlatUIRoot::FlatUIRoot::Create(std::move(surface));
    mRoot->Host().EmbedWithin(mWindow, platform::Rect{0, 0, kWidth, kHeight});
    mPane = std::make_shared<FlatUIDialogPane>();
    mPane->SetBackColor(kBackColor);
    mPane->Reposition({0, 0, kWidth, kHeight});
    mRoot->AddChild(mPane);

    mLabel1 = MakeLabel(*mPane, kExportingImage, 18, kLabel1);
    mProgFileCount = MakeLabel(*mPane, "0 of 0", 18, kProgFileCount);
    mProgFileName = MakeLabel(*mPane, "FileName", 12, kProgFileName);
    mHowTo = MakeLabel(*mPane, kHowToStopOrQuit, 11, kHowTo);
    mProgBar = std::make_shared<FlatUIProgressBar>();
    mProgBar->Reposition(kProgBar);
    mProgBar->SetMaximum(100);
    mPane->AddChild(mProgBar);

    // Over the root, which was placed first.
    mProgImage = ImageButton::Create();
    mProgImage->Host().EmbedWithin(mWindow, kProgImage);
}

void ExportWindow::Begin(int progressMaximum) {
    mTimerWorker->SetOnUpdateUI(
        [this](ExportTimer& timer, const ExportProgressData& data) { UpdateUI(timer, data); });
    mTimerWorker->SetOnFinished([this](ExportTimer& timer) { Finished(timer); });
    mProgVal = 0;
    mProgMax = progressMaximum;
    mProgBar->SetMaximum(mProgMax);
    mProgBar->SetValue(0);
    ShowCount();
    mProgFileName->SetTextWithin(std::string(), kProgFileName);
    mProjects.FlushProxies();
    RefreshPreview(mProgVal);
    mStartTimer.SetMode(platform::Timer::Mode::Single);
}

void ExportWindow::ShowModal() {
    if (mClosed)
        return;
    platform::Dialogs().RunModal(mWindow);
}

void ExportWindow::Close() {
    mCancelled = true;
    mWindow.Close();
    EndRun();
}

void ExportWindow::StartTimer_Action() {
    if (mClosed)
        return;
    mTimerWorker->SetFixedHeight(mFixedHeight);
    mTimerWorker->SetFixedWidth(mFixedWidth);
    mTimerWorker->Arm();
}

bool ExportWindow::Event_KeyDown(const platform::KeyPress& key) {
    if (key.Named() != platform::KeyCodes::kEscape)
        return false;
    mCancelled = true;
    return true;
}

void ExportWindow::ShowCount() {
    mProgFileCount->SetTextWithin(std::to_string(mProgVal + 1) + " of " + std::to_string(mProgMax),
                                  kProgFileCount);
}

void ExportWindow::UpdateUI(ExportTimer& timer, const ExportProgressData& data) {
    if (mClosed)
        return;
    if (!mCancelled) {
        ++mProgVal;
        ShowCount();
        mProgBar->SetMaximum(mProgMax);
        mProgBar->SetValue(mProgVal);
        if (data.Error) {
            std::string message = *data.Error;
            if (data.FileName)
                message += " (Filename: " + *data.FileName + ")";
            AppLog::Error(this, message);
            mProgFileName->SetTextWithin(std::string(), kProgFileName);
        } else if (data.FileName) {
            mProgFileName->SetTextWithin(*data.FileName + kComplete, kProgFileName);
        }
        if (data.Image)
            ShowPreview(data.Image, true);
        else
            RefreshPreview(mProgVal);
    }
    if (!timer.IsFinished()) {
        if (mCancelled)
            Finished(timer);
        else
            timer.Arm();
    }
    mPane->Invalidate();
}

void ExportWindow::Finished(ExportTimer& timer) {
    (void)timer;
    if (mClosed)
        return;
    mWindow.Close();
    // A window that was never shown reports no close of its own.
    EndRun();
}

void ExportWindow::EndRun() {
    if (mClosed)
        return;
    mClosed = true;
    mStartTimer.SetMode(platform::Timer::Mode::Off);
    // The file in hand was written whole before the loop let a quit through; the rest is not,
    // and the export run's record of it tells the next start.
    if (!mTimerWorker->IsFinished())
        mTimerWorker->Cancel();
    mRunWrite.Written();
    if (const int failed = mTimerWorker->FailedItems(); failed > 0 && !mEndsQuietly)
        ExportFailures::Show(failed, mTimerWorker->WorkItemCount(), mTimerWorker->FirstFailure());
}

void ExportWindow::RefreshPreview(int index) {
    // A preview is an aid: one that cannot be drawn leaves the last one shown and the export goes on.
    try {
        UpdateProgImg(index);
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("The export preview could not be drawn: ") + error.what());
    }
}

void ExportWindow::UpdateProgImg(int index) {
    if (mProgVal > static_cast<int>(mContent.size()) - 1 || index < 0 ||
        index >= static_cast<int>(mContent.size()))
        return;
    auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(mContent[static_cast<std::size_t>(index)]);
    canvas->SetExportMode(true);
    if (auto preview = PreviewOf(canvas->RenderToImage(300, -1)))
        ShowPreview(preview, true);
}

std::shared_ptr<platform::Picture>
ExportWindow::PreviewOf(const std::shared_ptr<ImageHelper::LargePictureObject>& render) {
    if (!render)
        return nullptr;
    return ImageHelper::MakeThumbnailAtSize(render->GetHostPicture(), kPreviewWidth, kPreviewHeight, false);
}

void ExportWindow::ShowPreview(const std::shared_ptr<platform::Picture>& picture, bool keep) {
    if (!picture)
        return;
    if (keep)
        mStartImage = picture;
    // The preview control takes the picture's size.
    mProgImage->Host().EmbedWithin(
        mWindow, platform::Rect{kProgImage.Left, kProgImage.Top, picture->Width(), picture->Height()});
    mProgImage->SetButtonImage(*picture);
}

bool ExportWindow::Outcome(const std::string& stoppedText, std::string& summary) const {
    const auto& timer = TimerWorker();
    if (timer.IsComplete())
        return true;
    if (timer.FailedItems() == 0) {
        const int written = timer.IsFinished() ? timer.WorkItemCount() : timer.Iteration();
        summary = Extensions::ReplaceAll(stoppedText, "{0}", std::to_string(written));
        summary = Extensions::ReplaceAll(summary, "{1}", std::to_string(timer.WorkItemCount()));
    }
    return false;
}

} // namespace ExportWindow
