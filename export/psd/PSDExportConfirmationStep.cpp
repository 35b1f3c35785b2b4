#include "export/psd/PSDExportConfirmationStep.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "export/psd/PSDExportOptions.h"
#include "export/psd/PsdAlbumExporter.h"
#include "export/run/ExportFailures.h"
#include "export/run/ExportRun.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "platform/Dialogs.h"
#include "ui/assets/OrderPictures.h"
#include "ui/controls/FlatUIMessageOverlay.h"
#include "ui/styled/CapsuleButton.h"

namespace {

constexpr int kOverlayTop = 80;
constexpr int kFinishTextSize = 18;
constexpr int kFinishTextTop = 30;

} // namespace

PSDExportConfirmationStep::PSDExportConfirmationStep(std::shared_ptr<PSDExportOptions> data,
                                                     std::shared_ptr<PsdAlbumExporter> exporter)
    : PSDExportStepBase(std::move(data), std::move(exporter)) {
    SetName(kName);
    SetDescription(kDescription);
    SetHideNextOnStart(true);
    SetFinishButtonText(kFinishButtonText);
    mPrepTimer.SetPeriod(kPrepareDelay);
    mPrepTimer.SetAction([this] { PrepareExport(); });
    // "Create PSDs": the script goes beside the manifest and opens; its failures are the
    // exporter's to tell, and the wizard ends either way.
    ValidateHandlers().Add([this](WizardStepBase&) {
        if (!mPrepared)
            return false;
        mDelivered = true;
        Exporter()->Execute();
        return true;
    });
}

void PSDExportConfirmationStep::Event_Open() {
    mPrepared = false;
    mDelivered = false;
    AddHeader("");
    AddDescription();
    mPrepOverlay = std::make_shared<FlatUIMessageOverlay>(kPrepOverlayMessage, AssetLibrary::SandglassIcon());
    mPrepOverlay->Reposition({0, kOverlayTop, Width() - 10, Height() - 90});
    AddChild(mPrepOverlay);
    mPrepTimer.SetMode(platform::Timer::Mode::Single);
}

void PSDExportConfirmationStep::Event_Closed() {
    // A step left before its preparation prepares nothing; one left after it, without "Create
    // PSDs" (cancelled, closed, or gone back from), takes back what it wrote.
    mPrepTimer.SetMode(platform::Timer::Mode::Off);
    if (!mDelivered)
        Exporter()->UndoPreparation();
    mPrepOverlay.reset();
    mFinishOverlay.reset();
}

void PSDExportConfirmationStep::Cancel() {
    mPrepTimer.SetMode(platform::Timer::Mode::Off);
    if (!mDelivered)
        Exporter()->Leave();
}

void PSDExportConfirmationStep::PrepareExport() {
    if (Closed())
        return;
    std::string failure;
    try {
        // A refused folder is told by the run; the photographer goes back to choose another.
        const auto outcome = Exporter()->Start();
        if (outcome.Status == ExportRun::Result::Writing) {
            UpdateUI();
            return;
        }
        if (outcome.Status == ExportRun::Result::Incomplete)
            failure = outcome.Reason;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        AppLog::Error(this, "Preparing the Photoshop export failed: " + failure);
        const auto& folder = Exporter()->Options()->ExportFolder();
        const std::string reason = folder ? ExportFailures::ReasonOrError(*folder, failure) : failure;
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kPrepareFailed, "{0}", reason));
    }
    ReturnToOptions();
}

void PSDExportConfirmationStep::ReturnToOptions() {
    // Nothing runs any more: the photographer is back where another folder can be chosen, with
    // Next to try again.
    if (auto* panel = dynamic_cast<WizardMainPanelBase*>(Parent().get())) {
        panel->GotoStep(0);
        panel->ShowNextButton();
        panel->NextButton()->SetVisible(true);
    }
}

void PSDExportConfirmationStep::UpdateUI() {
    mPrepared = true;
    if (auto* panel = dynamic_cast<WizardMainPanelBase*>(Parent().get())) {
        panel->ShowNextButton();
        panel->NextButton()->SetVisible(true);
    }
    mPrepOverlay->SetVisible(false);
    mFinishOverlay = std::make_shared<FlatUIMessageOverlay>(kPSDFinishExport, AssetLibrary::PsdExportIcon());
    mFinishOverlay->SetTextSize(kFinishTextSize);
    mFinishOverlay->Reposition({0, kOverlayTop, Width() - 10, Height() - 90});
    mFinishOverlay->SetTextTop(kFinishTextTop);
    AddChild(mFinishOverlay);
    Invalidate();
}
