#pragma once
// The step that shows, before anything is checked, written or sent, what a print export or an
// order will hold: the chosen rooms, and the products on them with their quantities, room by room
// and merged over all rooms ("All": one line per product, its pieces summed), the totals, and a
// closing line naming the print lab of an order or the destination of a print export. It asks
// nothing and never holds the wizard back.
//
// Rooms are told apart by their place, not their name: two rooms of one name each show their own
// products, and a room named "All" does not hide the merged list.
#include "ordering/galleryorder/GDExportStep.h"
#include "ui/lists/ItemContainerProperties.h"

#include <memory>
#include <string>
#include <vector>

class FlatUILabel;
class FlatUIListBox;
class ListItem;
namespace GD::Data {
class CanvasProductSummary;
}

class GDExportReview : public GDExportStep {
public:
    using ProductList = std::vector<std::shared_ptr<GD::Data::CanvasProductSummary>>;

    inline static constexpr const char* kAll = "All";
    inline static constexpr const char* kDirectLab =
        "This order will be placed with {0} through Orvix Direct.";
    inline static constexpr const char* kProducts = "Products in {0}";
    inline static constexpr const char* kReviewExport = "Preview Export";
    inline static constexpr const char* kReviewGallery = "Preview Order";
    inline static constexpr const char* kRooms = "Rooms";
    inline static constexpr const char* kTotalProducts = "Total items : {0}";
    inline static constexpr const char* kTotalRooms = "Total rooms : {0}";
    inline static constexpr const char* kFilesSavedAt = "Files will be saved at : {0}";
    inline static constexpr const char* kItemsIn = "{0} items in {1}";
    static constexpr platform::Colour kPanelColor = 0xB3B3B3;
    static constexpr platform::Colour kListColor = 0xF2F2F2;
    static constexpr platform::Colour kSelectionColor = 0x63A7C1;

    GDExportReview(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                   std::shared_ptr<const GalleryOrderServices> services);

    // The summary of the last showing: "All" first, then the chosen rooms in order; the products
    // shown for each (index 0 the merged list); the totals.
    const std::vector<std::string>& Rooms() const { return mRooms; }
    const std::vector<ProductList>& RoomProducts() const { return mRoomProducts; }
    const ProductList& Products() const { return mRoomProducts.front(); }
    int TotalRooms() const { return mTotalRooms; }
    int TotalProducts() const { return mTotalProducts; }
    void SummarizeOrder();
    // Shows the products of the room at that place of Rooms.
    void UpdateProductList(std::size_t room);

    // Nothing until the step opens.
    const std::shared_ptr<FlatUIListBox>& RoomList() const { return mRoomList; }
    const std::shared_ptr<FlatUIListBox>& ProductListControl() const { return mProductList; }
    const std::shared_ptr<FlatUILabel>& ItemsLabel() const { return mItemsLabel; }
    const std::shared_ptr<FlatUILabel>& NumItemsLabel() const { return mNumItemsLabel; }
    const std::shared_ptr<FlatUILabel>& TotalRoomsLabel() const { return mTotalRoomsLabel; }
    const std::shared_ptr<FlatUILabel>& TotalProductsLabel() const { return mTotalProductsLabel; }
    // The lab line of an order, the folder line of a print export; nothing for other kinds.
    const std::shared_ptr<FlatUILabel>& ClosingLabel() const { return mClosingLabel; }

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, int size, int left, int top);
    void HandleRoomSelectionChange(ListItem& item);

    ItemContainerProperties mContainerStyle;
    std::vector<std::string> mRooms;
    std::vector<ProductList> mRoomProducts{ProductList()};
    int mTotalRooms = 0;
    int mTotalProducts = 0;
    std::shared_ptr<FlatUIObject> mReviewPanel;
    std::shared_ptr<FlatUIListBox> mRoomList;
    std::shared_ptr<FlatUIListBox> mProductList;
    std::shared_ptr<FlatUILabel> mItemsLabel;
    std::shared_ptr<FlatUILabel> mNumItemsLabel;
    std::shared_ptr<FlatUILabel> mTotalRoomsLabel;
    std::shared_ptr<FlatUILabel> mTotalProductsLabel;
    std::shared_ptr<FlatUILabel> mClosingLabel;
};
