#pragma once
// The one order object that every step of the gallery export and order wizard shares: what kind
// of run it is (print, proofer, web, or an order through the ordering service), the gallery's
// walls and those chosen for the run, and where the files go. For an order it also holds the
// service order, one order line and one file record per framed piece of the chosen walls, and the
// manifest the upload service reads from the order's folder.
//
// An order's folder lies in the orders folder and is named by the service order's id, which must
// be a GUID: an order whose id is anything else is cancelled on the service and refused, so no
// text of the service ever makes a path. Cancelling marks the service order "CANCELLED" and
// deletes its folder, only when the folder lies directly in the orders folder, and never follows
// a link: a link in its place is removed, not what it points to.
//
// Making the order talks to the service synchronously. It runs in three parts so the talking can
// run on a background thread: the pieces are described from the walls on the main thread
// (DescribePieces), sent from any thread (PlaceOrder, which works on those values alone), and the
// outcome is taken on the main thread (ApplyPlaced). A new order replaces an earlier one, which is
// cancelled first; an order whose line was refused is cancelled at once and nothing of it kept.
//
// Main thread only, except PlaceOrder.
#include "core/math/AABB.h"
#include "imaging/helpers/ExportType.h"
#include "online/service/RoFile.h"
#include "platform/FolderItem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;
class Company;
class Manifest;
class RoOrder;
class RoOrderItem;
class SettingsManager;
namespace GD::Data {
class WallData;
}

class GalleryOrder {
public:
    using WallList = std::vector<std::shared_ptr<GD::Data::WallData>>;

    inline static constexpr const char* kWallArt = "WALLART";
    inline static constexpr const char* kCancelledStatus = "CANCELLED";
    inline static constexpr const char* kRoomPrefix = "Room ";
    inline static constexpr const char* kNoPage = "A frame of the room {0} has no picture to print.";
    inline static constexpr const char* kNoProduct =
        "A product of the room {0} is not in the print lab's catalogue.";
    inline static constexpr const char* kNoVendor = "The gallery has no print lab to order from.";
    inline static constexpr const char* kBadOrderId =
        "The Orvix Direct server answered with an order the program cannot keep. Please cancel export and "
        "try again later.";
    inline static constexpr const char* kOrderRefused = "The Orvix Direct server did not take the order.";
    inline static constexpr const char* kItemRefused =
        "The Orvix Direct server did not take a product of the order.";

    // One framed piece as the service is told of it, described on the main thread.
    struct Piece {
        std::string PageId;    // the Id text of the frame's content page
        std::string GroupTag;  // the wall's name, or "Room " and its place among the chosen walls
        std::string ProductId; // the catalogue size's Id text
        RoFile File;           // page number, crop and position; no order line yet
    };
    // What the service answered, taken on the main thread.
    struct Placed {
        std::shared_ptr<RoOrder> Order;
        std::vector<std::shared_ptr<RoOrderItem>> Items;
        std::vector<std::pair<std::string, RoFile>> Files;
        // Empty when the order and every line were made.
        std::string Failure;
    };

    // `ordersFolder` is the orders folder for an order, the destination folder for an export.
    GalleryOrder(std::shared_ptr<Company> vendor, platform::FolderItem ordersFolder, WallList walls,
                 GlobalDefs::EnumExportType exportType);
    ~GalleryOrder();

    GlobalDefs::EnumExportType ExportType() const { return mExportType; }
    bool IsDirectOrder() const { return mExportType == GlobalDefs::EnumExportType::DirectOrder; }
    const std::shared_ptr<Company>& Vendor() const { return mVendor; }
    const WallList& Walls() const { return mWalls; }
    // The walls the room selection chose, in its order.
    const WallList& SelectedWalls() const { return mSelectedWalls; }
    void SetSelectedWalls(WallList walls) { mSelectedWalls = std::move(walls); }
    const platform::FolderItem& OrdersFolder() const { return mOrdersFolder; }
    void SetOrdersFolder(platform::FolderItem folder) { mOrdersFolder = std::move(folder); }

    // The service order; nothing until one was made.
    const std::shared_ptr<RoOrder>& Order() const { return mOrder; }
    const std::vector<std::shared_ptr<RoOrderItem>>& Items() const { return mItems; }
    // One file record per piece, by its content page's Id text; the file step completes them.
    std::map<std::string, RoFile>& Files() { return mFiles; }
    const std::map<std::string, RoFile>& Files() const { return mFiles; }
    const std::shared_ptr<::Manifest>& Manifest() const { return mManifest; }

    // The order's own folder, created when missing: the orders folder's child named by the order's
    // id. Nothing while there is no order. Follows the order: a new order has a new folder.
    std::optional<platform::FolderItem> OrderFolder();

    // The smallest rectangle holding every frame of the wall, in wall inches; (0, 0, 0, 0) for a
    // wall without frames.
    static Math::AABB GetFrameBounds(GD::Data::WallData& wall);
    // The content pages of every frame of the chosen walls, wall by wall, frame by frame.
    std::vector<std::shared_ptr<CanvasContent>> GetExportPages() const;

    // The pieces of the chosen walls, numbered from 1 across walls. Raises FException naming the
    // room for a frame without a page or whose size the catalogue does not have.
    std::vector<Piece> DescribePieces(SettingsManager& settings) const;
    // Makes the order and its lines on the service; any thread. An order whose line was refused
    // is cancelled on the service before this returns.
    static Placed PlaceOrder(const std::string& vendorId, const std::vector<Piece>& pieces);
    // Takes the answer: the earlier order (when there is one) is cancelled, and the new one kept
    // when it was made whole with a GUID for its id. False, with nothing kept, otherwise; an
    // order made with an id that is no GUID is cancelled on the service.
    bool ApplyPlaced(Placed placed);
    // The three above in a row, on the calling thread. False when the order was not made; the
    // reason is FailureReason.
    bool CreateOrder(SettingsManager& settings);
    const std::string& FailureReason() const { return mFailureReason; }

    // The manifest of the order folder ("manifest.json"), named for the gallery, with every file
    // record. Raises FException without an order.
    void CreateManifest(const std::string& galleryName);
    // Writes the manifest with upload status 0 (pending), atomically; nothing without one. Raises
    // FException when it cannot be written.
    void WriteManifest();

    // Marks the service order "CANCELLED" and deletes its folder; nothing for an export. Afterwards
    // there is no order.
    void Cancel();
    // Marks the service order "CANCELLED"; a refusal is logged. Any thread.
    static void CancelOnService(RoOrder order);

private:
    // The folder of the order with that id: a GUID's folder directly in the orders folder.
    std::optional<platform::FolderItem> FolderOf(const std::string& orderId) const;
    void DeleteOrderFolder(const std::string& orderId) const;

    std::shared_ptr<Company> mVendor;
    platform::FolderItem mOrdersFolder;
    WallList mWalls;
    GlobalDefs::EnumExportType mExportType = GlobalDefs::EnumExportType::Print;
    WallList mSelectedWalls;
    std::shared_ptr<RoOrder> mOrder;
    std::vector<std::shared_ptr<RoOrderItem>> mItems;
    std::map<std::string, RoFile> mFiles;
    std::shared_ptr<::Manifest> mManifest;
    std::string mFailureReason;
};
