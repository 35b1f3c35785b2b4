// Order review as the program wires it: the upload manager's review button shows the order's
// print files in the order review window, modal, which its close button closes; a wall-art
// order shows the information on the review first.
#include "app/OrderingServices.h"
#include "core/config/AppConfig.h"
#include "core/types/Guid.h"
#include "online/orders/Manifest.h"
#include "online/orders/Order.h"
#include "online/orders/OrderController.h"
#include "ordering/orders/OrderDataTemplate.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Desktop.h"
#include "platform/Encoding.h"
#include "platform/JSONItem.h"
#include "support/AppFixture.h"
#include "support/SyntheticInput.h"
#include "support/media/JpegFiles.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ordering_services_test {

class OrderReviewHost : public testsupport::RegisteredAppTest {
protected:
    // An order in the orders folder as the ordering wizard leaves it: its print files stored as
    // the Base64 of their JPEGs, listed in its manifest.
    static std::shared_ptr<OrderController> MakeOrder(const std::string& type) {
        auto manifest = std::make_shared<Manifest>();
        manifest->OrderId = Guid().GuidString();
        manifest->AlbumName = "Smith wedding";
        manifest->OrderType = type;
        const auto folder = AppConfig::OrdersFolder().NativePath() / manifest->OrderId;
        std::filesystem::create_directories(folder);
        int page = 0;
        for (const char* name : {"Cover.jpg", "001-002.jpg"}) {
            const std::string stored = Guid().GuidString();
            testsupport::FixtureJpeg jpeg;
            jpeg.width = 400;
            jpeg.height = 200;
            std::ofstream(folder / stored, std::ios::binary)
                << platform::EncodeBase64(testsupport::MakeFixtureJpeg(jpeg));
            auto entry = platform::JSONItem::MakeObject();
            entry.SetValue("fileName", std::string(name));
            entry.SetValue("fileData", stored);
            entry.SetValue("pageNumber", page++);
            entry.SetValue("width", 400);
            entry.SetValue("height", 200);
            manifest->Files.push_back(std::move(entry));
        }
        return std::make_shared<OrderController>(std::make_shared<Order>(manifest));
    }

    // A modal window's script: the order review's close button, in its top left corner, closes
    // it; answers whether it did.
    std::function<void()> CloseReview(bool& closedByItsButton) {
        return [&closedByItsButton] {
            const auto open = platform::OpenWindows().size();
            testsupport::SyntheticInput::ModalWindow().Click({26, 26});
            closedByItsButton =
                testsupport::ProcessDesktopEventsUntil([&] { return platform::OpenWindows().size() < open; });
        };
    }
};

TEST_F(OrderReviewHost, TheReviewButtonShowsTheOrdersFilesInTheReviewWindow) {
    const auto row = std::make_shared<OrderDataTemplate>(MakeOrder("ALBUM"), UploadReviewServices());
    bool closed = false;
    dialogs->QueueModal(CloseReview(closed));
    row->btnViewOrderFiles()->Clicked().Raise(*row->btnViewOrderFiles());
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_TRUE(closed) << "the review window closes by its own close button";
}

TEST_F(OrderReviewHost, AWallArtOrderShowsTheInformationOnTheReviewFirst) {
    const auto row = std::make_shared<OrderDataTemplate>(MakeOrder("WALLART"), UploadReviewServices());
    bool closed = false;
    dialogs->QueueModal([] {}); // the information, closed without an answer
    dialogs->QueueModal(CloseReview(closed));
    row->btnViewOrderFiles()->Clicked().Raise(*row->btnViewOrderFiles());
    EXPECT_EQ(dialogs->ShownDialogs().size(), 2u);
    EXPECT_TRUE(closed);
}

} // namespace ordering_services_test
