#include "online/orders/OrderUploadService.h"

#include "core/extensions/SortExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "platform/Thread.h"

#include <any>
#include <filesystem>
#include <system_error>

namespace {

using UploadStatus = GlobalDefs::UploadStatus;
using ProcessingStatus = GlobalDefs::ProcessingStatus;

// Sets a flag for as long as it lives, so that a scan or a processing step that ends by an
// exception never leaves its guard set and every later one refused.
class FlagScope {
public:
    explicit FlagScope(std::atomic<bool>& flag) : mFlag(flag) {}
    ~FlagScope() { mFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    std::atomic<bool>& mFlag;
};

} // namespace

OrderUploadService::OrderUploadService(platform::FolderItem ordersDirectory,
                                       std::shared_ptr<IOrderDataService> dataService)
    : mOrdersDirectory(std::move(ordersDirectory)), mOrderDataService(std::move(dataService)) {
    if (!mOrderDataService)
        throw FException("The order upload service needs an order data service.");
    mOrders.ItemAdded = [this](GlobalDefs::ObservableDictionary& dictionary, const Pair& pair) {
        HandleItemAdded(dictionary, pair);
    };
    mOrders.ItemRemoved = [this](GlobalDefs::ObservableDictionary& dictionary, const Pair& pair) {
        HandleItemRemoved(dictionary, pair);
    };
    mUploadQueue.QueueChanged = [this](UploadQueueType& queue) { HandleQueueChanged(queue); };
}

OrderUploadService::~OrderUploadService() {
    mOrders.ItemAdded = nullptr;
    mOrders.ItemRemoved = nullptr;
    mUploadQueue.QueueChanged = nullptr;
}

OrderUploadService::ControllerPtr OrderUploadService::Controller(const std::string& orderId) const {
    if (!mOrders.HasKey(orderId))
        return nullptr;
    try {
        return std::any_cast<ControllerPtr>(mOrders.GetValue(orderId));
    } catch (const std::exception&) {
        // Removed by another thread between the two calls, or not a controller.
        return nullptr;
    }
}

std::vector<OrderUploadService::ControllerPtr> OrderUploadService::Controllers() const {
    std::vector<ControllerPtr> controllers;
    for (const auto& value : mOrders.Values())
        if (const auto* controller = std::any_cast<ControllerPtr>(&value); controller && *controller)
            controllers.push_back(*controller);
    return controllers;
}

void OrderUploadService::Start(int pollingInterval) {
    if (mQueueThread)
        return;
    mStopping = false;
    mQueueThread = std::make_unique<QueueProcessingThread>(shared_from_this());
    mQueueThread->SetPollingInterval(pollingInterval);
    mQueueThread->Start();
}

void OrderUploadService::Stop() {
    if (!mQueueThread)
        return;
    mStopping = true;
    mQueueThread->Stop();
    mQueueThread->RequestStop();
    mQueueThread->Join();
    // The thread held the service; the caller still does.
    mQueueThread.reset();
    mStopping = false;
}

void OrderUploadService::HandleItemAdded(GlobalDefs::ObservableDictionary&, const Pair& pair) {
    OrdersChanged.Raise(*this);
    if (const auto* controller = std::any_cast<ControllerPtr>(&pair.Right))
        OrderAdded.Raise(*this, *controller);
}

void OrderUploadService::HandleItemRemoved(GlobalDefs::ObservableDictionary&, const Pair& pair) {
    OrdersChanged.Raise(*this);
    if (const auto* controller = std::any_cast<ControllerPtr>(&pair.Right))
        OrderRemoved.Raise(*this, *controller);
}

void OrderUploadService::HandleQueueChanged(UploadQueueType&) {
    QueueChanged.Raise(*this);
}

// ---- The folder scan ----

void OrderUploadService::CheckForNewOrders() {
    if (mCheckingForOrders.exchange(true))
        return;
    const FlagScope checking(mCheckingForOrders);
    try {
        // Entries that disappear during the scan shorten it: the count is read before each one.
        for (int i = 1; i <= mOrdersDirectory.Count(); ++i) {
            const auto entry = mOrdersDirectory.Item(i);
            if (entry && entry->IsFolder())
                CheckOrderFolder(*entry);
            platform::YieldToNextThread();
        }
        PurgeOrders();
    } catch (const std::exception& e) {
        AppLog::Error(this, std::string("The orders folder could not be scanned: ") + e.what());
    }
}

void OrderUploadService::CheckOrderFolder(const platform::FolderItem& folder) {
    const std::string name = folder.Name();
    if (const auto bad = mBadFolders.find(name);
        bad != mBadFolders.end() && bad->second.AccessAttempts >= kMaxAccessAttempts)
        return;
    try {
        const auto manifestFile = folder.Child(Manifest::kFileName);
        if (manifestFile && manifestFile->Exists()) {
            auto manifest = std::make_shared<::Manifest>(*manifestFile);
            // The id names the order in requests and, through the manifest, its folder.
            if (!Guid::IsWellFormed(manifest->OrderId))
                throw FException("The order id \"" + manifest->OrderId + "\" is not a GUID.");
            auto controller = Controller(manifest->OrderId);
            if (!controller) {
                auto order = std::make_shared<::Order>(manifest);
                order->SetOrderDirectory(folder);
                // Only a running upload is uploading: a manifest that says so was left by a
                // program that ended during the upload, which goes on from where it stopped.
                if (order->OrderUploadStatus() == UploadStatus::Uploading)
                    order->SetOrderUploadStatus(UploadStatus::Pending);
                if (mOrderDataService->IsOnline() && RefreshOrderDetails(*order)) {
                    MoveOrderAside(*order);
                    mBadFolders.erase(name);
                    return;
                }
                controller = std::make_shared<OrderController>(order);
                mOrders.SetValue(order->OrderId(), controller);
            }
            if (controller->OrderUploadStatus() == UploadStatus::Pending)
                mUploadQueue.Enqueue(controller);
        }
        mBadFolders.erase(name);
    } catch (const std::exception& e) {
        NoteFailedFolder(folder, e);
    }
}

void OrderUploadService::NoteFailedFolder(const platform::FolderItem& folder, const std::exception& error) {
    const std::string name = folder.Name();
    auto found = mBadFolders.find(name);
    if (found == mBadFolders.end())
        found = mBadFolders.emplace(name, FailedOrderFolder(folder, std::current_exception())).first;
    FailedOrderFolder& failed = found->second;
    ++failed.AccessAttempts;
    AppLog::Error(this,
                  Extensions::ReplaceFirst(Extensions::ReplaceFirst(kErrorReadingOrdersDirecotry(), "{0}",
                                                                    std::to_string(failed.AccessAttempts)),
                                           "{1}", name) +
                      "\n" + error.what());
    if (failed.AccessAttempts == kMaxAccessAttempts)
        AppLog::Error(this, Extensions::ReplaceFirst(kSkippingBadFolder(), "{0}", name) + "\n");
}

void OrderUploadService::PurgeOrders() {
    if (mOrders.Count() <= kKeptOrders)
        return;
    const auto oldestFirst = Extensions::MergeSort(
        Controllers(), static_cast<std::int32_t>(GlobalDefs::OrderCompareField::ManifestDate));
    for (const auto& controller : oldestFirst) {
        if (controller->OrderUploadStatus() == UploadStatus::Uploaded)
            // An order the queue thread is refreshing is left for the next scan.
            mClaims.RunUnclaimed(controller, [&] { TakeAway(controller); });
        platform::YieldToNextThread();
        if (mOrders.Count() <= kKeptOrders)
            break;
    }
}

// ---- Folders and files ----

bool OrderUploadService::InOrdersFolder(const platform::FolderItem& item) const {
    const auto parent = item.Parent();
    return parent && platform::FolderItem::IsSingleComponent(item.Name()) &&
           parent->NativePath().lexically_normal() == mOrdersDirectory.NativePath().lexically_normal();
}

void OrderUploadService::DeleteOrderFolder(const platform::FolderItem& folder) {
    try {
        if (!InOrdersFolder(folder) || !folder.Exists())
            return;
        // A link in place of the order folder goes, never what it points to.
        if (folder.IsSymbolicLink())
            platform::FolderItem(folder).Delete();
        else
            Extensions::DeleteRecursive(folder, false);
    } catch (const std::exception&) {
        // What could not be deleted stays on disk; the caller goes on either way.
    }
}

void OrderUploadService::DeleteOrder(const Order& order) {
    if (const auto folder = order.OrderDirectory())
        DeleteOrderFolder(*folder);
}

void OrderUploadService::DeleteOrder(const std::string& folderName) {
    if (const auto folder = mOrdersDirectory.Child(folderName))
        DeleteOrderFolder(*folder);
}

void OrderUploadService::DeleteFiles(const Order& order) {
    if (order.OrderUploadStatus() != UploadStatus::Uploaded)
        return;
    const auto folder = order.OrderDirectory();
    if (!folder || !InOrdersFolder(*folder) || folder->IsSymbolicLink())
        return;
    for (const auto& image : order.Images()) {
        try {
            if (auto file = folder->Child(image.FileData); file && file->Exists() && !file->IsFolder())
                file->Delete();
        } catch (const std::exception&) {
            // The next file is still tried.
        }
        platform::YieldToNextThread();
    }
}

void OrderUploadService::MoveOrderAside(const Order& order) {
    const auto folder = order.OrderDirectory();
    if (!folder || !InOrdersFolder(*folder) || !folder->Exists())
        return;
    auto aside = mOrdersDirectory.Child(kMovedAsideFolder);
    if (!aside->Exists())
        aside->CreateAsFolder(platform::FileAccess::OwnerOnly);
    const auto target = Extensions::UniqueFile(*aside->Child(folder->Name()), 1, "-");
    std::error_code error;
    // A rename moves a link itself, never what it points to.
    std::filesystem::rename(folder->NativePath(), target.NativePath(), error);
    if (error)
        AppLog::Error(
            this, "The folder of order " + order.OrderId() +
                      ", which the service no longer knows, could not be moved aside: " + error.message());
    else
        AppLog::Info(this, "The service no longer knows order " + order.OrderId() +
                               "; its folder was moved to " + target.NativePathText());
}

void OrderUploadService::ContinueOrder(const Order& order) {
    mOrderDataService->ContinueOrder(order);
}

// ---- Removing and cancelling ----

bool OrderUploadService::IsKept(const ControllerPtr& controller) const {
    return controller && Controller(controller->Order()->OrderId()) == controller;
}

void OrderUploadService::TakeAway(const ControllerPtr& controller) {
    DeleteOrder(*controller->Order());
    if (IsKept(controller))
        mOrders.Remove(controller->Order()->OrderId());
}

void OrderUploadService::RemoveOrder(const ControllerPtr& controller, DoneHandler done) {
    if (!controller)
        return;
    mUploadQueue.Remove(controller);
    controller->Pause();
    const std::weak_ptr<OrderUploadService> weakService = weak_from_this();
    mClaims.WhenReleased(controller, [weakService, controller, done = std::move(done)] {
        const auto service = weakService.lock();
        if (service)
            service->TakeAway(controller);
        if (done)
            done(service != nullptr);
    });
}

void OrderUploadService::CancelOrder(const ControllerPtr& controller, DoneHandler done) {
    if (!controller)
        return;
    mUploadQueue.Remove(controller);
    const UploadStatus before = controller->OrderUploadStatus();
    controller->Pause();
    const std::weak_ptr<OrderUploadService> weakService = weak_from_this();
    mClaims.WhenReleased(controller, [weakService, controller, before, done = std::move(done)] {
        const auto service = weakService.lock();
        bool taken = false;
        if (service) {
            if (service->mOrderDataService->UpdateOrderStatus(controller->Order()->OrderId(),
                                                              kCancelledStatus)) {
                service->TakeAway(controller);
                taken = true;
            } else if (before == UploadStatus::Pending || before == UploadStatus::Uploading) {
                // The service keeps the order, so it still has to be sent.
                controller->Resume();
                service->mUploadQueue.Enqueue(controller);
            } else {
                controller->SetOrderUploadStatus(before);
            }
        }
        if (done)
            done(taken);
    });
}

// ---- Upload processing (queue thread) ----

void OrderUploadService::ProcessQueue() {
    if (mProcessing.exchange(true))
        return;
    const FlagScope processing(mProcessing);
    while (mUploadQueue.HasItems() && !mUploadQueue.Paused() && !mStopping) {
        if (!mOrderDataService->IsOnline())
            break;
        const auto controller = mUploadQueue.Dequeue();
        if (!controller)
            break;
        const auto claim = mClaims.Take(controller);
        // Taken away by the main thread between the two steps above.
        if (!IsKept(controller))
            continue;
        if (!ProcessOrder(*controller))
            break;
        platform::YieldToNextThread();
    }
}

bool OrderUploadService::ProcessOrder(OrderController& controller) {
    const auto& order = controller.Order();
    try {
        if (order->OrderUploadStatus() != UploadStatus::Paused) {
            VerifyStatus(*order);
            if (order->ChangeUploadStatus(UploadStatus::Pending, UploadStatus::Uploading)) {
                // Written at once, so a program ended during the upload leaves a manifest that
                // the next scan takes up again, whatever the status written before.
                order->Manifest()->WriteManifest(UploadStatus::Uploading);
                if (UploadMultiPart(controller)) {
                    order->Manifest()->StatusReport = kPendingStatus;
                    if (!ReportUploaded(*order, UploadStatus::Uploading))
                        order->ChangeUploadStatus(UploadStatus::Uploading, UploadStatus::Pending);
                } else if (mStopping) {
                    order->ChangeUploadStatus(UploadStatus::Uploading, UploadStatus::Pending);
                } else if (order->ChangeUploadStatus(UploadStatus::Uploading, UploadStatus::Failed)) {
                    AppLog::Error(this, kCouldNotUploadOrder + std::to_string(order->Number()));
                }
            }
        }
        order->Manifest()->WriteManifest(order->OrderUploadStatus());
        return true;
    } catch (const std::exception& e) {
        AppLog::Error(this, kCouldNotUploadOrder + std::to_string(order->Number()));
        AppLog::Error(this, e.what());
        // The order stays one the user can retry, and its manifest says so when it can be written.
        order->ChangeUploadStatus(UploadStatus::Uploading, UploadStatus::Failed);
        try {
            order->Manifest()->WriteManifest(order->OrderUploadStatus());
        } catch (const std::exception& writeError) {
            AppLog::Error(this, writeError.what());
        }
        return false;
    }
}

bool OrderUploadService::UploadMultiPart(OrderController& controller) {
    const auto& order = controller.Order();
    const auto& manifest = order->Manifest();
    try {
        // Without the list every file would be sent again, those the service holds included.
        const auto uploaded = mOrderDataService->GetOrderFileList(order->OrderId());
        if (!uploaded)
            return false;
        const auto images = order->Images();
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (order->OrderUploadStatus() == UploadStatus::Paused || mStopping)
                return false;
            if (manifest)
                manifest->Error.clear();
            RoFile image = images[i];
            const auto folder = order->OrderDirectory();
            const auto file = folder ? folder->Child(image.FileData) : std::nullopt;
            // A link could send any file the user can read.
            if (!file || !file->Exists() || file->IsSymbolicLink() || file->IsFolder())
                return false;
            image.File = file->NativePath();
            if (!AlreadyUploaded(image, *uploaded)) {
                const auto reply = mOrderDataService->AttachFileToOrder(order->OrderId(), image);
                order->ForgetFileContent(i);
                if (!reply || reply->Md5.empty()) {
                    if (manifest && reply)
                        manifest->Error = reply->Error;
                    return false;
                }
            }
            controller.SetUploadedFileCount(static_cast<std::int32_t>(i + 1));
            platform::YieldToNextThread();
        }
        return true;
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        return false;
    }
}

bool OrderUploadService::AlreadyUploaded(const RoFile& file,
                                         const IOrderDataService::FileList& uploadedFiles) const {
    for (const auto& details : uploadedFiles) {
        if (details && details->FileName == file.FileName)
            return true;
        platform::YieldToNextThread();
    }
    return false;
}

bool OrderUploadService::ServiceHoldsEveryFile(const Order& order) {
    const auto uploaded = mOrderDataService->GetOrderFileList(order.OrderId());
    if (!uploaded)
        return false;
    for (const auto& image : order.Images())
        if (!AlreadyUploaded(image, *uploaded))
            return false;
    return true;
}

void OrderUploadService::VerifyStatus(Order& order) {
    const UploadStatus status = order.OrderUploadStatus();
    if (status == UploadStatus::Failed || status == UploadStatus::Uploaded)
        return;
    if (ServiceHoldsEveryFile(order))
        ReportUploaded(order, status);
}

bool OrderUploadService::ReportUploaded(Order& order, UploadStatus from) {
    const auto& manifest = order.Manifest();
    // An order still CREATED on the service whose files are all there was never reported: the
    // program ended between the last file and the report.
    if (order.OrderProcessingStatus() == ProcessingStatus::Unknown)
        RefreshOrderDetails(order);
    const bool owed = (manifest && !manifest->StatusReport.empty()) ||
                      order.OrderProcessingStatus() == ProcessingStatus::Created;
    if (owed) {
        if (manifest) {
            manifest->StatusReport = kPendingStatus;
            // The report owed survives the program ending before the service has it.
            manifest->WriteManifest(order.OrderUploadStatus());
        }
        if (!TellServiceUploaded(order))
            return false;
    }
    return order.ChangeUploadStatus(from, UploadStatus::Uploaded);
}

bool OrderUploadService::TellServiceUploaded(Order& order) {
    if (!mOrderDataService->UpdateOrderStatus(order.OrderId(), kPendingStatus))
        return false;
    if (const auto& manifest = order.Manifest())
        manifest->StatusReport.clear();
    return true;
}

bool OrderUploadService::RefreshOrderDetails(Order& order) {
    // The copy starts from a status no successful reading gives, so a reading that failed is
    // told apart from one that gave a status without a value of its own.
    ::Order probe(order.OrderId());
    probe.SetOrderProcessingStatus(ProcessingStatus::NotFound);
    if (mOrderDataService->FillOrderDetails(probe)) {
        // A 404 while the service itself is down comes from whatever stands in front of it.
        if (!mOrderDataService->IsOnline())
            return false;
        order.SetOrderProcessingStatus(ProcessingStatus::NotFound);
        return true;
    }
    if (probe.OrderProcessingStatus() != ProcessingStatus::NotFound) {
        if (probe.Number() != 0)
            order.SetNumber(probe.Number());
        order.SetOrderProcessingStatus(probe.OrderProcessingStatus());
    }
    return false;
}

void OrderUploadService::RefreshStatus() {
    if (!mOrderDataService->IsOnline())
        return;
    for (const auto& controller : Controllers()) {
        if (mStopping)
            return;
        const auto claim = mClaims.Take(controller);
        if (!IsKept(controller))
            continue;
        const auto& order = controller->Order();
        try {
            if (RefreshOrderDetails(*order)) {
                // The entry stays, showing the order as no longer on the service.
                MoveOrderAside(*order);
            } else if (order->OrderProcessingStatus() != ProcessingStatus::Completed &&
                       order->OrderUploadStatus() != UploadStatus::Uploaded) {
                VerifyStatus(*order);
                if (order->OrderUploadStatus() == UploadStatus::Uploaded)
                    order->Manifest()->WriteManifest(UploadStatus::Uploaded);
            }
        } catch (const std::exception& e) {
            AppLog::Error(this,
                          "The state of order " + order->OrderId() + " could not be refreshed: " + e.what());
        }
        platform::YieldToNextThread();
    }
}
