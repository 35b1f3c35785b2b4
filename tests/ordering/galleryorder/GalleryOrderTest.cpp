// The gallery order against the ordering service on the loopback HTTPS test server: the pieces of
// the chosen rooms described as the lab places them (crop and position fractions of each room's
// layout), the order with one line per piece, the order folder named only by an id that is a
// GUID, and cancelling, which marks the order cancelled and deletes its folder and nothing else.
#include "GalleryOrderFixture.h"

#include "online/orders/Manifest.h"
#include "online/service/RoOrder.h"
#include "online/service/RoOrderItem.h"

#include <fstream>
#include <iterator>

using namespace galleryorderfixtures;

namespace gallery_order_test {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GalleryOrderService : public GalleryOrderTest {
protected:
    std::shared_ptr<GalleryOrder> Chosen() {
        auto order = NewOrder();
        order->SetSelectedWalls(mGallery->Walls);
        return order;
    }
};

TEST_F(GalleryOrderService, PiecesArePlacedAsFractionsOfTheirRoomsLayout) {
    const auto order = Chosen();
    const auto pieces = order->DescribePieces(Settings());
    ASSERT_EQ(pieces.size(), 3u);
    struct Expected {
        int page;
        const char* group;
        const char* product;
        double cropX, cropY, cropWidth, cropHeight, posX, posY, posWidth, posHeight, layoutWidth,
            layoutHeight;
    };
    // The living room's layout is 7 x 2 inches: a 3 x 2 face wrapped half an inch on each side
    // (4 x 3 printed), then 2 inches to the right a 2 x 2 face without wrap. The second room
    // holds its one canvas alone, so it fills the layout.
    const Expected expected[] = {
        {1, "Living room", kWrappedId, 0, 0, 3.0 / 7, 1, -0.5 / 7, -0.25, 4.0 / 7, 1.5, 7, 2},
        {2, "Living room", kSquareId, 5.0 / 7, 0, 2.0 / 7, 1, 5.0 / 7, 0, 2.0 / 7, 1, 7, 2},
        {3, "Room 2", kSquareId, 0, 0, 1, 1, 0, 0, 1, 1, 2, 2},
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& file = pieces[i].File;
        const auto& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(file.PageNumber, e.page);
        EXPECT_EQ(pieces[i].GroupTag, e.group);
        EXPECT_EQ(pieces[i].ProductId, e.product);
        EXPECT_DOUBLE_EQ(file.CropX, e.cropX);
        EXPECT_DOUBLE_EQ(file.CropY, e.cropY);
        EXPECT_DOUBLE_EQ(file.CropWidth, e.cropWidth);
        EXPECT_DOUBLE_EQ(file.CropHeight, e.cropHeight);
        EXPECT_DOUBLE_EQ(file.PosX, e.posX);
        EXPECT_DOUBLE_EQ(file.PosY, e.posY);
        EXPECT_DOUBLE_EQ(file.PosWidth, e.posWidth);
        EXPECT_DOUBLE_EQ(file.PosHeight, e.posHeight);
        EXPECT_DOUBLE_EQ(file.LayoutWidth, e.layoutWidth);
        EXPECT_DOUBLE_EQ(file.LayoutHeight, e.layoutHeight);
    }
    EXPECT_EQ(pieces[2].PageId, mGallery->Walls[1]->Children()[0]->Content()->Id().GuidString());
}

TEST_F(GalleryOrderService, AnOrderHasOneLinePerPieceAndAFolderNamedByItsId) {
    const auto order = Chosen();
    EXPECT_FALSE(order->OrderFolder());
    ASSERT_TRUE(order->CreateOrder(Settings())) << order->FailureReason();
    const auto created = mDouble.CreatedOrders();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(order->Order()->Id, created[0]);
    EXPECT_EQ(mDouble.OrderLines(created[0]),
              (std::vector<std::pair<std::string, int>>{{kWrappedId, 1}, {kSquareId, 1}, {kSquareId, 1}}));
    ASSERT_EQ(order->Items().size(), 3u);
    ASSERT_EQ(order->Files().size(), 3u);
    for (const auto& item : order->Items()) {
        const auto record =
            std::find_if(order->Files().begin(), order->Files().end(),
                         [&](const auto& entry) { return entry.second.OrderItemId == item->Id; });
        EXPECT_NE(record, order->Files().end()) << item->Id;
    }
    const auto folder = order->OrderFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->NativePath(), OrdersPath() / created[0]);
    EXPECT_TRUE(std::filesystem::is_directory(OrdersPath() / created[0]));

    // The manifest goes into that folder, pending, with every piece.
    order->CreateManifest(mGallery->Name);
    order->WriteManifest();
    const auto manifest =
        platform::JSONItem::Parse(ReadText(OrdersPath() / created[0] / Manifest::kFileName));
    EXPECT_EQ(manifest.Value("orderType").ToText(), "WALLART");
    EXPECT_EQ(manifest.Value("subprojectName").ToText(), "Smith living room");
    EXPECT_EQ(manifest.Value("companyName").ToText(), testsupport::catalogue::kAlphaName);
    EXPECT_EQ(manifest.Value("uploadStatus").ToInt32(), 0);
    EXPECT_EQ(manifest.Value("files").Count(), 3u);
}

TEST_F(GalleryOrderService, AnOrderIdThatIsNoGuidNamesNoFolderAndIsCancelled) {
    for (const char* id : {"../../Documents", "not-a-guid"}) {
        SCOPED_TRACE(id);
        mDouble.SetNextOrderId(id);
        const auto order = Chosen();
        EXPECT_FALSE(order->CreateOrder(Settings()));
        EXPECT_FALSE(order->Order());
        EXPECT_FALSE(order->OrderFolder());
        EXPECT_TRUE(order->Files().empty());
        EXPECT_EQ(mDouble.Status(id), GalleryOrder::kCancelledStatus);
    }
    // Nothing was made beside or above the orders folder.
    EXPECT_TRUE(std::filesystem::is_empty(OrdersPath()));
    EXPECT_FALSE(
        std::filesystem::exists(OrdersPath().parent_path().parent_path() / "Documents" / "manifest.json"));
}

TEST_F(GalleryOrderService, ARefusedLineCancelsTheOrderAndKeepsNothing) {
    mDouble.SetInsertsFail(false, true);
    const auto order = Chosen();
    EXPECT_FALSE(order->CreateOrder(Settings()));
    ASSERT_EQ(mDouble.CreatedOrders().size(), 1u);
    EXPECT_EQ(mDouble.Status(mDouble.CreatedOrders()[0]), GalleryOrder::kCancelledStatus);
    EXPECT_FALSE(order->Order());
    EXPECT_TRUE(order->Items().empty());
}

TEST_F(GalleryOrderService, ANewOrderGivesUpTheEarlierOneWithItsFolder) {
    const auto order = Chosen();
    ASSERT_TRUE(order->CreateOrder(Settings()));
    const auto first = order->Order()->Id;
    ASSERT_TRUE(order->OrderFolder());
    order->SetSelectedWalls({mGallery->Walls[1]});
    ASSERT_TRUE(order->CreateOrder(Settings()));
    EXPECT_NE(order->Order()->Id, first);
    EXPECT_EQ(mDouble.Status(first), GalleryOrder::kCancelledStatus);
    EXPECT_FALSE(std::filesystem::exists(OrdersPath() / first));
    EXPECT_EQ(order->Files().size(), 1u);
    EXPECT_EQ(order->OrderFolder()->Name(), order->Order()->Id);
}

TEST_F(GalleryOrderService, CancelDeletesTheOrderFolderAndNeverFollowsALink) {
    const auto outside = mHome.Root() / "Keep";
    std::filesystem::create_directories(outside / "Wedding");
    std::ofstream(outside / "Wedding" / "IMG_0001.jpg") << "the client's photograph";

    const auto order = Chosen();
    ASSERT_TRUE(order->CreateOrder(Settings()));
    const auto id = order->Order()->Id;
    const auto folder = OrdersPath() / id;
    ASSERT_TRUE(order->OrderFolder());
    std::ofstream(folder / "piece") << "written";
    std::filesystem::create_directory_symlink(outside / "Wedding", folder / "planted");
    order->Cancel();
    EXPECT_EQ(mDouble.Status(id), GalleryOrder::kCancelledStatus);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::exists(outside / "Wedding" / "IMG_0001.jpg"));

    // The order folder itself replaced by a link: the link goes, not what it points to.
    const auto again = Chosen();
    ASSERT_TRUE(again->CreateOrder(Settings()));
    const auto linked = OrdersPath() / again->Order()->Id;
    std::filesystem::remove_all(linked);
    std::filesystem::create_directory_symlink(outside / "Wedding", linked);
    again->Cancel();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(linked)));
    EXPECT_TRUE(std::filesystem::exists(outside / "Wedding" / "IMG_0001.jpg"));
}

TEST_F(GalleryOrderService, AnExportTalksToNoServiceAndDeletesNothing) {
    const auto destination = mHome.Root() / "Exports";
    std::filesystem::create_directories(destination);
    std::ofstream(destination / "Wall001-Piece001-3x2.jpg") << "written";
    GalleryOrder order(mGallery->Company(Settings()), platform::FolderItem(destination), mGallery->Walls,
                       GlobalDefs::EnumExportType::Print);
    order.SetSelectedWalls(mGallery->Walls);
    EXPECT_EQ(order.GetExportPages().size(), 3u);
    order.Cancel();
    EXPECT_TRUE(mDouble.StatusUpdates().empty());
    EXPECT_TRUE(std::filesystem::exists(destination / "Wall001-Piece001-3x2.jpg"));
}

} // namespace gallery_order_test
