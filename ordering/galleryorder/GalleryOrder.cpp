#include "ordering/galleryorder/GalleryOrder.h"

#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "online/orders/Manifest.h"
#include "online/orders/OrderStates.h"
#include "online/service/RestConnector.h"
#include "online/service/RoOrder.h"
#include "online/service/RoOrderItem.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Thread.h"

namespace {

std::string RoomName(const GD::Data::WallData& wall, std::size_t position) {
    return wall.Name().empty() ? GalleryOrder::kRoomPrefix + std::to_string(position) : wall.Name();
}

} // namespace

GalleryOrder::GalleryOrder(std::shared_ptr<Company> vendor, platform::FolderItem ordersFolder, WallList walls,
                           GlobalDefs::EnumExportType exportType)
    : mVendor(std::move(vendor)), mOrdersFolder(std::move(ordersFolder)), mWalls(std::move(walls)),
      mExportType(exportType) {}

GalleryOrder::~GalleryOrder() = default;

// --- The folder ---------------------------------------------------------------------------------

std::optional<platform::FolderItem> GalleryOrder::FolderOf(const std::string& orderId) const {
    // The id comes from the service: only a GUID names a folder, so it can never reach outside.
    if (!Guid::IsWellFormed(orderId) || !platform::FolderItem::IsSingleComponent(orderId))
        return std::nullopt;
    return mOrdersFolder.Child(orderId);
}

std::optional<platform::FolderItem> GalleryOrder::OrderFolder() {
    if (!mOrder)
        return std::nullopt;
    auto folder = FolderOf(mOrder->Id);
    if (folder && !folder->Exists() && !folder->CreateAsFolder())
        AppLog::Error(nullptr, "Unable to create the order folder " + folder->NativePath().string());
    return folder;
}

void GalleryOrder::DeleteOrderFolder(const std::string& orderId) const {
    const auto folder = FolderOf(orderId);
    if (!folder || !folder->Exists())
        return;
    const auto parent = folder->Parent();
    if (!parent || parent->NativePath().lexically_normal() != mOrdersFolder.NativePath().lexically_normal())
        return;
    try {
        // A link in place of the order folder goes, never what it points to; the recursive
        // deletion itself never follows the links inside.
        if (folder->IsSymbolicLink())
            platform::FolderItem(*folder).Delete();
        else
            Extensions::DeleteRecursive(folder, false);
    } catch (const std::exception& error) {
        AppLog::Error(nullptr,
                      std::string("The cancelled order's folder could not be deleted: ") + error.what());
    }
}

// --- The walls ----------------------------------------------------------------------------------

Math::AABB GalleryOrder::GetFrameBounds(GD::Data::WallData& wall) {
    wall.AttachFrames();
    if (wall.Children().empty())
        return {0, 0, 0, 0};
    const auto& first = *wall.Children().front();
    double top = first.Top();
    double left = first.Left();
    double right = first.Right();
    double bottom = first.Bottom();
    for (std::size_t i = 1; i < wall.Children().size(); ++i) {
        const auto& frame = *wall.Children()[i];
        top = std::min(top, frame.Top());
        left = std::min(left, frame.Left());
        right = std::max(right, frame.Right());
        bottom = std::max(bottom, frame.Bottom());
        platform::YieldToNextThread();
    }
    return {left, top, right - left, bottom - top};
}

std::vector<std::shared_ptr<CanvasContent>> GalleryOrder::GetExportPages() const {
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (const auto& wall : mSelectedWalls) {
        for (const auto& frame : wall->Children()) {
            if (auto page = frame->Content())
                pages.push_back(std::move(page));
            platform::YieldToNextThread();
        }
    }
    return pages;
}

// --- Making the order ---------------------------------------------------------------------------

std::vector<GalleryOrder::Piece> GalleryOrder::DescribePieces(SettingsManager& settings) const {
    std::vector<Piece> pieces;
    std::int32_t pageNumber = 1;
    for (std::size_t n = 0; n < mSelectedWalls.size(); ++n) {
        auto& wall = *mSelectedWalls[n];
        const auto room = RoomName(wall, n + 1);
        const auto bounds = GetFrameBounds(wall);
        const double w = bounds.Width;
        const double h = bounds.Height;
        for (const auto& frame : wall.Children()) {
            const auto page = frame->Content();
            if (!page)
                throw FException(Extensions::ReplaceFirst(kNoPage, "{0}", room));
            const auto size = settings.GetCanvasSize(frame->SizeId(), false);
            if (!size || !(w > 0) || !(h > 0))
                throw FException(Extensions::ReplaceFirst(kNoProduct, "{0}", room));
            Piece piece;
            piece.PageId = page->Id().GuidString();
            piece.GroupTag = room;
            piece.ProductId = size->Id().GuidString();
            const double dx = frame->Left() - bounds.X;
            const double dy = frame->Top() - bounds.Y;
            auto& file = piece.File;
            file.PageNumber = pageNumber++;
            file.CropX = dx / w;
            file.CropY = dy / h;
            file.CropWidth = frame->Width() / w;
            file.CropHeight = frame->Height() / h;
            // The crop is the visible face within the layout; the position is the whole printed
            // canvas, which reaches half its wrap beyond the face on each side.
            file.PosX = (dx - (size->WidthInches() - size->FrontWidthInches()) / 2) / w;
            file.PosY = (dy - (size->HeightInches() - size->FrontHeightInches()) / 2) / h;
            file.PosWidth = size->WidthInches() / w;
            file.PosHeight = size->HeightInches() / h;
            file.LayoutWidth = w;
            file.LayoutHeight = h;
            pieces.push_back(std::move(piece));
            platform::YieldToNextThread();
        }
    }
    return pieces;
}

GalleryOrder::Placed GalleryOrder::PlaceOrder(const std::string& vendorId, const std::vector<Piece>& pieces) {
    Placed placed;
    placed.Order = RestConnector::CreateOrder(GlobalDefs::EnumOrderType::WallArt, vendorId);
    if (!placed.Order) {
        placed.Failure = kOrderRefused;
        return placed;
    }
    if (!Guid::IsWellFormed(placed.Order->Id)) {
        placed.Failure = kBadOrderId;
        return placed;
    }
    for (const auto& piece : pieces) {
        RoOrderItem line;
        line.GroupTag = piece.GroupTag;
        line.ProductId = piece.ProductId;
        line.Quantity = 1;
        line.OrderId = placed.Order->Id;
        auto item = RestConnector::CreateOrderItem(line);
        if (!item) {
            // Half an order is never produced: the service forgets it.
            CancelOnService(*placed.Order);
            placed.Failure = kItemRefused;
            return placed;
        }
        RoFile file = piece.File;
        file.OrderItemId = item->Id;
        placed.Items.push_back(std::move(item));
        placed.Files.emplace_back(piece.PageId, std::move(file));
    }
    return placed;
}

bool GalleryOrder::ApplyPlaced(Placed placed) {
    // The earlier order of this wizard (the user went back and on again) is given up first.
    Cancel();
    mFailureReason = placed.Failure;
    if (!placed.Failure.empty()) {
        if (placed.Order && placed.Failure == kBadOrderId)
            CancelOnService(*placed.Order);
        return false;
    }
    mOrder = std::move(placed.Order);
    mItems = std::move(placed.Items);
    for (auto& [pageId, file] : placed.Files)
        mFiles[pageId] = std::move(file);
    return true;
}

bool GalleryOrder::CreateOrder(SettingsManager& settings) {
    std::vector<Piece> pieces;
    try {
        pieces = DescribePieces(settings);
    } catch (const FException& error) {
        Cancel();
        mFailureReason = error.what();
        return false;
    }
    if (!mVendor) {
        Cancel();
        mFailureReason = kNoVendor;
        return false;
    }
    return ApplyPlaced(PlaceOrder(mVendor->Id().GuidString(), pieces));
}

// --- The manifest -------------------------------------------------------------------------------

void GalleryOrder::CreateManifest(const std::string& galleryName) {
    const auto folder = OrderFolder();
    if (!folder)
        throw FException("The gallery order has no order to describe");
    auto manifest = std::make_shared<::Manifest>();
    manifest->SetFile(folder->Child(::Manifest::kFileName));
    manifest->SubprojectName = galleryName;
    manifest->OrderType = kWallArt;
    manifest->CompanyName = mVendor ? mVendor->Name : std::string();
    manifest->OrderId = mOrder->Id;
    manifest->AlbumName = galleryName;
    for (const auto& [pageId, file] : mFiles) {
        auto json = file.ToJSON();
        json.SetValue("fileData", file.FileData);
        manifest->Files.push_back(std::move(json));
    }
    mManifest = std::move(manifest);
}

void GalleryOrder::WriteManifest() {
    if (mManifest)
        mManifest->WriteManifest(GlobalDefs::UploadStatus::Pending);
}

// --- Cancelling ---------------------------------------------------------------------------------

void GalleryOrder::CancelOnService(RoOrder order) {
    // The record as the service made it: an id that is not fit to be asked for is still told.
    order.OrderStatus = kCancelledStatus;
    if (!RestConnector::UpdateOrder(order))
        AppLog::Error(nullptr, "Unable to cancel the gallery order " + order.Id);
}

void GalleryOrder::Cancel() {
    const auto order = std::exchange(mOrder, nullptr);
    mItems.clear();
    mFiles.clear();
    mManifest.reset();
    if (!order)
        return;
    CancelOnService(*order);
    DeleteOrderFolder(order->Id);
}
