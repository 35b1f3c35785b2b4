#include "ordering/galleryorder/GDExportVerify.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/threads/Task.h"
#include "core/types/Dictionary.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "export/run/ExportFailures.h"
#include "online/service/RestConnectorCatalogue.h"
#include "online/service/RoOrder.h"
#include "online/service/RoUser.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "persistence/settings/CatalogueRecords.h"
#include "platform/JSONItem.h"

#include <algorithm>
#include <optional>

namespace {

enum Job : std::size_t { kCompany, kOrder };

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
    ValidateHandlers().Add([this](WizardStepBase&) { return mPage.AllPassed(); });
}

GDExportVerify::~GDExportVerify() {
    DropUntakenOrder();
}

void GDExportVerify::Event_Open() {
    mHandoff = std::make_shared<OrderHandoff>();
    mPage.Open();
}

void GDExportVerify::Event_Closed() {
    mPage.Close();
    DropUntakenOrder();
}

std::vector<std::string> GDExportVerify::Captions() const {
    if (Order()->IsDirectOrder())
        return {kVerifyingSizeData, kBeginningOrder};
    return {kVerifyingSizeData};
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
    // The order's own folder, made before the order is recorded as ready for its files.
    const std::string reason = folder ? ExportFailures::MakeFolder(*folder) : std::string();
    if (!folder || !reason.empty()) {
        Order()->Cancel();
        return reason.empty() ? std::string(kNoOrderFolder) : std::string(kNoOrderFolder) + "\n" + reason;
    }
    return {};
}

std::string GDExportVerify::Apply(std::size_t index, Dictionary&) {
    if (!mHandoff || index != kOrder)
        return {};
    return TakeOrder();
}
