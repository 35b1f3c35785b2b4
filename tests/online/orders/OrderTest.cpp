// The local order, its controller, the queue thread and the order watch.
#include "core/config/AppConfig.h"
#include "core/types/FException.h"
#include "online/orders/OrderController.h"
#include "online/orders/OrderUploadService.h"
#include "online/orders/OrderWatch.h"
#include "online/orders/QueueProcessingThread.h"
#include "platform/MainThread.h"
#include "support/service/OrderFolders.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using GlobalDefs::OrderCompareField;
using GlobalDefs::ProcessingStatus;
using GlobalDefs::UploadStatus;

namespace {

std::shared_ptr<Order> MakeOrder(const std::string& id, int files, const std::string& name = "A") {
    auto manifest = std::make_shared<Manifest>();
    manifest->OrderId = id;
    manifest->AlbumName = name;
    for (int i = 0; i < files; ++i) {
        auto entry = platform::JSONItem::MakeObject();
        entry.SetValue("fileData", "f" + std::to_string(i) + ".jpg");
        manifest->Files.push_back(std::move(entry));
    }
    return std::make_shared<Order>(manifest);
}

const char* const kId1 = "11111111-2222-4333-8444-555555555555";
const char* const kId2 = "21111111-2222-4333-8444-555555555555";
const char* const kId3 = "31111111-2222-4333-8444-555555555555";

TEST(Order, EveryComparisonIsAntisymmetric) {
    testsupport::TempHome home;
    const std::vector<std::shared_ptr<Order>> orders = {MakeOrder(kId1, 2, "b"), MakeOrder(kId2, 2, "a"),
                                                        MakeOrder(kId3, 1, "a"), MakeOrder(kId1, 0, "c")};
    orders[1]->SetOrderUploadStatus(UploadStatus::Paused);
    orders[2]->SetOrderProcessingStatus(ProcessingStatus::Shipped);
    for (const std::int32_t field : {0, 1, 2, 3, 4, -1, 5})
        for (const auto& a : orders)
            for (const auto& b : orders)
                EXPECT_EQ(a->Compare(*a, *b, field), -a->Compare(*b, *a, field)) << "field " << field;
    // The same id is the same order whatever its files; another id differs even with as many.
    EXPECT_EQ(orders[0]->Compare(*orders[0], *orders[3], -1), 0);
    EXPECT_NE(orders[0]->Compare(*orders[0], *orders[1], -1), 0);
    EXPECT_EQ(orders[0]->Compare(*orders[0], *orders[1], 5), 0);
}

TEST(Order, FileNamesFromTheManifestStayInsideTheOrderFolder) {
    testsupport::TempHome home;
    for (const char* name : {"../x.jpg", "a/b.jpg", "", ".."}) {
        auto manifest = std::make_shared<Manifest>();
        manifest->OrderId = kId1;
        auto entry = platform::JSONItem::MakeObject();
        entry.SetValue("fileData", name);
        manifest->Files.push_back(entry);
        EXPECT_THROW(Order{manifest}, FException) << name;
    }
}

TEST(OrderController, RelaysStatusChangesAndProgressOnce) {
    testsupport::TempHome home;
    OrderController controller(MakeOrder(kId1, 2));
    std::vector<std::pair<UploadStatus, UploadStatus>> changes;
    const auto subscription = controller.UploadStatusChanged.Subscribe(
        [&](OrderController&, UploadStatus from, UploadStatus to) { changes.emplace_back(from, to); });
    controller.SetOrderUploadStatus(UploadStatus::Uploading);
    controller.SetOrderUploadStatus(UploadStatus::Uploading);
    controller.SetUploadedFileCount(1);
    controller.SetUploadedFileCount(1);
    controller.Pause();
    const std::vector<std::pair<UploadStatus, UploadStatus>> expected = {
        {UploadStatus::Pending, UploadStatus::Uploading},
        {UploadStatus::Uploading, UploadStatus::Uploading},
        {UploadStatus::Uploading, UploadStatus::Paused}};
    EXPECT_EQ(changes, expected);
}

class CountingQueue : public GlobalDefs::IQueueable {
public:
    void ProcessQueue() override { ++processed; }
    void RefreshStatus() override { refreshedAfter.push_back(processed.load()); }
    std::atomic<int> processed{0};
    std::vector<int> refreshedAfter;
};

TEST(QueueProcessingThread, RefreshesAfterEveryHundredthCycleAndStopsAtTheTopOfACycle) {
    const auto queue = std::make_shared<CountingQueue>();
    {
        QueueProcessingThread thread(queue);
        thread.SetPollingInterval(1);
        thread.Start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (queue->processed < 205 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        thread.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int atStop = queue->processed;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(queue->processed, atStop);
    }
    ASSERT_GE(queue->refreshedAfter.size(), 2u);
    EXPECT_EQ(queue->refreshedAfter[0], 100);
    EXPECT_EQ(queue->refreshedAfter[1], 200);
}

TEST(OrderWatch, ScansOnItsPeriodOnceStartedAndNotAfterItStops) {
    testsupport::TempHome home;
    // The service is never reached: orders are found offline.
    class Offline : public IOrderDataService {
    public:
        std::shared_ptr<RoAWSFileDetails> AttachFileToOrder(const std::string&, const RoFile&) override {
            return std::make_shared<RoAWSFileDetails>();
        }
        void ContinueOrder(const Order&) override {}
        bool FillOrderDetails(Order&) override { return false; }
        std::optional<FileList> GetOrderFileList(const std::string&) override { return std::nullopt; }
        std::int32_t GetUploadedFileCount(const std::string&) override { return 0; }
        bool IsOnline() override { return false; }
        bool UpdateOrderStatus(const std::string&, const std::string&) override { return false; }
    };
    const auto service =
        std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(), std::make_shared<Offline>());
    OrderWatch watch(service, 20);
    const auto first = testsupport::WriteOrderFolder(testsupport::NumberedPages(1));
    platform::RunEventsFor(std::chrono::milliseconds(60));
    EXPECT_EQ(service->Orders().Count(), 0u);

    watch.StartWatching();
    EXPECT_TRUE(
        platform::RunEventsUntil([&] { return service->Orders().Count() == 1; }, std::chrono::seconds(5)));
    watch.StopWatching();
    testsupport::WriteOrderFolder(testsupport::NumberedPages(1));
    platform::RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(service->Orders().Count(), 1u);
    EXPECT_TRUE(service->Controller(first));
}

} // namespace
