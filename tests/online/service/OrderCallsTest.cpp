#include "support/ServiceFixture.h"

#include "core/log/AppLog.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"

using GlobalDefs::ProcessingStatus;
using platform::JSONItem;
using testsupport::HtmlReply;
using testsupport::JsonReply;

namespace {

using testsupport::kUserId;
constexpr const char* kOrderId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

class OrderCalls : public testsupport::ServiceFixture {
protected:
    void SignIn() {
        AccountIdentity::SetUserID(kUserId);
        mServer.SetReply("/users/query", JsonReply(200, std::string(R"({"id":")") + kUserId + R"("})"));
    }
};

} // namespace

TEST_F(OrderCalls, CreateOrderSendsANewOrderForTheSignedInAccount) {
    SignIn();
    mServer.SetReply("/order/insert", JsonReply(201, R"({"id":"o1","orderNumber":4294967297})"));
    struct Case {
        std::int32_t kind;
        const char* type;
    };
    for (const Case& c : {Case{0, "ALBUM"}, Case{1, "WALLART"}, Case{2, ""}}) {
        const auto order = RestConnector::CreateOrder(c.kind, "vendor-1");
        ASSERT_TRUE(order);
        EXPECT_EQ(order->Id, "o1");
        EXPECT_EQ(order->OrderNumber, 4294967297);
        const auto request = mServer.LastRequest();
        EXPECT_EQ(request.Path, "/order/insert");
        const JSONItem body = JSONItem::Parse(request.Body);
        EXPECT_EQ(body.Value("orderType").ToText(), c.type);
        EXPECT_EQ(body.Value("orderStatus").ToText(), "CREATED");
        EXPECT_EQ(body.Value("id").ToString(), "\"\"");
        EXPECT_EQ(body.Value("userId").ToText(), kUserId);
        EXPECT_EQ(body.Value("vendorId").ToText(), "vendor-1");
    }
}

TEST_F(OrderCalls, CreateOrderWithoutAKnownAccountSendsNothing) {
    EXPECT_FALSE(RestConnector::CreateOrder(GlobalDefs::EnumOrderType::Album, "v"));
    AccountIdentity::SetUserID(kUserId);
    mServer.SetReply("/users/query", JsonReply(404, ""));
    EXPECT_FALSE(RestConnector::CreateOrder(GlobalDefs::EnumOrderType::Album, "v"));
    EXPECT_TRUE(mServer.RequestsFor("/order/insert").empty());
}

TEST_F(OrderCalls, InsertsSucceedOnlyWith201AndABody) {
    struct Case {
        testsupport::ServerReply reply;
        bool created;
    };
    for (const Case& c :
         {Case{JsonReply(201, R"({"id":"i1"})"), true}, Case{JsonReply(200, R"({"id":"i1"})"), false},
          Case{JsonReply(201, ""), false}, Case{HtmlReply(201, "<html>oops</html>"), false}}) {
        AppLog::ResetForTesting();
        mServer.SetReply("/orderItem/insert", c.reply);
        const auto item = RestConnector::CreateOrderItem(kOrderId, "product-1", 1);
        EXPECT_EQ(item != nullptr, c.created) << c.reply.Body;
        EXPECT_EQ(LogLinesWith("Unable to create new orderItem: " + c.reply.Body).size(),
                  c.created ? 0u : 1u);
    }
    const JSONItem body = JSONItem::Parse(mServer.LastRequest().Body);
    EXPECT_EQ(body.Value("quantity").ToInt32(), 1);
    EXPECT_EQ(body.Value("productId").ToText(), "product-1");
    EXPECT_EQ(body.Value("totalPrice").ToString(), "0.0");
    EXPECT_EQ(body.Value("groupTag").ToText(), "");
}

TEST_F(OrderCalls, MetadataGoesUnderTheKeyOfItsType) {
    mServer.SetReply("/orderMeta/insert", JsonReply(201, R"({"id":"m1"})"));
    struct Case {
        std::int32_t type;
        RestConnector::MetaValue value;
        const char* typeName;
        const char* key;
        const char* written;
    };
    for (const Case& c :
         {Case{0, true, "BOOLEAN", "boolVal", "true"},
          Case{1, std::string("My Album"), "STRING", "stringVal", "\"My Album\""},
          Case{2, std::int32_t(42), "INT", "intVal", "42"}, Case{3, 2.5, "DOUBLE", "doubleVal", "2.5"},
          Case{4, std::int64_t(1765900800123), "DATETIME", "dateVal", "1765900800123"},
          Case{9, std::string("x"), "", "stringVal", "\"\""}}) {
        ASSERT_TRUE(RestConnector::CreateOrderMeta(kOrderId, "Description", c.type, c.value));
        const JSONItem body = JSONItem::Parse(mServer.LastRequest().Body);
        EXPECT_EQ(body.Value("valueType").ToText(), c.typeName);
        EXPECT_EQ(body.Value(c.key).ToString(), c.written) << c.typeName;
        EXPECT_EQ(body.Value("metaKey").ToText(), "Description");
    }
}

TEST_F(OrderCalls, GetOrderReadsTheOrderOrLogsAnError) {
    mServer.SetReply("/order/query", JsonReply(200, R"({"id":"o1","orderStatus":"SHIPPED"})"));
    const auto order = RestConnector::GetOrder(kOrderId);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->OrderStatus, "SHIPPED");
    EXPECT_EQ(mServer.LastRequest().Target, std::string("/order/query?id=") + kOrderId);
    mServer.SetReply("/order/query", HtmlReply(200, "<html>proxy</html>"));
    EXPECT_FALSE(RestConnector::GetOrder(kOrderId));
    EXPECT_TRUE(LogContains(std::string("ERROR: Unable to retrieve order ") + kOrderId));
}

TEST_F(OrderCalls, FillOrderDetailsFollowsTheServiceStatus) {
    struct Case {
        testsupport::ServerReply reply;
        bool result;
        ProcessingStatus status;
        std::int32_t number;
    };
    for (const Case& c : {
             Case{JsonReply(200, R"({"orderNumber":77,"orderStatus":"refunded"})"), false,
                  ProcessingStatus::Refunded, 77},
             Case{JsonReply(200, R"({"orderStatus":"CANCELLED"})"), false, ProcessingStatus::Unknown, 5},
             Case{JsonReply(200, R"({"orderStatus":"Production"})"), false, ProcessingStatus::Production, 5},
             Case{JsonReply(404, R"({"error":"order not found"})"), true, ProcessingStatus::NotFound, 5},
             // A 404 that is not the service's own answer deletes nothing.
             Case{HtmlReply(404, "<html>Not Found</html>"), false, ProcessingStatus::Shipped, 5},
             Case{JsonReply(404, ""), false, ProcessingStatus::Shipped, 5},
             Case{JsonReply(500, R"({"orderStatus":"ERROR"})"), false, ProcessingStatus::Shipped, 5},
             Case{HtmlReply(200, "<html>maintenance</html>"), false, ProcessingStatus::Shipped, 5},
         }) {
        Order order{std::string(kOrderId)};
        order.SetNumber(5);
        order.SetOrderProcessingStatus(ProcessingStatus::Shipped);
        std::vector<ProcessingStatus> changes;
        const auto subscription = order.ProcessingStatusChanged.Subscribe(
            [&](Order&, ProcessingStatus, ProcessingStatus now) { changes.push_back(now); });
        mServer.SetReply("/order/query", c.reply);
        EXPECT_EQ(RestConnector::FillOrderDetails(order), c.result) << c.reply.Body;
        EXPECT_EQ(order.OrderProcessingStatus(), c.status) << c.reply.Body;
        EXPECT_EQ(order.Number(), c.number) << c.reply.Body;
        EXPECT_EQ(changes.size(), c.status == ProcessingStatus::Shipped ? 0u : 1u) << c.reply.Body;
    }
}

TEST_F(OrderCalls, FileListNeedsAnArrayOfObjects) {
    mServer.SetReply(
        "/order/getFileList",
        JsonReply(200, R"([{"fileName":"a.jpg","fileSize":12,"md5":"m"},{"fileName":"b.jpg"}])"));
    const auto files = RestConnector::GetOrderFileList(kOrderId);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]->FileName, "a.jpg");
    EXPECT_EQ(files[0]->FileSize, 12);
    EXPECT_EQ(RestConnector::GetUploadedFileCount(kOrderId), 2);
    EXPECT_EQ(mServer.LastRequest().Target, std::string("/order/getFileList?orderId=") + kOrderId);

    for (const auto& reply : {JsonReply(200, R"({"fileName":"a.jpg"})"), JsonReply(500, "[{}]"),
                              JsonReply(200, R"([{"fileName":"a.jpg"},3])"), HtmlReply(200, "<p>")}) {
        mServer.SetReply("/order/getFileList", reply);
        EXPECT_TRUE(RestConnector::GetOrderFileList(kOrderId).empty()) << reply.Body;
    }
    mServer.SetReply("/order/getFileList", JsonReply(200, R"({"fileName":"a.jpg"})"));
    EXPECT_EQ(RestConnector::GetUploadedFileCount(kOrderId), 0);
}

TEST_F(OrderCalls, UpdateOrderSendsEmptyOptionalIdsAsNull) {
    mServer.SetReply("/order/update", JsonReply(200, "{}"));
    RoOrder order;
    order.Id = "o1";
    EXPECT_TRUE(RestConnector::UpdateOrder(order));
    JSONItem body = JSONItem::Parse(mServer.LastRequest().Body);
    EXPECT_TRUE(body.Value("promotionId").IsNull());
    EXPECT_TRUE(body.Value("vendorOrderId").IsNull());
    order.VendorOrderId = "lab-17";
    EXPECT_TRUE(RestConnector::UpdateOrder(order));
    body = JSONItem::Parse(mServer.LastRequest().Body);
    EXPECT_EQ(body.Value("vendorOrderId").ToText(), "lab-17");

    mServer.SetReply("/order/update", JsonReply(200, ""));
    EXPECT_FALSE(RestConnector::UpdateOrder(order));
    EXPECT_TRUE(LogContains("ERROR: Unable to update order: o1 - "));
}

TEST_F(OrderCalls, UpdateOrderStatusWritesBackTheServiceCopyWithTheNewStatus) {
    mServer.SetReply(
        "/order/query",
        JsonReply(200, R"({"id":"o1","orderStatus":"CREATED","orderNumber":12,"orderTotal":19.5})"));
    mServer.SetReply("/order/update", JsonReply(200, "{}"));
    EXPECT_TRUE(RestConnector::UpdateOrderStatus(kOrderId, "PENDING"));
    const JSONItem body = JSONItem::Parse(mServer.LastRequest().Body);
    EXPECT_EQ(body.Value("orderStatus").ToText(), "PENDING");
    EXPECT_EQ(body.Value("orderNumber").ToInt64(), 12);
    EXPECT_EQ(body.Value("orderTotal").ToDouble(), 19.5);
    EXPECT_TRUE(LogContains(std::string("Updating order status for order ") + kOrderId + " to : PENDING"));

    mServer.SetReply("/order/query", JsonReply(500, ""));
    EXPECT_FALSE(RestConnector::UpdateOrderStatus(kOrderId, "CANCELLED"));
    EXPECT_TRUE(LogContains(std::string("ERROR: Unable to update order status for order ") + kOrderId +
                            " to : CANCELLED"));
}
