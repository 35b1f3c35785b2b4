// The links between project items and service orders in the project database, and the order
// state of an item read from the ordering service kept on the loopback HTTPS test server.
#include "persistence/engine/PersistenceManager.h"
#include "support/ServiceFixture.h"

#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "online/orders/ProjectItemOrders.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "support/StorageWiring.h"
#include "support/service/OrderServiceDouble.h"

#include <filesystem>

using ProjectItemOrders::OrderState;

namespace {

const std::string kAlbum = "6f1c2d3e-0000-4000-8000-00000000a1b1";
const std::string kGallery = "6f1c2d3e-0000-4000-8000-00000000a1b2";

class ProjectItemOrders_ : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        auto access = std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), testsupport::Connections(), mHome.Root() / "app.osa", "");
        access->SetProjectDatabase(mFile, "");
        PersistenceManager::Instance().UseAccess(access);
        platform::SQLiteDatabase db(testsupport::Connections(), mFile, "");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute(ProjectSchema::CreateStatement("ProjectItemOrders")));
    }
    void TearDown() override {
        PersistenceManager::Instance().UseAccess(nullptr);
        ServiceFixture::TearDown();
    }

    // The database access of the test program's engine, whose project database the links are in.
    static IDatabaseAccess& Files() { return PersistenceManager::Instance().Access(); }
    static ProjectItemOrders::Database Db() { return PersistenceManager::Instance().Access().ProjectDb(); }
    // A new order id the service knows with the status.
    std::string ServiceOrder(const std::string& status) {
        const auto id = Guid().GuidString();
        mDouble.AddOrder(id, status);
        return id;
    }
    std::size_t OrderReads() const { return mServer.RequestsFor("/order/query").size(); }

    std::filesystem::path mFile = mHome.Root() / "Wedding.osd";
    testsupport::OrderServiceDouble mDouble{mServer};
};

using Ids = std::vector<std::string>;

TEST_F(ProjectItemOrders_, EveryLinkIsARowCountedAndListedInTheOrderItWasMade) {
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-1");
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-2");
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-1");
    ProjectItemOrders::AddOrder(Files(), Db(), kGallery, "order-3");

    EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), Db(), kAlbum), 3);
    EXPECT_EQ(ProjectItemOrders::GetOrderIds(Files(), Db(), kAlbum), (Ids{"order-1", "order-2", "order-1"}));
    EXPECT_EQ(ProjectItemOrders::GetOrderIds(Files(), Db(), kGallery), Ids{"order-3"});
    EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), Db(), "no such item"), 0);
    EXPECT_TRUE(ProjectItemOrders::GetOrderIds(Files(), Db(), "no such item").empty());
}

TEST_F(ProjectItemOrders_, DeletingAnOrderRemovesAllItsLinksFromEveryItem) {
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-1");
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-1");
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-2");
    ProjectItemOrders::AddOrder(Files(), Db(), kGallery, "order-1");

    ProjectItemOrders::DeleteOrder(Files(), Db(), "order-1");

    EXPECT_EQ(ProjectItemOrders::GetOrderIds(Files(), Db(), kAlbum), Ids{"order-2"});
    EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), Db(), kGallery), 0);
}

TEST_F(ProjectItemOrders_, IdsAreStoredAndMatchedAsValuesNeverAsSql) {
    const std::string item = "x' OR '1'='1";
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-1");
    ProjectItemOrders::AddOrder(Files(), Db(), item, "o'); DROP TABLE ProjectItemOrders; --");

    EXPECT_EQ(ProjectItemOrders::GetOrderIds(Files(), Db(), item),
              Ids{"o'); DROP TABLE ProjectItemOrders; --"});
    ProjectItemOrders::DeleteOrder(Files(), Db(), "x' OR '1'='1");
    EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), Db(), kAlbum), 1);
    EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), Db(), item), 1);
}

TEST_F(ProjectItemOrders_, ADatabaseThatCannotBeConnectedGivesEmptyResultsAndAsksNoService) {
    const auto missing = std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(),
                                                                    mHome.Root() / "Missing.osd", "");
    for (const auto& db : {ProjectItemOrders::Database(), missing}) {
        ProjectItemOrders::AddOrder(Files(), db, kAlbum, "order-1");
        ProjectItemOrders::DeleteOrder(Files(), db, "order-1");
        EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), db, kAlbum), 0);
        EXPECT_TRUE(ProjectItemOrders::GetOrderIds(Files(), db, kAlbum).empty());
        EXPECT_EQ(ProjectItemOrders::GetOrderState(Files(), db, kAlbum), OrderState::NotOrdered);
    }
    EXPECT_FALSE(std::filesystem::exists(mHome.Root() / "Missing.osd"));
    EXPECT_EQ(OrderReads(), 0u);
}

TEST_F(ProjectItemOrders_, AFailedCountRaisesWhileFailedWritesAndReadsAreLogged) {
    platform::SQLiteDatabase db(testsupport::Connections(), mFile, "");
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SQLExecute("DROP TABLE ProjectItemOrders"));
    db.Close();

    EXPECT_THROW(ProjectItemOrders::CountOrders(Files(), Db(), kAlbum), FException);
    EXPECT_TRUE(ProjectItemOrders::GetOrderIds(Files(), Db(), kAlbum).empty());
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, "order-1");
    ProjectItemOrders::DeleteOrder(Files(), Db(), "order-1");
    EXPECT_EQ(LogLinesWith("PROJDB: Could not read the orders of project item " + kAlbum).size(), 1u);
    EXPECT_TRUE(LogContains("PROJDB: Could not link order order-1 to project item " + kAlbum));
    EXPECT_TRUE(LogContains("PROJDB: Could not remove the links of order order-1"));
}

TEST_F(ProjectItemOrders_, ACallersOpenTransactionStaysOpenAndDecidesTheLink) {
    const auto db = Db();
    ASSERT_TRUE(db->Connect());
    ASSERT_TRUE(db->BeginTransaction());
    ProjectItemOrders::AddOrder(Files(), db, kAlbum, "order-1");
    EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), db, kAlbum), 1);
    EXPECT_TRUE(db->InTransaction());
    ASSERT_TRUE(db->Rollback());
    db->Close();

    EXPECT_EQ(ProjectItemOrders::CountOrders(Files(), Db(), kAlbum), 0);
}

TEST_F(ProjectItemOrders_, AnItemWithoutOrdersIsNotOrderedWithoutAskingTheService) {
    ProjectItemOrders::AddOrder(Files(), Db(), kGallery, ServiceOrder("SHIPPED"));
    EXPECT_EQ(ProjectItemOrders::GetOrderState(Files(), Db(), kAlbum), OrderState::NotOrdered);
    EXPECT_EQ(OrderReads(), 0u);
}

TEST_F(ProjectItemOrders_, AnItemIsSubmittedOnceOneOrderIsSubmittedOrFurther) {
    struct Case {
        const char* status;
        OrderState state;
    };
    const Case cases[] = {
        {"COMPLETED", OrderState::Submitted},  {"SUBMITTED", OrderState::Submitted},
        {"RECEIVED", OrderState::Submitted},   {"PRODUCTION", OrderState::Submitted},
        {"SHIPPED", OrderState::Submitted},    {"CREATED", OrderState::NotSubmitted},
        {"PENDING", OrderState::NotSubmitted}, {"PROCESSING", OrderState::NotSubmitted},
        {"CLOSED", OrderState::NotSubmitted},  {"REFUNDED", OrderState::NotSubmitted},
        {"ERROR", OrderState::NotSubmitted},   {"CANCELLED", OrderState::NotSubmitted},
    };
    for (const auto& c : cases) {
        const auto item = Guid().GuidString();
        ProjectItemOrders::AddOrder(Files(), Db(), item, ServiceOrder(c.status));
        EXPECT_EQ(ProjectItemOrders::GetOrderState(Files(), Db(), item), c.state) << c.status;
    }
}

TEST_F(ProjectItemOrders_, TheFirstSubmittedOrderEndsTheReadingAndOrdersTheServiceLacksLeaveTheStateUnknown) {
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, Guid().GuidString()); // the service does not know it
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, ServiceOrder("SUBMITTED"));
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, ServiceOrder("SHIPPED"));
    EXPECT_EQ(ProjectItemOrders::GetOrderState(Files(), Db(), kAlbum), OrderState::Submitted);
    EXPECT_EQ(OrderReads(), 2u);

    mServer.ClearRequests();
    ProjectItemOrders::AddOrder(Files(), Db(), kGallery, Guid().GuidString());
    ProjectItemOrders::AddOrder(Files(), Db(), kGallery, ServiceOrder("CANCELLED"));
    EXPECT_EQ(ProjectItemOrders::GetOrderState(Files(), Db(), kGallery), OrderState::Unknown);
    EXPECT_EQ(OrderReads(), 2u);
}

TEST_F(ProjectItemOrders_, AnOrderThatCannotBeReadLeavesTheStateUnknownNeverNotSubmitted) {
    ProjectItemOrders::AddOrder(Files(), Db(), kAlbum, ServiceOrder("SHIPPED"));
    mServer.SetHandler("/order/query",
                       [](const auto&) { return testsupport::HtmlReply(500, "<html>down</html>"); });
    EXPECT_EQ(ProjectItemOrders::GetOrderState(Files(), Db(), kAlbum), OrderState::Unknown);
}

} // namespace
