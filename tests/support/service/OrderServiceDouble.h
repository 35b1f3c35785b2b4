#pragma once
// The ordering service's order and upload calls, kept on a loopback HTTPS test server: orders
// with their status texts and stored files, "/health", "/order/query", "/order/update",
// "/order/getFileList" and "/order/attachFileMultipart"; and what an ordering wizard asks before
// it hands an order over: the signed-in account ("/users/query"), the catalogue's products
// ("/product/query", "/productSize/query") and the making of orders, their lines and their
// metadata ("/order/insert", "/orderItem/insert", "/orderMeta/insert"); and what the program asks
// on its way there: the sign-in of an account it knows ("/users/query" with the address and
// password, "/users/updateLastLogin"), and the catalogue sync of its partner labs
// ("/users/query?userType=PARTNER") with their products, sizes and links
// ("/product/dataSyncPackage"). Every upload is checked as the service
// would check it: a multipart form with the request's own boundary, every placement field, an
// order the service knows and a file part whose length matches; a malformed one is answered 400
// and noted in Faults. What the tests want to go wrong is set through the public switches.
#include "support/service/HttpsTestServer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// One part of a multipart form.
struct FormPart {
    std::string Name;
    std::optional<std::string> FileName; // for the file part
    std::map<std::string, std::string> Headers;
    std::string Content;
};

// The parts of a multipart/form-data body; none when the body is not well formed for the
// boundary of its Content-Type (every part framed, the closing delimiter last).
std::optional<std::vector<FormPart>> ParseMultipartForm(const ReceivedRequest& request);

class OrderServiceDouble {
public:
    struct StoredFile {
        std::string Bytes;
        std::map<std::string, std::string> Fields;
    };

    // Serves the order calls of `server` from now on.
    explicit OrderServiceDouble(HttpsTestServer& server);

    // An order the service knows, with its status text ("CREATED" when made).
    void AddOrder(const std::string& orderId, const std::string& status = "CREATED", int number = 1);
    // The service no longer knows the order, nor holds its files.
    void ForgetOrder(const std::string& orderId);
    std::string Status(const std::string& orderId) const;
    // The files stored for the order, by their "fileName", and how many uploads it received.
    std::map<std::string, StoredFile> Files(const std::string& orderId) const;
    std::size_t UploadCount() const;
    // Uploads refused as malformed, each with the reason.
    std::vector<std::string> Faults() const;
    // Status texts the service was asked to set, in order.
    std::vector<std::string> StatusUpdates() const;

    // A product of the catalogue: its record and its size record, as the service sends them.
    // Both go into the sync package too.
    void AddProduct(const std::string& productId, std::string product, std::string size);
    // A partner lab, listed to the catalogue sync as offering its products through the service, and
    // answered by its id as such.
    void AddPartnerLab(const std::string& labId, const std::string& companyName);
    // A link of the catalogue ("ALBUMCOVER": a cover `productB` of the album size `productA`).
    void AddProductLink(const std::string& linkType, const std::string& productA,
                        const std::string& productB);
    // The account that signs in with the address and password; its id is then its user record's.
    void AddAccount(const std::string& userId, const std::string& email, const std::string& password);
    // From now on every call without this "access_token" header is answered 401, and counted.
    void RequireAccessToken(std::string token);
    std::size_t RefusedTokens() const;
    // How many sign-ins the service answered with the account, and how many sync packages it sent.
    std::size_t SignIns() const;
    std::size_t SyncPackages() const;
    // Orders made through "/order/insert", oldest first, numbered from 1001; each is known from
    // then on ("CREATED").
    std::vector<std::string> CreatedOrders() const;
    // The number the order was given, as the program names it to the photographer; 0 for an
    // order never made.
    std::int64_t OrderNumber(const std::string& orderId) const;
    // The lines made for the order: product id and quantity, oldest first.
    std::vector<std::pair<std::string, int>> OrderLines(const std::string& orderId) const;
    // The ids the service gave the order's lines, each with the line's product id.
    std::map<std::string, std::string> LineProducts(const std::string& orderId) const;
    // The order's metadata by key.
    std::map<std::string, std::string> OrderMeta(const std::string& orderId) const;

    // Switches; each takes effect for the next request.
    // The id the next order made gets; a new GUID when empty.
    void SetNextOrderId(std::string id);
    // Making an order (the order itself, or its lines when `lines`) is answered 500.
    void SetInsertsFail(bool orders, bool lines);
    // Answering "/order/insert" waits this long first.
    void SetOrderInsertDelay(int milliseconds);
    void SetHealthy(bool healthy);
    void SetFileListFails(bool fails);
    void SetUpdatesRefused(bool refused);
    // The upload of this "fileName" is refused with the reply text, until StopRefusing.
    void RefuseFile(const std::string& fileName, const std::string& replyText);
    void StopRefusing(const std::string& fileName);
    // The n-th upload from now (1-based) is cut off: the service closes the connection once the
    // request has arrived, answers nothing and stores nothing.
    void CutUpload(std::size_t n);
    // Uploads are held by the server (ServerReply::Kind::Held) from the n-th one on (1-based).
    void HoldUploadsFrom(std::size_t n);

private:
    ServerReply Query(const ReceivedRequest& request);
    ServerReply Update(const ReceivedRequest& request);
    ServerReply FileList(const ReceivedRequest& request);
    ServerReply Attach(const ReceivedRequest& request);
    ServerReply Fault(const std::string& reason);
    ServerReply InsertOrder(const ReceivedRequest& request);
    ServerReply InsertLine(const ReceivedRequest& request);
    ServerReply InsertMeta(const ReceivedRequest& request);
    ServerReply Users(const ReceivedRequest& request);
    ServerReply SyncPackage();

    struct StoredOrder {
        std::string Status;
        int Number = 0;
        std::map<std::string, StoredFile> Files;
        std::vector<std::pair<std::string, int>> Lines;
        std::map<std::string, std::string> LineProducts; // by the line's id
        std::map<std::string, std::string> Meta;
    };
    struct Product {
        std::string Record;
        std::string Size;
    };

    mutable std::mutex mMutex;
    std::map<std::string, StoredOrder> mOrders;
    std::vector<std::string> mFaults;
    std::vector<std::string> mStatusUpdates;
    std::map<std::string, std::string> mRefused;
    std::size_t mUploads = 0;
    std::size_t mHoldFrom = 0;
    std::size_t mCutAt = 0;       // the upload attempt cut off, 0 for none
    std::size_t mUploadTries = 0; // every well-formed upload of a known order
    bool mHealthy = true;
    bool mFileListFails = false;
    bool mUpdatesRefused = false;
    std::map<std::string, Product> mProducts;
    std::vector<std::string> mCreatedOrders;
    std::string mNextOrderId;
    bool mOrderInsertsFail = false;
    bool mLineInsertsFail = false;
    int mOrderInsertDelay = 0;
    struct Account {
        std::string UserId;
        std::string Email;
        std::string Password;
    };
    std::vector<Account> mAccounts;
    std::vector<std::pair<std::string, std::string>> mPartnerLabs; // id and name
    struct Link {
        std::string Type;
        std::string ProductA;
        std::string ProductB;
    };
    std::vector<Link> mLinks;
    std::size_t mSignIns = 0;
    std::string mRequiredToken;
    std::size_t mRefusedTokens = 0;
    std::size_t mSyncPackages = 0;
};

} // namespace testsupport
