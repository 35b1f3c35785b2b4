#include "online/orders/Order.h"

#include "core/config/AppConfig.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "core/types/TextCompare.h"
#include "online/service/AccountIdentity.h"
#include "platform/Thread.h"

namespace {

template <typename T> std::int32_t Sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

const Order& AsOrder(const GlobalDefs::IComparer& item) {
    const auto* order = dynamic_cast<const Order*>(&item);
    if (order == nullptr)
        throw FException("Only orders can be compared with an order.");
    return *order;
}

// The link with the account's user id and the order id put in, each as a URL component.
std::string OrderLink(std::string base, const std::string& path, const std::string& orderId) {
    return base + path + "userId=" + Extensions::EncodeURLComponent(AccountIdentity::UserID()) +
           "&orderId=" + Extensions::EncodeURLComponent(orderId);
}

} // namespace

Order::Order(std::shared_ptr<::Manifest> manifest) : mManifest(std::move(manifest)) {
    if (!mManifest)
        throw FException("An order cannot be made without its manifest.");
    SetOrderUploadStatus(mManifest->OrderUploadStatus);
    mOrderId = mManifest->OrderId;
    mName = mManifest->AlbumName;
    mBookName = mManifest->BookName;
    mCompanyName = mManifest->CompanyName;

    const auto folder = OrderDirectory();
    for (const auto& entry : mManifest->Files) {
        const platform::JSONItem* fileData = entry.Find("fileData");
        if (fileData == nullptr)
            throw FException("A file of order " + mOrderId + " has no \"fileData\".");
        RoFile file;
        file.FromJSON(entry);
        file.FileData = fileData->ToText();
        // The name comes from the order folder's manifest: it may name a file inside the order
        // folder and nothing else.
        if (!platform::FolderItem::IsSingleComponent(file.FileData))
            throw FException("The file \"" + file.FileData + "\" of order " + mOrderId +
                             " is not a plain file name.");
        if (!folder)
            throw FException("The files of order \"" + mOrderId + "\" have no order folder to be found in.");
        file.File = folder->Child(file.FileData)->NativePath();
        mImages.push_back(std::move(file));
        platform::YieldToNextThread();
    }
    if (EqualsIgnoringCase(mManifest->OrderType, "WALLART"))
        mOrderType = GlobalDefs::EnumOrderType::WallArt;
}

Order::Order(std::string orderId) : mOrderId(std::move(orderId)) {}

std::vector<RoFile> Order::Images() const {
    std::lock_guard guard(mMutex);
    return mImages;
}

std::size_t Order::FileCount() const {
    std::lock_guard guard(mMutex);
    return mImages.size();
}

void Order::ForgetFileContent(std::size_t index) {
    std::lock_guard guard(mMutex);
    if (index < mImages.size()) {
        mImages[index].Base64.clear();
        mImages[index].FileBytes.clear();
    }
}

std::optional<platform::FolderItem> Order::OrderDirectory() const {
    std::lock_guard guard(mMutex);
    if (!mDirectory && Guid::IsWellFormed(mOrderId))
        mDirectory = AppConfig::OrdersFolder().Child(mOrderId);
    return mDirectory;
}

void Order::SetOrderDirectory(std::optional<platform::FolderItem> folder) {
    std::lock_guard guard(mMutex);
    mDirectory = std::move(folder);
}

void Order::SetOrderUploadStatus(UploadStatus status) {
    const UploadStatus previous = mUploadStatus.exchange(status);
    if (previous != status)
        UploadStatusChanged.Raise(*this, previous, status);
}

bool Order::ChangeUploadStatus(UploadStatus from, UploadStatus to) {
    UploadStatus expected = from;
    if (!mUploadStatus.compare_exchange_strong(expected, to))
        return false;
    if (from != to)
        UploadStatusChanged.Raise(*this, from, to);
    return true;
}

void Order::SetOrderProcessingStatus(ProcessingStatus status) {
    const ProcessingStatus previous = mProcessingStatus.exchange(status);
    if (previous != status)
        ProcessingStatusChanged.Raise(*this, previous, status);
}

std::optional<Date> Order::ManifestCreated() const {
    if (!mManifest)
        return Date::Now();
    return mManifest->DateCreated;
}

std::string Order::ContinueURL() const {
    switch (mOrderType) {
    case GlobalDefs::EnumOrderType::Album:
        return OrderLink(AppConfig::CartUrl(), "direct/album?", mOrderId);
    case GlobalDefs::EnumOrderType::WallArt:
        return OrderLink(AppConfig::CartUrl(), "direct/wallart?", mOrderId);
    }
    return AppConfig::CartUrl();
}

std::string Order::TrackURL() const {
    return AppConfig::CustomerCentreUrl() + "customer/" +
           Extensions::EncodeURLComponent(AccountIdentity::UserID()) + "/orders/" +
           Extensions::EncodeURLComponent(mOrderId);
}

std::int32_t Order::Compare(const IComparer& a, const IComparer& b, std::int32_t field) const {
    const Order& first = AsOrder(a);
    const Order& second = AsOrder(b);
    switch (field) {
    case static_cast<std::int32_t>(GlobalDefs::OrderCompareField::ManifestDate):
        return CompareByManifestDate(first, second);
    case static_cast<std::int32_t>(GlobalDefs::OrderCompareField::Name):
        return CompareByName(first, second);
    case static_cast<std::int32_t>(GlobalDefs::OrderCompareField::UploadStatus):
        return CompareByUploadStatus(first, second);
    case static_cast<std::int32_t>(GlobalDefs::OrderCompareField::OrderStatus):
        return CompareByOrderStatus(first, second);
    case static_cast<std::int32_t>(GlobalDefs::OrderCompareField::OrderId):
    case kSameItem:
        return CompareByOrderId(first, second);
    default:
        return 0;
    }
}

// Orders whose manifest was never read from a file have no creation time: they sort after the
// others and equal to each other, so the comparison stays the same whichever order is asked.
std::int32_t Order::CompareByManifestDate(const Order& a, const Order& b) {
    const auto first = a.mManifest ? a.mManifest->DateCreated : std::nullopt;
    const auto second = b.mManifest ? b.mManifest->DateCreated : std::nullopt;
    if (first && second)
        return Sign(*first, *second);
    return Sign(!first.has_value(), !second.has_value());
}

std::int32_t Order::CompareByName(const Order& a, const Order& b) {
    const int result = a.mName.compare(b.mName);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// The file counts decide between different orders; the ids only break a tie, so that a before b
// always means b after a and the upload queue finds an order by its id alone.
std::int32_t Order::CompareByOrderId(const Order& a, const Order& b) {
    if (a.mOrderId == b.mOrderId)
        return 0;
    if (const std::int32_t byCount = Sign(a.FileCount(), b.FileCount()); byCount != 0)
        return byCount;
    return Sign(a.mOrderId, b.mOrderId);
}

std::int32_t Order::CompareByOrderStatus(const Order& a, const Order& b) {
    return Sign(a.OrderProcessingStatus(), b.OrderProcessingStatus());
}

std::int32_t Order::CompareByUploadStatus(const Order& a, const Order& b) {
    return Sign(a.OrderUploadStatus(), b.OrderUploadStatus());
}
