// The order upload service against the ordering service kept on the loopback HTTPS test server.
#include "support/ServiceFixture.h"

#include "core/config/AppConfig.h"
#include "core/types/Guid.h"
#include "online/orders/OrderDataService.h"
#include "online/orders/OrderUploadService.h"
#include "platform/MainThread.h"
#include "support/service/OrderFolders.h"
#include "support/service/OrderServiceDouble.h"

#include <chrono>
#include <filesystem>
#include <thread>

using GlobalDefs::ProcessingStatus;
using GlobalDefs::UploadStatus;
using testsupport::NumberedPages;
using testsupport::WriteOrderFolder;

namespace {

class OrderUploadService_ : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        mService = std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(),
                                                        std::make_shared<OrderDataService>());
    }
    void TearDown() override {
        mService->Stop();
        mServer.ReleaseAllHeld();
        ServiceFixture::TearDown();
    }

    std::filesystem::path Folder(const std::string& orderId) const {
        return AppConfig::OrdersFolder().NativePath() / orderId;
    }
    // The manifest as stored now.
    platform::JSONItem Stored(const std::string& orderId) const {
        return *Manifest(platform::FolderItem(Folder(orderId) / Manifest::kFileName)).ManifestJSON;
    }
    std::string PendingOrder(int pages = 3) {
        const auto id = WriteOrderFolder(NumberedPages(pages));
        mDouble.AddOrder(id);
        return id;
    }
    // Orders known to the service only in memory, one day apart, the first `uploaded` of them
    // uploaded; their ids oldest first.
    std::vector<std::string> AddOrders(int count, int uploaded) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            auto manifest = std::make_shared<Manifest>();
            manifest->OrderId = Guid().GuidString();
            manifest->DateCreated =
                Date(std::chrono::system_clock::time_point(std::chrono::hours(24 * (i + 1))));
            auto order = std::make_shared<Order>(manifest);
            if (i < uploaded)
                order->SetOrderUploadStatus(UploadStatus::Uploaded);
            mService->Orders().SetValue(order->OrderId(), std::make_shared<OrderController>(order));
            ids.push_back(order->OrderId());
        }
        return ids;
    }
    UploadStatus StatusOf(const std::string& orderId) const {
        return mService->Controller(orderId)->OrderUploadStatus();
    }

    testsupport::OrderServiceDouble mDouble{mServer};
    std::shared_ptr<OrderUploadService> mService;
};

TEST_F(OrderUploadService_, AnOrderFolderIsFoundUploadedFileByFileAndReportedPending) {
    const auto pages = NumberedPages(3);
    const auto id = WriteOrderFolder(pages);
    mDouble.AddOrder(id);
    mService->CheckForNewOrders();
    ASSERT_EQ(mService->Orders().Count(), 1u);
    EXPECT_EQ(mService->UploadQueue().Count(), 1);
    const auto controller = mService->Controller(id);
    std::vector<std::int32_t> progress;
    const auto subscription = controller->UploadStatusChanged.Subscribe(
        [&](OrderController& c, UploadStatus, UploadStatus) { progress.push_back(c.UploadedFileCount()); });

    mService->ProcessQueue();

    EXPECT_EQ(controller->OrderUploadStatus(), UploadStatus::Uploaded);
    EXPECT_TRUE(mDouble.Faults().empty());
    const auto stored = mDouble.Files(id);
    ASSERT_EQ(stored.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto& file = stored.at(pages[i].FileName);
        EXPECT_EQ(file.Bytes, pages[i].Bytes);
        EXPECT_EQ(file.Fields.at("orderId"), id);
        EXPECT_EQ(file.Fields.at("pageNumber"), std::to_string(i + 1));
        EXPECT_EQ(file.Fields.at("orderItemId"), "item-" + std::to_string(i + 1));
    }
    EXPECT_EQ(mDouble.StatusUpdates(), std::vector<std::string>{"PENDING"});
    EXPECT_EQ(mDouble.Status(id), "PENDING");
    EXPECT_EQ(Stored(id).Value("uploadStatus").ToInt32(), 2);
    EXPECT_EQ(Stored(id).Value("statusReport").ToText(), "");
    // The progress notices among the status changes.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 3), progress.end());
    EXPECT_EQ(controller->UploadedFileCount(), 3);
}

TEST_F(OrderUploadService_, TheQueueThreadUploadsUntilStoppedAndStartsAgain) {
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    mService->Start(10);
    EXPECT_TRUE(mService->Running());
    EXPECT_TRUE(Await([&] { return StatusOf(id) == UploadStatus::Uploaded; }));
    mService->Stop();
    EXPECT_FALSE(mService->Running());

    const auto second = PendingOrder();
    mService->CheckForNewOrders();
    mService->Start(10);
    EXPECT_TRUE(Await([&] { return StatusOf(second) == UploadStatus::Uploaded; }));
    mService->Stop();
    EXPECT_EQ(mDouble.UploadCount(), 6u);
}

TEST_F(OrderUploadService_, StopDuringAFileLeavesTheOrderPendingAndTheNextStartSendsOnlyWhatIsMissing) {
    mServer.ServeConcurrently();
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    mDouble.HoldUploadsFrom(2);
    mService->Start(10);
    ASSERT_TRUE(Await([&] { return mServer.HeldNow() == 1; }));
    std::thread stopper([&] { mService->Stop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    mDouble.HoldUploadsFrom(0);
    mServer.ReleaseAllHeld();
    stopper.join();
    EXPECT_EQ(StatusOf(id), UploadStatus::Pending);
    EXPECT_EQ(Stored(id).Value("uploadStatus").ToInt32(), 0);

    mService->CheckForNewOrders();
    mService->Start(10);
    ASSERT_TRUE(Await([&] { return StatusOf(id) == UploadStatus::Uploaded; }));
    // The first file is not sent again; the held one, which the service did not keep, is.
    const auto uploads = mServer.RequestsFor("/order/attachFileMultipart");
    ASSERT_EQ(uploads.size(), 4u);
    std::vector<std::string> sent;
    for (const auto& upload : uploads)
        sent.push_back(testsupport::ParseMultipartForm(upload).value().at(0).FileName.value_or(""));
    EXPECT_EQ(sent, (std::vector<std::string>{"page-1.jpg", "page-2.jpg", "page-2.jpg", "page-3.jpg"}));
    EXPECT_EQ(mDouble.Files(id).size(), 3u);
}

TEST_F(OrderUploadService_, AFailedListOfTheServicesFilesFailsTheOrderWithoutSendingAnything) {
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    mDouble.SetFileListFails(true);
    mService->ProcessQueue();
    EXPECT_EQ(StatusOf(id), UploadStatus::Failed);
    EXPECT_EQ(mDouble.UploadCount(), 0u);
    EXPECT_TRUE(LogContains("Could not upload order: 1"));
    EXPECT_EQ(Stored(id).Value("uploadStatus").ToInt32(), 3);
}

TEST_F(OrderUploadService_, ARefusedFileFailsTheOrderWithTheServicesReplyInTheManifest) {
    const auto id = PendingOrder();
    mDouble.RefuseFile("page-2.jpg", "page too small");
    mService->CheckForNewOrders();
    mService->ProcessQueue();
    EXPECT_EQ(StatusOf(id), UploadStatus::Failed);
    EXPECT_EQ(Stored(id).Value("error").ToText(), "page too small");
    EXPECT_EQ(mDouble.Files(id).size(), 1u);
}

// The service lost in the middle of an order: the file on its way when the connection went is
// not kept, the order ends failed, and while the service cannot be reached no order is taken. Once
// it answers again, the retry sends only what it does not hold.
TEST_F(OrderUploadService_, TheServiceLostMidOrderFailsItAndTheRetrySendsOnlyWhatIsMissing) {
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    mDouble.CutUpload(2);
    mService->ProcessQueue();
    EXPECT_EQ(StatusOf(id), UploadStatus::Failed);
    EXPECT_EQ(Stored(id).Value("uploadStatus").ToInt32(), 3);
    EXPECT_EQ(mDouble.Files(id).size(), 1u);
    EXPECT_TRUE(LogContains("Could not upload order: 1"));

    mDouble.SetHealthy(false);
    const auto controller = mService->Controller(id);
    controller->Resume();
    mService->UploadQueue().Enqueue(controller);
    const auto tried = mServer.RequestsFor("/order/attachFileMultipart").size();
    mService->ProcessQueue();
    EXPECT_EQ(mServer.RequestsFor("/order/attachFileMultipart").size(), tried) << "sent to a service away";
    EXPECT_EQ(StatusOf(id), UploadStatus::Pending);

    mDouble.SetHealthy(true);
    mService->ProcessQueue();
    EXPECT_EQ(StatusOf(id), UploadStatus::Uploaded);
    const auto uploads = mServer.RequestsFor("/order/attachFileMultipart");
    std::vector<std::string> resent;
    for (std::size_t i = tried; i < uploads.size(); ++i)
        resent.push_back(testsupport::ParseMultipartForm(uploads[i]).value().at(0).FileName.value_or(""));
    EXPECT_EQ(resent, (std::vector<std::string>{"page-2.jpg", "page-3.jpg"}));
    EXPECT_EQ(mDouble.Files(id).size(), 3u);
    EXPECT_EQ(mDouble.StatusUpdates(), std::vector<std::string>{"PENDING"});
}

TEST_F(OrderUploadService_, PendingIsOwedInTheManifestUntilTheServiceAcceptsIt) {
    const auto id = PendingOrder();
    mDouble.SetUpdatesRefused(true);
    mService->CheckForNewOrders();
    mService->ProcessQueue();
    EXPECT_EQ(StatusOf(id), UploadStatus::Pending);
    EXPECT_EQ(Stored(id).Value("statusReport").ToText(), "PENDING");
    EXPECT_EQ(Stored(id).Value("uploadStatus").ToInt32(), 0);

    // A new run finds the order again and owes the report still.
    auto restarted =
        std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(), std::make_shared<OrderDataService>());
    mDouble.SetUpdatesRefused(false);
    restarted->CheckForNewOrders();
    restarted->ProcessQueue();
    EXPECT_EQ(restarted->Controller(id)->OrderUploadStatus(), UploadStatus::Uploaded);
    EXPECT_EQ(mDouble.Status(id), "PENDING");
    EXPECT_EQ(mDouble.UploadCount(), 3u);
    EXPECT_EQ(Stored(id).Value("statusReport").ToText(), "");
}

TEST_F(OrderUploadService_, AnOrderWhoseFilesAreAllThereButNeverReportedIsReportedNotSentAgain) {
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    mService->ProcessQueue();
    // The service lost the report (the program ended between the last file and the report).
    mDouble.AddOrder(id, "CREATED");
    auto restarted =
        std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(), std::make_shared<OrderDataService>());
    Manifest manifest(platform::FolderItem(Folder(id) / Manifest::kFileName));
    manifest.WriteManifest(UploadStatus::Pending);
    restarted->CheckForNewOrders();
    restarted->ProcessQueue();
    EXPECT_EQ(restarted->Controller(id)->OrderUploadStatus(), UploadStatus::Uploaded);
    EXPECT_EQ(mDouble.Status(id), "PENDING");
    EXPECT_EQ(mDouble.UploadCount(), 3u);
}

TEST_F(OrderUploadService_, OnlyTheServicesOwnNotFoundMovesAnOrderAside) {
    const auto known = PendingOrder();
    const auto unknown = WriteOrderFolder(NumberedPages(1));
    mService->CheckForNewOrders();
    EXPECT_FALSE(mService->Controller(unknown));
    EXPECT_FALSE(std::filesystem::exists(Folder(unknown)));
    const auto aside =
        AppConfig::OrdersFolder().NativePath() / OrderUploadService::kMovedAsideFolder / unknown;
    EXPECT_TRUE(std::filesystem::exists(aside / Manifest::kFileName));
    EXPECT_TRUE(mService->Controller(known));

    // A 404 page from something in front of the service changes nothing.
    const auto other = WriteOrderFolder(NumberedPages(1));
    mServer.SetHandler("/order/query", [](const testsupport::ReceivedRequest&) {
        return testsupport::HtmlReply(404, "<html>gateway</html>");
    });
    mService->CheckForNewOrders();
    EXPECT_TRUE(mService->Controller(other));
    EXPECT_TRUE(std::filesystem::exists(Folder(other)));
}

TEST_F(OrderUploadService_, AFolderThatCannotBeReadIsTriedThreeTimesThenSkipped) {
    const auto bad = Folder("4b0f7d4e-8b47-4a4e-9d3c-6e1f2a3b4c5d");
    std::filesystem::create_directories(bad);
    testsupport::WriteFile(bad / Manifest::kFileName, "{not json");
    for (int scan = 1; scan <= 4; ++scan)
        mService->CheckForNewOrders();
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_EQ(LogLinesWith("attempt number " + std::to_string(attempt) + " ").size(), 1u) << attempt;
    EXPECT_EQ(LogLinesWith("Skipping processing of folder 4b0f7d4e").size(), 1u);
    EXPECT_EQ(LogLinesWith("attempt number 4").size(), 0u);
    EXPECT_FALSE(mService->CheckingForOrders());
}

TEST_F(OrderUploadService_, AScanThatFailsIsLoggedAndTheNextScanStillRuns) {
    AddOrders(11, 1);
    const auto subscription = mService->OrderRemoved.Subscribe(
        [](OrderUploadService&, const auto&) { throw std::runtime_error("listener failed"); });
    mService->CheckForNewOrders();
    EXPECT_TRUE(LogContains("The orders folder could not be scanned: listener failed"));
    EXPECT_FALSE(mService->CheckingForOrders());
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    EXPECT_TRUE(mService->Controller(id));
}

TEST_F(OrderUploadService_, ManifestsOfFilesOutsideTheirOrderFolderAreRefused) {
    const auto id = PendingOrder(1);
    Manifest manifest(platform::FolderItem(Folder(id) / Manifest::kFileName));
    auto entry = manifest.Files.front();
    entry.SetValue("fileData", "../../secret.txt");
    manifest.ManifestJSON->SetValue("files", [&] {
        auto files = platform::JSONItem::MakeArray();
        files.Append(entry);
        return files;
    }());
    manifest.WriteManifest(UploadStatus::Pending);
    mService->CheckForNewOrders();
    EXPECT_FALSE(mService->Controller(id));
    EXPECT_EQ(mService->BadFolders().at(id).AccessAttempts, 1);
}

TEST_F(OrderUploadService_, RemovingAnOrderWaitsUntilTheQueueThreadLetsGoOfIt) {
    mServer.ServeConcurrently();
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    mDouble.HoldUploadsFrom(1);
    mService->Start(10);
    ASSERT_TRUE(Await([&] { return mServer.HeldNow() == 1; }));
    std::optional<bool> removed;
    mService->RemoveOrder(mService->Controller(id), [&](bool taken) { removed = taken; });
    platform::RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(removed.has_value());
    EXPECT_TRUE(std::filesystem::exists(Folder(id)));

    mServer.ReleaseAllHeld();
    ASSERT_TRUE(Await([&] { return removed.has_value(); }));
    EXPECT_TRUE(*removed);
    EXPECT_FALSE(std::filesystem::exists(Folder(id)));
    EXPECT_EQ(mService->Orders().Count(), 0u);
    // Paused before its second file.
    EXPECT_EQ(mServer.RequestsFor("/order/attachFileMultipart").size(), 1u);
}

TEST_F(OrderUploadService_, ACancelTheServiceRefusesKeepsTheOrderQueued) {
    const auto id = PendingOrder();
    mService->CheckForNewOrders();
    mDouble.SetUpdatesRefused(true);
    std::optional<bool> taken;
    mService->CancelOrder(mService->Controller(id), [&](bool t) { taken = t; });
    ASSERT_TRUE(taken.has_value());
    EXPECT_FALSE(*taken);
    EXPECT_EQ(StatusOf(id), UploadStatus::Pending);
    EXPECT_EQ(mService->UploadQueue().Count(), 1);
    EXPECT_TRUE(std::filesystem::exists(Folder(id)));

    mDouble.SetUpdatesRefused(false);
    mService->CancelOrder(mService->Controller(id), [&](bool t) { taken = t; });
    EXPECT_TRUE(*taken);
    EXPECT_EQ(mDouble.Status(id), "CANCELLED");
    EXPECT_FALSE(mService->Controller(id));
    EXPECT_FALSE(std::filesystem::exists(Folder(id)));
    EXPECT_EQ(mService->UploadQueue().Count(), 0);
}

TEST_F(OrderUploadService_, ThePurgeTakesAwayUploadedOrdersOldestFirstDownToTen) {
    const auto ids = AddOrders(12, 3);
    mService->CheckForNewOrders();
    EXPECT_EQ(mService->Orders().Count(), 10u);
    EXPECT_FALSE(mService->Controller(ids[0]));
    EXPECT_FALSE(mService->Controller(ids[1]));
    EXPECT_TRUE(mService->Controller(ids[2]));
}

} // namespace
