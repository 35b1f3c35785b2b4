#include "ordering/galleryorder/GDExportVerify.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/threads/Task.h"
#include "core/types/Dictionary.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "export/run/PhotoWarnings.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "online/service/RestConnectorCatalogue.h"
#include "online/service/RoOrder.h"
#include "online/service/RoUser.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "persistence/settings/CatalogueRecords.h"
#include "platform/JSONItem.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <optional>

namespace {

enum Job : std::size_t { kCompany, kOrder };

std::shared_ptr<Dictionary> Report(GDExportVerify::TaskStatus status, const std::string& failure = {}) {
    auto report = std::make_shared<Dictionary>();
    report->SetValue(VerifyTaskEntry::kStatusKey, static_cast<int>(status));
    if (!failure.empty())
        report->SetValue(GDExportVerify::kFailureKey, failure);
    return report;
}

} // namespace

// Between the order job, on its own thread, and the step: an order the job makes after the step
// was left is cancelled by the job; one made before is taken by the step, or cancelled by it.
struct GDExportVerify::OrderHandoff {
    std::mutex Mutex;
    bool Left = false;
    std::optional<GalleryOrder::Placed> Placed;
};

GDExportVerify::GDExportVerify(std::shared_ptr<GD::Data::GalleryData> gallery,
                               std::shared_ptr<GalleryOrder> order,
                               std::shared_ptr<const GalleryOrderServices> services)
    : GDExportStep(std::move(gallery), std::move(order), std::move(services)) {
    SetName(Order()->IsDirectOrder() ? kVerifyGallery : kVerifyExport);
    mNextTaskTimer.SetPeriod(kTimerPeriod);
    mNextTaskTimer.SetAction([this] { NextTask(); });
    // Files of damaged photographs are written only when the photographer says so; an order
    // was already made on the service by now and is not held back here.
    ValidateHandlers().Add([this](WizardStepBase&) {
        if (!mTasks.AllPassed())
            return false;
        if (Order()->IsDirectOrder())
            return true;
        PhotoWarnings warnings;
        warnings.AddDamagedIn(Order()->GetExportPages());
        return warnings.Confirm();
    });
}

GDExportVerify::~GDExportVerify() {
    mNextTaskTimer.SetMode(platform::Timer::Mode::Off);
    DropUntakenOrder();
}

void GDExportVerify::Event_Open() {
    AddHeader("");
    AddVerifyPanel();
    mFailureReason.clear();
    mHandoff = std::make_shared<OrderHandoff>();
    mErrorMessage = std::make_shared<FlatUILabel>("", 14, "");
    mErrorMessage->Reposition({10, Height() - 130, Width() - 20, 50});
    mErrorMessage->SetMultiline(true);
    mErrorMessage->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    mErrorMessage->SetTextColor(0xFFFFFF);
    AddChild(mErrorMessage);
    AddTask(kVerifyingSizeData);
    if (Order()->IsDirectOrder())
        AddTask(kBeginningOrder);
    mNextTaskTimer.SetMode(platform::Timer::Mode::Multiple);
}

void GDExportVerify::Event_Closed() {
    mNextTaskTimer.SetMode(platform::Timer::Mode::Off);
    mTasks.Clear();
    DropUntakenOrder();
    mVerifyPanel.reset();
    mErrorMessage.reset();
}

void GDExportVerify::DropUntakenOrder() {
    if (!mHandoff)
        return;
    std::optional<GalleryOrder::Placed> untaken;
    {
        const std::lock_guard lock(mHandoff->Mutex);
        mHandoff->Left = true;
        untaken = std::exchange(mHandoff->Placed, std::nullopt);
    }
    if (untaken && untaken->Order)
        GalleryOrder::CancelOnService(*untaken->Order);
}

void GDExportVerify::AddVerifyPanel() {
    mVerifyPanel = std::make_shared<FlatUIObject>();
    mVerifyPanel->SetBackColor(kPanelColor);
    const int top = LayoutY();
    mVerifyPanel->Reposition({10, top, Width() - 20, Height() - top - 20});
    AddChild(mVerifyPanel);
    SetSubLayoutY(10);
    SetLayoutY(mVerifyPanel->Bottom() + 10);
}

void GDExportVerify::AddTask(const std::string& caption) {
    const auto row = mTasks.Add(*mVerifyPanel, caption, SubLayoutY());
    SetSubLayoutY(SubLayoutY() + row->Height());
}

void GDExportVerify::NextTask() {
    mTasks.StartNext();
    if (!mErrorMessage)
        return;
    mErrorMessage->SetText(mFailureReason);
    if (!mFailureReason.empty()) {
        mVerifyPanel->SetHeight(Height() - mVerifyPanel->Top() - 140);
        return;
    }
    if (auto* panel = Panel(); panel && Validate())
        panel->GotoNextStep();
}

VerifyTaskEntry::TaskRunEvent GDExportVerify::PrepareJob(std::size_t index) {
    if (index == kCompany) {
        if (!Order()->IsDirectOrder())
            return [](Task& task) { task.UpdateUI(Report(TaskStatus::Passed)); };
        // The order's own lab: the one the order is placed with.
        const auto& vendor = Order()->Vendor();
        return [id = vendor ? vendor->Id().GuidString() : std::string(),
                name = vendor ? vendor->Name : std::string()](Task& task) {
            task.UpdateUI(VerifyCompany(id, name));
        };
    }
    std::vector<GalleryOrder::Piece> pieces;
    try {
        pieces = Order()->DescribePieces(*Services().Settings);
    } catch (const FException& error) {
        return [failure = std::string(error.what())](Task& task) {
            task.UpdateUI(Report(TaskStatus::Failed, failure));
        };
    }
    const auto& vendor = Order()->Vendor();
    return [vendorId = vendor ? vendor->Id().GuidString() : std::string(), pieces = std::move(pieces),
            handoff = mHandoff](Task& task) {
        auto placed = GalleryOrder::PlaceOrder(vendorId, pieces);
        const bool made = placed.Failure.empty();
        const std::string failure = made ? std::string() : std::string(kUnableToConnect);
        {
            const std::lock_guard lock(handoff->Mutex);
            if (!handoff->Left) {
                handoff->Placed = std::move(placed);
                task.UpdateUI(Report(made ? TaskStatus::Passed : TaskStatus::Failed, failure));
                return;
            }
        }
        // The step was left while the service made the order: nobody else knows of it.
        if (placed.Order)
            GalleryOrder::CancelOnService(*placed.Order);
        task.UpdateUI(Report(TaskStatus::Failed, failure));
    };
}

std::shared_ptr<Dictionary> GDExportVerify::VerifyCompany(const std::string& vendorId,
                                                          const std::string& vendorName) {
    bool partner = false;
    if (Guid::IsWellFormed(vendorId)) {
        if (const auto reply = RestConnector::GetCompany(Guid(vendorId))) {
            auto record = *reply;
            if (record.IsArray() && record.Count() > 0)
                record = record.At(0);
            if (record.IsObject()) {
                RoUser user;
                user.FromJSON(record);
                partner = user.Direct;
            }
        }
    }
    if (partner)
        return Report(TaskStatus::Passed);
    return Report(TaskStatus::Failed, Extensions::ReplaceFirst(kNonDirectCompany, "{0}", vendorName));
}

std::string GDExportVerify::TakeOrder() {
    std::optional<GalleryOrder::Placed> placed;
    {
        const std::lock_guard lock(mHandoff->Mutex);
        placed = std::exchange(mHandoff->Placed, std::nullopt);
    }
    if (!placed)
        return kUnableToConnect;
    if (!Order()->ApplyPlaced(std::move(*placed)))
        return Order()->FailureReason() == GalleryOrder::kBadOrderId ? GalleryOrder::kBadOrderId
                                                                     : kUnableToConnect;
    const auto folder = Order()->OrderFolder();
    if (!folder || !folder->Exists()) {
        Order()->Cancel();
        return kNoOrderFolder;
    }
    return {};
}

std::shared_ptr<Dictionary> GDExportVerify::ApplyResult(std::size_t index,
                                                        const std::shared_ptr<Dictionary>& values) {
    if (!values || Closed() || !mHandoff)
        return values;
    if (index == kOrder) {
        const auto failure = TakeOrder();
        if (!failure.empty()) {
            values->SetValue(VerifyTaskEntry::kStatusKey, static_cast<int>(TaskStatus::Failed));
            values->SetValue(kFailureKey, failure);
        }
    }
    const auto failure = values->Lookup<std::string>(kFailureKey, std::string());
    if (!failure.empty()) {
        mFailureReason = failure;
        AppLog::Error(this, Tasks()[index]->TaskName() + ": " + failure);
    }
    return values;
}
