#include "ordering/albumorder/ABExportWizardMainPanel.h"

#include "album/model/Album.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "model/project/ProjectManager.h"
#include "online/orders/OrderUploadService.h"
#include "online/orders/ProjectItemOrders.h"
#include "online/service/RestConnector.h"
#include "online/service/RoOrder.h"
#include "ordering/albumorder/ABExportFiles.h"
#include "ordering/albumorder/ABExportReview.h"
#include "ordering/albumorder/ABExportUpload.h"
#include "ordering/albumorder/ABExportVerify.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "ui/styled/CapsuleButton.h"

namespace {

WizardMainPanelBase::StepArray AsSteps(const std::vector<std::shared_ptr<ExportStep>>& steps) {
    return {steps.begin(), steps.end()};
}

} // namespace

ABExportWizardMainPanel::ABExportWizardMainPanel(AlbumOrderServices services)
    : ABExportWizardMainPanel(std::move(services),
                              {std::make_shared<ABExportReview>(), std::make_shared<ABExportVerify>(),
                               std::make_shared<ABExportFiles>(), std::make_shared<ABExportUpload>()}) {}

ABExportWizardMainPanel::ABExportWizardMainPanel(AlbumOrderServices services,
                                                 std::vector<std::shared_ptr<ExportStep>> steps)
    : WizardMainPanelBase(KOrderAlbum, AsSteps(steps), std::any(), nullptr), mServices(std::move(services)),
      mExportList(std::move(steps)) {
    SetWidth(kWidth);
    SetHeight(kHeight);
    SetAllowBacktracking(false);
    PositionControls();

    const auto& album = mServices.Album;
    if (!album) {
        AppLog::Error(this, kNoCurrentAlbum);
        return;
    }
    mChoices.AlbumName = album->Name;
    try {
        mChoices.PSize = album->PrintSize();
        mChoices.CoverSize = album->CoverSize();
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("The album's sizes cannot be read: ") + error.what());
    }
    if (mChoices.PSize) {
        mChoices.BookLine = mChoices.PSize->GroupTag;
        if (mServices.Settings)
            mChoices.PrintCompany = mServices.Settings->GetPrintCompany(mChoices.PSize->VendorId);
    }
}

ABExportWizardMainPanel::~ABExportWizardMainPanel() = default;

void ABExportWizardMainPanel::ChangeStep(WizardStepListBase& list,
                                         const std::shared_ptr<WizardStepBase>& step) {
    WizardMainPanelBase::ChangeStep(list, step);
    const auto& listed = StepList()->Steps();
    const bool last = !listed.empty() && listed.back() == step;
    if (last) {
        NextButton()->SetLabel(kAgreeAndUpload);
    } else {
        NextButton()->Reposition(kNextButtonBounds);
        NextButton()->SetLabel(kNext);
    }
    NextButton()->Invalidate();
}

bool ABExportWizardMainPanel::MayFinish() {
    NextButton()->SetEnabled(false);
    if (mServices.ShowUploader)
        mServices.ShowUploader();
    return true;
}

void ABExportWizardMainPanel::ClosePressed(v7Controls::CloseButton& button) {
    // The step first, so no print file is written while the order folder goes.
    if (const auto& step = CurrentStep(); step && !step->Closed())
        step->Cancel();
    CancelOrder();
    WizardMainPanelBase::ClosePressed(button);
}

bool ABExportWizardMainPanel::CancelOnService(RoOrder& order) {
    order.OrderStatus = kCancelledStatus;
    return RestConnector::UpdateOrder(order);
}

void ABExportWizardMainPanel::CancelOrder() {
    std::shared_ptr<RoOrder> created;
    {
        const std::lock_guard lock(mHandoff->Mutex);
        mHandoff->Cancelled = true;
        created = std::move(mHandoff->Created);
    }
    // An order whose report had not arrived yet is known only to the handoff.
    if (created && (!mState.Order || mState.Order->Id != created->Id) && !CancelOnService(*created))
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kCancelNotSent, "{0}", created->Id));

    const auto order = std::exchange(mState.Order, nullptr);
    if (!order)
        return;
    if (!CancelOnService(*order))
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kCancelNotSent, "{0}", order->Id));
    if (mServices.ProjectDb && mServices.Projects)
        if (const auto db = mServices.ProjectDb())
            ProjectItemOrders::DeleteOrder(mServices.Projects->Storage().Records.Access(), db, order->Id);
    if (mServices.OrderService)
        mServices.OrderService->DeleteOrder(order->Id);
    mState.exportFolder.reset();
}
