// An order upload killed in the middle of a file (the program ended, the machine went down) must
// resume at the next run without sending again the files the service already holds.
#include "ChildProcess.h"

#include "core/config/AppConfig.h"
#include "online/orders/OrderDataService.h"
#include "online/orders/OrderUploadService.h"
#include "support/ServiceFixture.h"
#include "support/service/OrderFolders.h"
#include "support/service/OrderServiceDouble.h"

#include <chrono>
#include <thread>

using namespace reliability;
using GlobalDefs::UploadStatus;

namespace {

class InterruptedOrderUpload : public testsupport::ServiceFixture {
protected:
    std::shared_ptr<OrderUploadService> NewService() const {
        return std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(),
                                                    std::make_shared<OrderDataService>());
    }
    // How many times each file name was sent.
    std::map<std::string, int> SentFiles() const {
        std::map<std::string, int> sent;
        for (const auto& request : mServer.RequestsFor("/order/attachFileMultipart"))
            if (const auto form = testsupport::ParseMultipartForm(request))
                for (const auto& part : *form)
                    if (part.Name == "fileName")
                        ++sent[part.Content];
        return sent;
    }

    testsupport::OrderServiceDouble mDouble{mServer};
};

TEST_F(InterruptedOrderUpload, AnUploadKilledDuringAFileResumesWithoutSendingFinishedFilesAgain) {
    mServer.ServeConcurrently();
    const auto pages = testsupport::NumberedPages(3, 64 * 1024);
    // Killed while the service takes the first, the second and the third file.
    for (std::size_t killedAt = 1; killedAt <= pages.size(); ++killedAt) {
        SCOPED_TRACE("killed during file " + std::to_string(killedAt));
        mServer.ClearRequests();
        const auto id = testsupport::WriteOrderFolder(pages);
        mDouble.AddOrder(id);
        mDouble.HoldUploadsFrom(mDouble.UploadCount() + killedAt);
        {
            ChildProcess child([&](int) {
                // On a thread of its own, as the queue thread sends: the forked copy of the
                // test's event loop is never run.
                std::thread upload([&] {
                    const auto service = NewService();
                    service->CheckForNewOrders();
                    service->ProcessQueue();
                });
                upload.join();
                return 0;
            });
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (mServer.HeldNow() == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_EQ(mServer.HeldNow(), 1u) << "the upload never reached the file";
            child.Kill();
        }
        mDouble.HoldUploadsFrom(0);
        mServer.ReleaseHeld(1);

        const auto service = NewService();
        service->CheckForNewOrders();
        ASSERT_TRUE(service->Controller(id)) << "the order folder no longer reads";
        service->ProcessQueue();
        EXPECT_EQ(service->Controller(id)->OrderUploadStatus(), UploadStatus::Uploaded);
        EXPECT_EQ(mDouble.Files(id).size(), pages.size());
        EXPECT_EQ(mDouble.Status(id), "PENDING");
        const auto sent = SentFiles();
        for (std::size_t i = 0; i < pages.size(); ++i)
            // The file cut short goes again; every other is sent once.
            EXPECT_EQ(sent.at(pages[i].FileName), i + 1 == killedAt ? 2 : 1) << pages[i].FileName;
        EXPECT_TRUE(mDouble.Faults().empty());
    }
}

} // namespace
