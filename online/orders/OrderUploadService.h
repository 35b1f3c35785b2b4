#pragma once
// Sends finished orders to the online ordering service. The ordering wizards hand an order over
// as an order folder with a "manifest.json" in the orders folder; the folder scan
// (CheckForNewOrders, main thread, from the order watch) turns each folder into a local order
// with one OrderController in Orders and queues the pending ones in UploadQueue; the queue
// thread (Start) works the queue off file by file (ProcessQueue) and now and then refreshes every
// order's state on the service (RefreshStatus).
//
// Threads. Orders and UploadQueue take their own locks; the statuses of orders are atomic and
// changed only by transitions that cannot undo a pause or resume made meanwhile. The queue
// thread claims the order it works on (OrderClaims), and whatever the main thread does to an
// order's folder or to its place in Orders waits until that claim has ended, so a pause still
// takes effect between two files and a removed order is never written to again. Events are
// raised on the thread that made the change.
//
// Files. Order ids must be well-formed GUIDs and file names plain names before either becomes
// a path; an order's folder must lie directly in the orders folder; deletes never follow a
// symbolic link, and a file that is a link is never sent. An order that the service no longer
// knows has its folder moved aside into the orders folder's ".removed" folder, not deleted.
#include "core/types/IQueueable.h"
#include "core/types/ObservableDictionary.h"
#include "core/types/Queue.h"
#include "online/orders/FailedOrderFolder.h"
#include "online/orders/IOrderDataService.h"
#include "online/orders/OrderClaims.h"
#include "online/orders/OrderController.h"
#include "online/orders/OrderEvent.h"
#include "online/orders/QueueProcessingThread.h"
#include "platform/FolderItem.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OrderUploadService : public GlobalDefs::IQueueable,
                           public std::enable_shared_from_this<OrderUploadService> {
public:
    using ControllerPtr = std::shared_ptr<OrderController>;
    using UploadQueueType = GlobalDefs::Queue<OrderController>;
    // Told on the main thread whether the order was taken away.
    using DoneHandler = std::function<void(bool)>;

    static std::string kErrorReadingOrdersDirecotry() {
        return "An error occurred on attempt number {0} while reading the orders directory for folder "
               "'{1}'. ";
    }
    static std::string kSkippingBadFolder() {
        return "Skipping processing of folder {0} due to 3 or more failed access attempts.";
    }
    static constexpr const char* kCouldNotUploadOrder = "Could not upload order: ";
    // The status texts the service is told.
    static constexpr const char* kPendingStatus = "PENDING";
    static constexpr const char* kCancelledStatus = "CANCELLED";
    // Where the folders of orders that the service no longer knows are moved, in the orders folder.
    static constexpr const char* kMovedAsideFolder = ".removed";
    // Failed readings after which a folder is passed over for the rest of the run.
    static constexpr std::int32_t kMaxAccessAttempts = 3;
    // Uploaded orders beyond this many are purged, oldest first.
    static constexpr std::size_t kKeptOrders = 10;

    // Reads nothing and starts nothing. Raises FException without a data service.
    OrderUploadService(platform::FolderItem ordersDirectory, std::shared_ptr<IOrderDataService> dataService);
    ~OrderUploadService() override;
    OrderUploadService(const OrderUploadService&) = delete;
    OrderUploadService& operator=(const OrderUploadService&) = delete;

    const platform::FolderItem& OrdersDirectory() const { return mOrdersDirectory; }
    const std::shared_ptr<IOrderDataService>& OrderDataService() const { return mOrderDataService; }
    // Order id to its controller (std::shared_ptr<OrderController>). Callers may remove entries.
    GlobalDefs::ObservableDictionary& Orders() { return mOrders; }
    // Controllers waiting for upload, oldest first. Callers may queue resumed controllers and
    // pause or resume the queue.
    UploadQueueType& UploadQueue() { return mUploadQueue; }
    // Main thread: folder name to its record of failed readings.
    const std::map<std::string, FailedOrderFolder>& BadFolders() const { return mBadFolders; }
    bool CheckingForOrders() const { return mCheckingForOrders.load(); }
    bool Processing() const { return mProcessing.load(); }

    // The controller stored for the order id, or null; and every stored controller.
    ControllerPtr Controller(const std::string& orderId) const;
    std::vector<ControllerPtr> Controllers() const;

    // Starts the queue thread (the running thread keeps the service alive); does nothing while
    // it runs. Main thread.
    void Start(int pollingInterval = QueueProcessingThread::kDefaultPollingInterval);
    // Ends the queue thread at its next safe point and waits for it: between two files, or
    // after the file being sent (an order cut short goes back to pending, its manifest written,
    // and resumes at the next Start). Main thread.
    void Stop();
    bool Running() const { return mQueueThread != nullptr; }

    // One scan of the orders folder, then the purge. Main thread. A failure of one folder is
    // logged and counted against the folder; a failure of the scan itself is logged, and the
    // next scan runs as usual.
    void CheckForNewOrders();
    // Removes uploaded orders, oldest first, while more than kKeptOrders are known. Main thread.
    void PurgeOrders();
    // Deletes the order's folder with everything in it; Orders and UploadQueue stay as they
    // are. Never fails towards the caller.
    void DeleteOrder(const Order& order);
    void DeleteOrder(const std::string& folderName);
    // For an uploaded order: deletes its files from its folder, keeping the folder and the
    // manifest. Never fails towards the caller.
    void DeleteFiles(const Order& order);
    // Opens the order's page in the web browser. Main thread.
    void ContinueOrder(const Order& order);

    // The upload manager's remove and cancel. Main thread. Both first take the order out of the
    // queue and pause it, and act once the queue thread has let go of it. Removing deletes the
    // order's folder and its entry in Orders. Cancelling first tells the service "CANCELLED":
    // when the service refuses, the order is kept with the upload status it had (a pending or
    // interrupted upload queued again).
    void RemoveOrder(const ControllerPtr& controller, DoneHandler done = {});
    void CancelOrder(const ControllerPtr& controller, DoneHandler done = {});

    // Queue thread. One processing step: every queued order in turn, oldest first, until the
    // queue is empty or paused, the service stops answering, the service is stopped or a runtime
    // error occurs.
    void ProcessQueue() override;
    // Queue thread. Reads every order's state on the service; the folder of an order the service
    // no longer knows is moved aside, and an order whose files are all on the service is marked
    // uploaded once the service has been told.
    void RefreshStatus() override;
    // Sends the order's files that the service does not hold yet, one request each. True when
    // every file is on the service; false at the first file that is missing, refused or cannot
    // be sent, when the service's list of the order's files cannot be read, when the order is
    // paused or the service stopped.
    bool UploadMultiPart(OrderController& controller);
    // Whether the list holds a file of the file's service name (letter case counts).
    bool AlreadyUploaded(const RoFile& file, const IOrderDataService::FileList& uploadedFiles) const;
    // Marks the order uploaded when the service holds a file of every one of its names and has
    // been told the upload is complete; a failed order is left alone.
    void VerifyStatus(Order& order);
    // Reads the order's state from the service; true when the service says it no longer knows
    // the order and answers its health check right after (a 404 while the service is down
    // changes nothing).
    bool RefreshOrderDetails(Order& order);

    OrderEvent<OrderUploadService&> OrdersChanged;
    OrderEvent<OrderUploadService&, const ControllerPtr&> OrderAdded;
    OrderEvent<OrderUploadService&, const ControllerPtr&> OrderRemoved;
    OrderEvent<OrderUploadService&> QueueChanged;

private:
    void HandleItemAdded(GlobalDefs::ObservableDictionary& dictionary, const Pair& pair);
    void HandleItemRemoved(GlobalDefs::ObservableDictionary& dictionary, const Pair& pair);
    void HandleQueueChanged(UploadQueueType& queue);

    void CheckOrderFolder(const platform::FolderItem& folder);
    void NoteFailedFolder(const platform::FolderItem& folder, const std::exception& error);
    // One order taken from the queue; false when a runtime error ended its step.
    bool ProcessOrder(OrderController& controller);
    // Tells the service the upload is complete when that is owed (recorded in the manifest, or the
    // service still has the order as CREATED), and then marks the order uploaded, unless its
    // status has moved on from `from` meanwhile. Until the service accepts, the manifest records
    // the report as owed and the order is not uploaded.
    bool ReportUploaded(Order& order, GlobalDefs::UploadStatus from);
    bool TellServiceUploaded(Order& order);
    bool ServiceHoldsEveryFile(const Order& order);
    // Whether the controller is still the one stored for its order.
    bool IsKept(const ControllerPtr& controller) const;
    void TakeAway(const ControllerPtr& controller);
    void MoveOrderAside(const Order& order);
    void DeleteOrderFolder(const platform::FolderItem& folder);
    // Whether the item lies directly in the orders folder.
    bool InOrdersFolder(const platform::FolderItem& item) const;

    platform::FolderItem mOrdersDirectory;
    std::shared_ptr<IOrderDataService> mOrderDataService;
    GlobalDefs::ObservableDictionary mOrders;
    UploadQueueType mUploadQueue;
    std::map<std::string, FailedOrderFolder> mBadFolders;
    std::atomic<bool> mCheckingForOrders{false};
    std::atomic<bool> mProcessing{false};
    std::atomic<bool> mStopping{false};
    OrderClaims mClaims;
    std::unique_ptr<QueueProcessingThread> mQueueThread;
};
