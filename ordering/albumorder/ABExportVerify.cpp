#include "ordering/albumorder/ABExportVerify.h"

#include "album/export/AlbumValidator.h"
#include "album/model/Album.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/threads/Task.h"
#include "core/types/Dictionary.h"
#include "export/album/AlbumPictureExport.h"
#include "export/run/ExportFailures.h"
#include "export/run/ExportRun.h"
#include "model/project/MissingFiles.h"
#include "model/project/ProjectManager.h"
#include "online/orders/OrderUploadService.h"
#include "online/orders/ProjectItemOrders.h"
#include "online/service/RestConnector.h"
#include "online/service/RestConnectorCatalogue.h"
#include "online/service/RoOrder.h"
#include "online/service/RoOrderItem.h"
#include "online/service/RoOrderMeta.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"

namespace {

enum Job : std::size_t { kSizes, kConstraints, kImages, kOrder };

using TaskStatus = ABExportVerify::TaskStatus;

std::shared_ptr<Dictionary> Outcome(const std::string& failure) {
    return OrderChecks::Report(failure.empty() ? TaskStatus::Passed : TaskStatus::Failed, failure);
}

// A stored size without a date is older than any dated catalogue record.
bool Newer(const std::optional<Date>& service, const std::optional<Date>& stored) {
    return service && (!stored || *service > *stored);
}

std::string Twice(std::int32_t value) {
    return std::to_string(2 * static_cast<std::int64_t>(value));
}

} // namespace

ABExportVerify::SizeFacts ABExportVerify::SizeFacts::Of(PrintSize& size) {
    return {size.Id(),        size.Width(),      size.Height(),        size.Dpi(),
            size.SingleWidth, size.SingleHeight, size.SingleFirstLast, size.LastModified};
}

ABExportVerify::ABExportVerify() {
    SetName(kVerifyAlbum);
    ValidateHandlers().Add([this](WizardStepBase&) { return mPage.AllPassed(); });
}

std::vector<std::string> ABExportVerify::Captions() const {
    return {kVerifyingSizeData, kVerifyingAlbumConstraints, kVerifyingImagePaths, kBeginningOrder};
}

// --- The checks' values ------------------------------------------------------------------------

VerifyTaskEntry::TaskRunEvent ABExportVerify::PrepareJob(std::size_t index) {
    VerifyTaskEntry::TaskRunEvent job;
    const auto& choices = Choices();
    const auto& album = Services().Album;
    switch (index) {
    case kSizes: {
        if (!choices.PSize || !choices.CoverSize) {
            job = [](Task& task) { task.UpdateUI(Report(TaskStatus::Failed, kNoSizes)); };
            return job;
        }
        job = [page = SizeFacts::Of(*choices.PSize), cover = SizeFacts::Of(*choices.CoverSize)](Task& task) {
            task.UpdateUI(VerifySizeData(page, cover));
        };
        return job;
    }
    case kConstraints: {
        PageCounts counts;
        if (album) {
            counts.Pages = static_cast<int>(album->Pages.size());
            for (const auto& page : album->Pages)
                counts.Spreads += page->PageType() == AlbumPage::kTypeSpread ? 1 : 0;
        }
        if (const auto& size = choices.PSize) {
            counts.MinPages = size->MinPages;
            counts.MaxPages = size->MaxPages;
            // Without the catalogue the size has no increment rule.
            if (auto* settings = Services().Settings)
                counts.Increment = size->Increment(*settings);
            counts.SingleFirstLast = size->SingleFirstLast;
        }
        job = [counts](Task& task) { task.UpdateUI(Outcome(AlbumConstraintsFailure(counts))); };
        return job;
    }
    case kImages: {
        auto paths = album ? MissingFiles::ImagePaths(album, "album") : std::vector<std::string>();
        job = [paths = std::move(paths)](Task& task) { task.UpdateUI(VerifyImagePaths(paths)); };
        return job;
    }
    case kOrder: {
        OrderRequest request;
        if (album)
            request.AlbumName = album->Name;
        if (choices.PSize) {
            request.VendorId = choices.PSize->VendorId.GuidString();
            request.PageSizeId = choices.PSize->Id().GuidString();
        }
        if (choices.CoverSize)
            request.CoverSizeId = choices.CoverSize->Id().GuidString();
        job = [request, handoff = Panel().Handoff()](Task& task) {
            task.UpdateUI(StartOrder(request, handoff));
        };
        return job;
    }
    default:
        return job;
    }
}

// --- The checks ------------------------------------------------------------------------------------

std::shared_ptr<Dictionary> ABExportVerify::VerifySizeData(const SizeFacts& page, const SizeFacts& cover) {
    std::shared_ptr<PrintSize> servicePage;
    std::shared_ptr<PrintSize> serviceCover;
    if (RestConnector::IsOnline()) {
        servicePage = RestConnector::GetPrintSize(page.Id);
        serviceCover = RestConnector::GetPrintSize(cover.Id);
    }
    if (!servicePage || !serviceCover)
        return Report(TaskStatus::Failed, kUnableToConnect);

    std::string failure;
    auto report = std::make_shared<Dictionary>();
    if (Newer(servicePage->LastModified, page.LastModified)) {
        if (servicePage->Width() != page.Width || servicePage->Height() != page.Height ||
            servicePage->Dpi() != page.Dpi || servicePage->SingleHeight != page.SingleHeight ||
            servicePage->SingleWidth != page.SingleWidth)
            failure = kAlbumSizeChanged;
        else if (!servicePage->Active)
            failure = kAlbumDisabled;
        else if (!servicePage->Direct)
            failure = kAlbumNotDirect;
        else if (servicePage->SingleFirstLast != page.SingleFirstLast)
            failure = kAlbumFirstLastChanged;
        report->SetValue(kPageSizeKey, servicePage);
    } else if (Newer(serviceCover->LastModified, cover.LastModified)) {
        if (serviceCover->Width() != cover.Width || serviceCover->Height() != cover.Height ||
            serviceCover->Dpi() != cover.Dpi)
            failure = kCoverSizeChanged;
        else if (!serviceCover->Active)
            failure = kCoverDisabled;
        else if (!serviceCover->Direct)
            failure = kCoverNotDirect;
        report->SetValue(kCoverSizeKey, serviceCover);
    }
    // Whatever the dates say: a size the lab no longer offers, or that can no longer be ordered
    // through the service, is never ordered.
    if (failure.empty()) {
        if (!servicePage->Active)
            failure = kAlbumDisabled;
        else if (!servicePage->Direct)
            failure = kAlbumNotDirect;
        else if (!serviceCover->Active)
            failure = kCoverDisabled;
        else if (!serviceCover->Direct)
            failure = kCoverNotDirect;
    }
    report->SetValue(VerifyTaskEntry::kStatusKey,
                     static_cast<int>(failure.empty() ? TaskStatus::Passed : TaskStatus::Failed));
    if (!failure.empty())
        report->SetValue(kFailureKey, failure);
    return report;
}

std::string ABExportVerify::AlbumConstraintsFailure(const PageCounts& counts) {
    if (counts.Pages == 0)
        return kNoPages;
    const std::int32_t spreads = counts.Spreads + (counts.SingleFirstLast ? 1 : 0);
    const std::string current = Twice(spreads);
    if (spreads < counts.MinPages)
        return Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kMinimumSpreads, "%MIN%", Twice(counts.MinPages)), "%CUR%", current);
    if (counts.MaxPages > 0 && spreads > counts.MaxPages)
        return Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kMaximumSpreads, "%MAX%", Twice(counts.MaxPages)), "%CUR%", current);
    if (counts.Increment > 1 && spreads % counts.Increment != 0)
        return Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kSpreadIncrement, "%INC%", Twice(counts.Increment)), "%CUR%", current);
    return {};
}

std::shared_ptr<Dictionary> ABExportVerify::VerifyImagePaths(const std::vector<std::string>& paths) {
    return Outcome(MissingFiles::MissingOf(paths).empty() ? std::string() : std::string(kUnableToFindImages));
}

std::shared_ptr<Dictionary>
ABExportVerify::StartOrder(const OrderRequest& request,
                           const std::shared_ptr<ABExportWizardMainPanel::OrderHandoff>& handoff) {
    const auto order = RestConnector::CreateOrder(GlobalDefs::EnumOrderType::Album, request.VendorId);
    if (!order)
        return Report(TaskStatus::Failed, kUnableToConnect);
    bool kept = false;
    {
        const std::lock_guard lock(handoff->Mutex);
        if (!handoff->Cancelled) {
            handoff->Created = order;
            kept = true;
        }
    }
    if (!kept) {
        // The wizard was cancelled while the order was being made: nobody else knows of it.
        ABExportWizardMainPanel::CancelOnService(*order);
        return Report(TaskStatus::Failed, kUnableToConnect);
    }
    auto report = Report(TaskStatus::Failed, kUnableToConnect);
    report->SetValue(kOrderKey, order);
    // The id names the order's folder: it must be an id and nothing else.
    if (!Guid::IsWellFormed(order->Id)) {
        report->SetValue(kFailureKey, std::string(kBadOrderId));
        return report;
    }
    const auto albumItem = RestConnector::CreateOrderItem(order->Id, request.PageSizeId, 1);
    if (!albumItem)
        return report;
    report->SetValue(kAlbumItemKey, albumItem->Id);
    const auto coverItem = RestConnector::CreateOrderItem(order->Id, request.CoverSizeId, 1);
    if (!coverItem)
        return report;
    report->SetValue(kCoverItemKey, coverItem->Id);
    if (!RestConnector::CreateOrderMeta(order->Id, kDescriptionKey, 1, request.AlbumName))
        return report;
    report->SetValue(VerifyTaskEntry::kStatusKey, static_cast<int>(TaskStatus::Passed));
    report->Remove(kFailureKey);
    return report;
}

// --- The findings ------------------------------------------------------------------------------------

std::string ABExportVerify::Apply(std::size_t index, Dictionary& values) {
    auto& choices = Choices();
    const auto& album = Services().Album;
    if (const auto page = values.Lookup<std::shared_ptr<PrintSize>>(kPageSizeKey, nullptr)) {
        page->CoverId = choices.CoverSize ? std::optional<Guid>(choices.CoverSize->Id()) : std::nullopt;
        choices.PSize = page;
        if (album)
            album->SetPrintSize(page);
    }
    if (const auto cover = values.Lookup<std::shared_ptr<PrintSize>>(kCoverSizeKey, nullptr)) {
        choices.CoverSize = cover;
        if (choices.PSize)
            choices.PSize->CoverId = cover->Id();
        if (album)
            album->SetCoverSize(cover);
    }
    const bool passed =
        values.Lookup<int>(VerifyTaskEntry::kStatusKey, 0) == static_cast<int>(TaskStatus::Passed);
    // The photographs are put to the photographer once their files are found, before the order
    // is made on the service.
    if (index == kImages)
        return passed ? ConfirmPhotos() : std::string();
    if (index != kOrder)
        return {};
    auto& state = State();
    if (const auto order = values.Lookup<std::shared_ptr<RoOrder>>(kOrderKey, nullptr)) {
        state.Order = order;
        state.orderId = order->Id;
    }
    SetAlbumOrderItemId(values.Lookup<std::string>(kAlbumItemKey, std::string()));
    SetCoverOrderItemId(values.Lookup<std::string>(kCoverItemKey, std::string()));
    if (!passed)
        return {};
    // Success is shown only once the order has its folder and its link to the album.
    return RecordOrder();
}

std::string ABExportVerify::ConfirmPhotos() {
    const auto& album = Services().Album;
    if (!album)
        return {};
    // The print files as the order's files step writes them: every page at its print size, a
    // spread in two halves when the size is printed so.
    const AlbumValidator validator(album);
    PageExportRun run;
    run.Pages = album->GetPages();
    run.HasCover = validator.HasCover();
    run.HasSingle = validator.HasSinglePages();
    const auto size = album->PrintSize();
    run.SplitSpreads = size && size->ExportAsSplits();
    const auto plan = AlbumPictureExport::PlanPages(run).Files;
    return ExportRun::ConfirmPhotos(plan, AlbumPictureExport::kEnlargedPhotosTxt,
                                    AlbumPictureExport::kEnlargedPhotosHint)
               ? std::string()
               : std::string(kPhotosToChange);
}

std::string ABExportVerify::RecordOrder() {
    const auto& services = Services();
    const auto& id = orderId();
    const auto db = services.ProjectDb ? services.ProjectDb() : nullptr;
    if (!db || !services.Album || !services.Projects)
        return kNotLinked;
    std::optional<platform::FolderItem> folder;
    if (services.OrderService)
        folder = services.OrderService->OrdersDirectory().Child(id);
    if (!folder)
        return kNoOrderFolder;
    // The order's own folder, made before the order is linked to the album.
    if (const auto reason = ExportFailures::MakeFolder(*folder); !reason.empty())
        return std::string(kNoOrderFolder) + "\n" + reason;
    ProjectItemOrders::AddOrder(services.Projects->Storage().Records.Access(), db,
                                services.Album->Id().GuidString(), id);
    State().exportFolder = folder;
    return {};
}
