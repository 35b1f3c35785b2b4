#pragma once
// One order folder while the program runs: built from the folder's manifest, it carries the
// order's id and names for display, its files as order file records, its local upload status and
// the processing status the online service reports, and the links for finishing or tracking the
// order in the web browser.
//
// Shared between the main thread and the upload service's queue thread: the names, the id, the
// type and the manifest are fixed by the constructor; the statuses and the number are atomic,
// and the folder and the file records are read and changed under the order's own lock. A status
// event is raised on the thread that changed the status.
#include "core/types/Date.h"
#include "core/types/IComparer.h"
#include "online/orders/Manifest.h"
#include "online/orders/OrderEvent.h"
#include "online/orders/OrderStates.h"
#include "online/service/RoFile.h"
#include "platform/FolderItem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class Order : public GlobalDefs::IComparer {
public:
    using UploadStatus = GlobalDefs::UploadStatus;
    using ProcessingStatus = GlobalDefs::ProcessingStatus;

    // Builds the order from a manifest read from its file or built in memory: its upload status,
    // id and names, and one file record per entry of "files", pointed at the entry's "fileData"
    // in the order folder. Raises FException for a missing manifest, an entry whose "fileData" is
    // missing or not a plain file name, and entries without an order folder to find them in (an
    // order id that is not a well-formed GUID).
    explicit Order(std::shared_ptr<::Manifest> manifest);
    // An order known only by its id, pending, without files.
    explicit Order(std::string orderId);

    const std::string& OrderId() const { return mOrderId; }
    const std::string& Name() const { return mName; } // the album name
    const std::string& BookName() const { return mBookName; }
    const std::string& CompanyName() const { return mCompanyName; }
    GlobalDefs::EnumOrderType OrderType() const { return mOrderType; }
    const std::shared_ptr<::Manifest>& Manifest() const { return mManifest; }

    // The number the online service gives the order; 0 until known.
    std::int32_t Number() const { return mNumber.load(); }
    void SetNumber(std::int32_t number) { mNumber = number; }

    // Copies of the file records, in manifest order.
    std::vector<RoFile> Images() const;
    std::size_t FileCount() const;
    // Lets go of the content a record held in memory once the file is sent.
    void ForgetFileContent(std::size_t index);

    // The folder set by the folder scan, else the folder named by the order id in the orders
    // folder (not created); none for an id that is not a well-formed GUID.
    std::optional<platform::FolderItem> OrderDirectory() const;
    void SetOrderDirectory(std::optional<platform::FolderItem> folder);

    UploadStatus OrderUploadStatus() const { return mUploadStatus.load(); }
    // Raises UploadStatusChanged when the value differs from the one it replaces.
    void SetOrderUploadStatus(UploadStatus status);
    // Sets `to` only while the status is still `from`, so a pause or resume made meanwhile by
    // another thread is never overwritten; answers whether it did.
    bool ChangeUploadStatus(UploadStatus from, UploadStatus to);

    ProcessingStatus OrderProcessingStatus() const { return mProcessingStatus.load(); }
    // Raises ProcessingStatusChanged when the value differs from the one it replaces.
    void SetOrderProcessingStatus(ProcessingStatus status);

    // When the manifest file was made; none when the manifest was never read from a file.
    // Without a manifest: now.
    std::optional<Date> ManifestCreated() const;

    // The web shop's page for finishing the order and the customer centre's page for tracking
    // it; the user and order ids are percent-encoded.
    std::string ContinueURL() const;
    std::string TrackURL() const;

    // Fields of GlobalDefs::OrderCompareField; -1 (IComparer::kSameItem) compares the ids as 4
    // does. Unknown fields give 0. Raises FException when either object is no order.
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t field) const override;
    static std::int32_t CompareByManifestDate(const Order& a, const Order& b);
    static std::int32_t CompareByName(const Order& a, const Order& b);
    static std::int32_t CompareByOrderId(const Order& a, const Order& b);
    static std::int32_t CompareByOrderStatus(const Order& a, const Order& b);
    static std::int32_t CompareByUploadStatus(const Order& a, const Order& b);

    OrderEvent<Order&, UploadStatus, UploadStatus> UploadStatusChanged;
    OrderEvent<Order&, ProcessingStatus, ProcessingStatus> ProcessingStatusChanged;

private:
    std::string mOrderId;
    std::string mName;
    std::string mBookName;
    std::string mCompanyName;
    GlobalDefs::EnumOrderType mOrderType = GlobalDefs::EnumOrderType::Album;
    std::shared_ptr<::Manifest> mManifest;
    std::atomic<std::int32_t> mNumber{0};
    std::atomic<UploadStatus> mUploadStatus{UploadStatus::Pending};
    std::atomic<ProcessingStatus> mProcessingStatus{ProcessingStatus::Unknown};

    mutable std::mutex mMutex; // guards the two below
    std::vector<RoFile> mImages;
    mutable std::optional<platform::FolderItem> mDirectory;
};
