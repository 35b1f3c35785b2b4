#include "OrderServiceDouble.h"

#include "core/types/Guid.h"
#include "platform/JSONItem.h"

#include <cctype>
#include <chrono>
#include <thread>

namespace testsupport {
namespace {

const char* const kPlacementFields[] = {"orderId",   "fileName",    "pageNumber",  "height",
                                        "width",     "orderItemId", "posX",        "posY",
                                        "posWidth",  "posHeight",   "cropX",       "cropY",
                                        "cropWidth", "cropHeight",  "layoutWidth", "layoutHeight"};

std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The value of `name` in the query, decoded.
std::string QueryParameter(const ReceivedRequest& request, const std::string& name) {
    const std::string key = name + "=";
    std::size_t at = 0;
    while (at < request.Query.size()) {
        const std::size_t end = std::min(request.Query.find('&', at), request.Query.size());
        if (request.Query.compare(at, key.size(), key) == 0)
            return PercentDecoded(request.Query.substr(at + key.size(), end - at - key.size()));
        at = end + 1;
    }
    return {};
}

std::string Unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2)
                                                                         : text;
}

// name="x"; filename="y" from a Content-Disposition value.
std::optional<std::string> DispositionParameter(const std::string& disposition, const std::string& name) {
    const std::string key = "; " + name + "=";
    const auto at = disposition.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const auto begin = at + key.size();
    const auto end = disposition.find(';', begin);
    return Unquoted(disposition.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

} // namespace

std::optional<std::vector<FormPart>> ParseMultipartForm(const ReceivedRequest& request) {
    const std::string contentType = request.Header("Content-Type");
    const auto boundaryAt = contentType.find("boundary=");
    if (!contentType.starts_with("multipart/form-data") || boundaryAt == std::string::npos)
        return std::nullopt;
    const std::string delimiter = "--" + contentType.substr(boundaryAt + 9);
    const std::string& body = request.Body;
    if (!body.starts_with(delimiter + "\r\n"))
        return std::nullopt;
    std::vector<FormPart> parts;
    std::size_t at = delimiter.size() + 2;
    for (;;) {
        const auto headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string::npos)
            return std::nullopt;
        FormPart part;
        for (std::size_t line = at; line < headersEnd;) {
            const auto lineEnd = std::min(body.find("\r\n", line), headersEnd);
            const std::string header = body.substr(line, lineEnd - line);
            const auto colon = header.find(": ");
            if (colon == std::string::npos)
                return std::nullopt;
            part.Headers[header.substr(0, colon)] = header.substr(colon + 2);
            line = lineEnd + 2;
        }
        const std::string disposition = part.Headers["Content-Disposition"];
        const auto name = DispositionParameter(disposition, "name");
        if (!disposition.starts_with("form-data") || !name)
            return std::nullopt;
        part.Name = *name;
        part.FileName = DispositionParameter(disposition, "filename");
        const std::size_t contentBegin = headersEnd + 4;
        std::size_t contentEnd = 0;
        if (const auto length = part.Headers.find("Content-Length"); length != part.Headers.end()) {
            contentEnd = contentBegin + std::stoul(length->second);
            if (body.compare(contentEnd, delimiter.size() + 2, "\r\n" + delimiter) != 0)
                return std::nullopt;
        } else {
            contentEnd = body.find("\r\n" + delimiter, contentBegin);
            if (contentEnd == std::string::npos)
                return std::nullopt;
        }
        part.Content = body.substr(contentBegin, contentEnd - contentBegin);
        parts.push_back(std::move(part));
        at = contentEnd + 2 + delimiter.size();
        if (body.compare(at, 4, "--\r\n") == 0 && at + 4 == body.size())
            return parts;
        if (body.compare(at, 2, "\r\n") != 0)
            return std::nullopt;
        at += 2;
    }
}

OrderServiceDouble::OrderServiceDouble(HttpsTestServer& server) {
    // Every call is answered only with the access token, once the test asks for one.
    const auto serve = [this, &server](const std::string& path, HttpsTestServer::Handler handler) {
        server.SetHandler(path, [this, handler = std::move(handler)](const ReceivedRequest& request) {
            {
                std::lock_guard guard(mMutex);
                if (!mRequiredToken.empty() && request.Header("access_token") != mRequiredToken) {
                    ++mRefusedTokens;
                    return JsonReply(401, R"({"error":"invalid access token"})");
                }
            }
            return handler(request);
        });
    };
    serve("/health", [this](const ReceivedRequest&) {
        std::lock_guard guard(mMutex);
        return mHealthy ? JsonReply(200, R"({"database":"ok","hello":"world","status":"ok"})")
                        : JsonReply(503, R"({"status":"down"})");
    });
    serve("/order/query", [this](const ReceivedRequest& request) { return Query(request); });
    serve("/order/update", [this](const ReceivedRequest& request) { return Update(request); });
    serve("/order/getFileList", [this](const ReceivedRequest& request) { return FileList(request); });
    serve("/order/attachFileMultipart", [this](const ReceivedRequest& request) { return Attach(request); });
    serve("/users/query", [this](const ReceivedRequest& request) { return Users(request); });
    serve("/users/updateLastLogin", [](const ReceivedRequest&) { return JsonReply(200, "{}"); });
    serve("/product/dataSyncPackage", [this](const ReceivedRequest&) { return SyncPackage(); });
    serve("/product/query", [this](const ReceivedRequest& request) {
        std::lock_guard guard(mMutex);
        const auto found = mProducts.find(QueryParameter(request, "id"));
        return found == mProducts.end() ? JsonReply(404, R"({"error":"no product"})")
                                        : JsonReply(200, found->second.Record);
    });
    serve("/productSize/query", [this](const ReceivedRequest& request) {
        std::lock_guard guard(mMutex);
        const auto found = mProducts.find(QueryParameter(request, "productId"));
        return found == mProducts.end() ? JsonReply(404, R"({"error":"no size"})")
                                        : JsonReply(200, found->second.Size);
    });
    serve("/order/insert", [this](const ReceivedRequest& request) { return InsertOrder(request); });
    serve("/orderItem/insert", [this](const ReceivedRequest& request) { return InsertLine(request); });
    serve("/orderMeta/insert", [this](const ReceivedRequest& request) { return InsertMeta(request); });
}

void OrderServiceDouble::RequireAccessToken(std::string token) {
    std::lock_guard guard(mMutex);
    mRequiredToken = std::move(token);
}

std::size_t OrderServiceDouble::RefusedTokens() const {
    std::lock_guard guard(mMutex);
    return mRefusedTokens;
}

void OrderServiceDouble::AddPartnerLab(const std::string& labId, const std::string& companyName) {
    std::lock_guard guard(mMutex);
    mPartnerLabs.emplace_back(labId, companyName);
}

void OrderServiceDouble::AddProductLink(const std::string& linkType, const std::string& productA,
                                        const std::string& productB) {
    std::lock_guard guard(mMutex);
    mLinks.push_back({linkType, productA, productB});
}

void OrderServiceDouble::AddAccount(const std::string& userId, const std::string& email,
                                    const std::string& password) {
    std::lock_guard guard(mMutex);
    mAccounts.push_back({userId, email, password});
}

std::size_t OrderServiceDouble::SignIns() const {
    std::lock_guard guard(mMutex);
    return mSignIns;
}

std::size_t OrderServiceDouble::SyncPackages() const {
    std::lock_guard guard(mMutex);
    return mSyncPackages;
}

// A user record by its id (any id names a user the service knows), the partner labs, or the
// account of an address and password; a wrong password is answered as the service does.
ServerReply OrderServiceDouble::Users(const ReceivedRequest& request) {
    std::lock_guard guard(mMutex);
    const auto labRecord = [](const std::string& id, const std::string& name) {
        auto lab = platform::JSONItem::MakeObject();
        lab.SetValue("id", id);
        lab.SetValue("companyName", name);
        lab.SetValue("userType", "PARTNER");
        lab.SetValue("active", true);
        lab.SetValue("direct", true);
        lab.SetValue("createdDate", static_cast<std::int64_t>(1748736000000));
        lab.SetValue("lastModified", static_cast<std::int64_t>(1748736000000));
        return lab;
    };
    if (QueryParameter(request, "userType") == "PARTNER") {
        auto labs = platform::JSONItem::MakeArray();
        for (const auto& [id, name] : mPartnerLabs)
            labs.Append(labRecord(id, name));
        return JsonReply(200, labs.ToString());
    }
    const std::string email = QueryParameter(request, "email");
    if (!email.empty()) {
        const std::string password = QueryParameter(request, "password");
        for (const auto& account : mAccounts)
            if (account.Email == email && account.Password == password) {
                ++mSignIns;
                auto user = platform::JSONItem::MakeObject();
                user.SetValue("id", account.UserId);
                user.SetValue("email", account.Email);
                user.SetValue("userType", "USER");
                return JsonReply(200, user.ToString());
            }
        return JsonReply(401, R"({"error":"bad credentials"})");
    }
    const std::string id = QueryParameter(request, "id");
    for (const auto& [labId, name] : mPartnerLabs)
        if (labId == id)
            return JsonReply(200, labRecord(labId, name).ToString());
    auto user = platform::JSONItem::MakeObject();
    user.SetValue("id", id);
    return JsonReply(200, user.ToString());
}

// The whole catalogue: every product with its size record and every link.
ServerReply OrderServiceDouble::SyncPackage() {
    std::lock_guard guard(mMutex);
    ++mSyncPackages;
    auto products = platform::JSONItem::MakeArray();
    auto sizes = platform::JSONItem::MakeArray();
    for (const auto& [id, product] : mProducts) {
        products.Append(platform::JSONItem::Parse(product.Record));
        auto size = platform::JSONItem::Parse(product.Size);
        size.SetValue("productId", id);
        sizes.Append(std::move(size));
    }
    auto links = platform::JSONItem::MakeArray();
    for (const auto& link : mLinks) {
        auto item = platform::JSONItem::MakeObject();
        item.SetValue("id", Guid().GuidString());
        item.SetValue("linkType", link.Type);
        item.SetValue("productA", link.ProductA);
        item.SetValue("productB", link.ProductB);
        links.Append(std::move(item));
    }
    auto package = platform::JSONItem::MakeObject();
    package.SetValue("productList", std::move(products));
    package.SetValue("productSizeList", std::move(sizes));
    package.SetValue("productLinkList", std::move(links));
    package.SetValue("productMetaList", platform::JSONItem::MakeArray());
    return JsonReply(200, package.ToString());
}

void OrderServiceDouble::AddProduct(const std::string& productId, std::string product, std::string size) {
    std::lock_guard guard(mMutex);
    mProducts[productId] = {std::move(product), std::move(size)};
}

std::vector<std::string> OrderServiceDouble::CreatedOrders() const {
    std::lock_guard guard(mMutex);
    return mCreatedOrders;
}

std::int64_t OrderServiceDouble::OrderNumber(const std::string& orderId) const {
    std::lock_guard guard(mMutex);
    const auto found = mOrders.find(orderId);
    return found == mOrders.end() ? 0 : static_cast<std::int64_t>(found->second.Number);
}

std::vector<std::pair<std::string, int>> OrderServiceDouble::OrderLines(const std::string& orderId) const {
    std::lock_guard guard(mMutex);
    const auto found = mOrders.find(orderId);
    return found == mOrders.end() ? std::vector<std::pair<std::string, int>>{} : found->second.Lines;
}

std::map<std::string, std::string> OrderServiceDouble::LineProducts(const std::string& orderId) const {
    std::lock_guard guard(mMutex);
    const auto found = mOrders.find(orderId);
    return found == mOrders.end() ? std::map<std::string, std::string>{} : found->second.LineProducts;
}

std::map<std::string, std::string> OrderServiceDouble::OrderMeta(const std::string& orderId) const {
    std::lock_guard guard(mMutex);
    const auto found = mOrders.find(orderId);
    return found == mOrders.end() ? std::map<std::string, std::string>{} : found->second.Meta;
}

void OrderServiceDouble::SetNextOrderId(std::string id) {
    std::lock_guard guard(mMutex);
    mNextOrderId = std::move(id);
}

void OrderServiceDouble::SetInsertsFail(bool orders, bool lines) {
    std::lock_guard guard(mMutex);
    mOrderInsertsFail = orders;
    mLineInsertsFail = lines;
}

void OrderServiceDouble::SetOrderInsertDelay(int milliseconds) {
    std::lock_guard guard(mMutex);
    mOrderInsertDelay = milliseconds;
}

ServerReply OrderServiceDouble::InsertOrder(const ReceivedRequest& request) {
    int delay = 0;
    {
        std::lock_guard guard(mMutex);
        delay = mOrderInsertDelay;
    }
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    auto order = platform::JSONItem::Parse(request.Body);
    std::lock_guard guard(mMutex);
    if (mOrderInsertsFail)
        return JsonReply(500, R"({"error":"orders are closed"})");
    const std::string id = mNextOrderId.empty() ? Guid().GuidString() : std::exchange(mNextOrderId, {});
    order.SetValue("id", id);
    // The service numbers its orders for the user to quote.
    const int number = 1000 + static_cast<int>(mCreatedOrders.size()) + 1;
    order.SetValue("orderNumber", static_cast<std::int64_t>(number));
    mOrders[id].Status = order.Find("orderStatus") ? order.Find("orderStatus")->ToText() : "CREATED";
    mOrders[id].Number = number;
    mCreatedOrders.push_back(id);
    return JsonReply(201, order.ToString());
}

ServerReply OrderServiceDouble::InsertLine(const ReceivedRequest& request) {
    auto line = platform::JSONItem::Parse(request.Body);
    std::lock_guard guard(mMutex);
    const auto* order = line.Find("orderId");
    if (mLineInsertsFail || !order || !mOrders.contains(order->ToText()))
        return JsonReply(500, R"({"error":"no such order"})");
    const auto* product = line.Find("productId");
    const auto* quantity = line.Find("quantity");
    auto& stored = mOrders[order->ToText()];
    stored.Lines.emplace_back(product ? product->ToText() : std::string(),
                              quantity ? quantity->ToInt32() : 0);
    const std::string id = Guid().GuidString();
    stored.LineProducts[id] = stored.Lines.back().first;
    line.SetValue("id", id);
    return JsonReply(201, line.ToString());
}

ServerReply OrderServiceDouble::InsertMeta(const ReceivedRequest& request) {
    auto meta = platform::JSONItem::Parse(request.Body);
    std::lock_guard guard(mMutex);
    const auto* order = meta.Find("orderId");
    const auto* key = meta.Find("metaKey");
    if (!order || !key || !mOrders.contains(order->ToText()))
        return JsonReply(500, R"({"error":"no such order"})");
    const auto* value = meta.Find("stringVal");
    mOrders[order->ToText()].Meta[key->ToText()] = value ? value->ToText() : std::string();
    meta.SetValue("id", Guid().GuidString());
    return JsonReply(201, meta.ToString());
}

void OrderServiceDouble::AddOrder(const std::string& orderId, const std::string& status, int number) {
    std::lock_guard guard(mMutex);
    mOrders[orderId].Status = status;
    mOrders[orderId].Number = number;
}

void OrderServiceDouble::ForgetOrder(const std::string& orderId) {
    std::lock_guard guard(mMutex);
    mOrders.erase(orderId);
}

std::string OrderServiceDouble::Status(const std::string& orderId) const {
    std::lock_guard guard(mMutex);
    const auto found = mOrders.find(orderId);
    return found == mOrders.end() ? std::string() : found->second.Status;
}

std::map<std::string, OrderServiceDouble::StoredFile>
OrderServiceDouble::Files(const std::string& orderId) const {
    std::lock_guard guard(mMutex);
    const auto found = mOrders.find(orderId);
    return found == mOrders.end() ? std::map<std::string, StoredFile>{} : found->second.Files;
}

std::size_t OrderServiceDouble::UploadCount() const {
    std::lock_guard guard(mMutex);
    return mUploads;
}

std::vector<std::string> OrderServiceDouble::Faults() const {
    std::lock_guard guard(mMutex);
    return mFaults;
}

std::vector<std::string> OrderServiceDouble::StatusUpdates() const {
    std::lock_guard guard(mMutex);
    return mStatusUpdates;
}

void OrderServiceDouble::SetHealthy(bool healthy) {
    std::lock_guard guard(mMutex);
    mHealthy = healthy;
}

void OrderServiceDouble::SetFileListFails(bool fails) {
    std::lock_guard guard(mMutex);
    mFileListFails = fails;
}

void OrderServiceDouble::SetUpdatesRefused(bool refused) {
    std::lock_guard guard(mMutex);
    mUpdatesRefused = refused;
}

void OrderServiceDouble::RefuseFile(const std::string& fileName, const std::string& replyText) {
    std::lock_guard guard(mMutex);
    mRefused[fileName] = replyText;
}

void OrderServiceDouble::StopRefusing(const std::string& fileName) {
    std::lock_guard guard(mMutex);
    mRefused.erase(fileName);
}

void OrderServiceDouble::CutUpload(std::size_t n) {
    std::lock_guard guard(mMutex);
    mCutAt = n == 0 ? 0 : mUploadTries + n;
}

void OrderServiceDouble::HoldUploadsFrom(std::size_t n) {
    std::lock_guard guard(mMutex);
    mHoldFrom = n;
}

ServerReply OrderServiceDouble::Query(const ReceivedRequest& request) {
    std::lock_guard guard(mMutex);
    const std::string id = QueryParameter(request, "id");
    const auto found = mOrders.find(id);
    if (found == mOrders.end())
        return JsonReply(404, R"({"error":"order not found"})");
    auto order = platform::JSONItem::MakeObject();
    order.SetValue("id", id);
    order.SetValue("orderStatus", found->second.Status);
    order.SetValue("orderNumber", found->second.Number);
    order.SetValue("orderType", "ALBUM");
    return JsonReply(200, order.ToString());
}

ServerReply OrderServiceDouble::Update(const ReceivedRequest& request) {
    const auto order = platform::JSONItem::Parse(request.Body);
    std::lock_guard guard(mMutex);
    const auto* id = order.Find("id");
    const auto* status = order.Find("orderStatus");
    if (!id || !status || !mOrders.contains(id->ToText()))
        return JsonReply(400, R"({"error":"bad order"})");
    mStatusUpdates.push_back(status->ToText());
    if (mUpdatesRefused)
        return JsonReply(500, R"({"error":"try later"})");
    mOrders[id->ToText()].Status = status->ToText();
    return JsonReply(200, request.Body);
}

ServerReply OrderServiceDouble::FileList(const ReceivedRequest& request) {
    std::lock_guard guard(mMutex);
    if (mFileListFails)
        return JsonReply(500, R"({"error":"storage unavailable"})");
    const auto found = mOrders.find(QueryParameter(request, "orderId"));
    auto list = platform::JSONItem::MakeArray();
    if (found != mOrders.end())
        for (const auto& [name, file] : found->second.Files) {
            auto details = platform::JSONItem::MakeObject();
            details.SetValue("fileName", name);
            details.SetValue("fileSize", static_cast<std::int32_t>(file.Bytes.size()));
            details.SetValue("md5", "md5-" + name);
            list.Append(std::move(details));
        }
    return JsonReply(200, list.ToString());
}

ServerReply OrderServiceDouble::Fault(const std::string& reason) {
    mFaults.push_back(reason);
    return JsonReply(400, R"({"error":")" + reason + R"("})");
}

ServerReply OrderServiceDouble::Attach(const ReceivedRequest& request) {
    const auto parts = ParseMultipartForm(request);
    std::lock_guard guard(mMutex);
    if (!parts)
        return Fault("malformed multipart body");
    StoredFile file;
    std::optional<std::string> bytes;
    for (const auto& part : *parts) {
        if (part.Name == "file") {
            if (!part.FileName || part.Headers.count("Content-Type") == 0)
                return Fault("file part without name or type");
            bytes = part.Content;
        } else {
            file.Fields[part.Name] = part.Content;
        }
    }
    for (const char* field : kPlacementFields)
        if (!file.Fields.contains(field))
            return Fault(std::string("missing field ") + field);
    if (!bytes)
        return Fault("no file part");
    const std::string orderId = file.Fields["orderId"];
    const std::string fileName = file.Fields["fileName"];
    if (!mOrders.contains(orderId))
        return Fault("unknown order");
    if (++mUploadTries == mCutAt) {
        ServerReply cut;
        cut.How = ServerReply::Kind::Close;
        return cut;
    }
    if (const auto refused = mRefused.find(fileName); refused != mRefused.end())
        return JsonReply(422, refused->second);
    file.Bytes = *bytes;
    ++mUploads;
    // A held upload is one the service has not finished taking: it stores nothing, as the client
    // may never see the reply.
    const bool held = mHoldFrom != 0 && mUploads >= mHoldFrom;
    if (!held)
        mOrders[orderId].Files[fileName] = file;
    auto details = platform::JSONItem::MakeObject();
    details.SetValue("fileName", fileName);
    details.SetValue("fileSize", static_cast<std::int32_t>(file.Bytes.size()));
    details.SetValue("md5", "md5-" + fileName);
    details.SetValue("url", "https://storage.invalid/" + orderId + "/" + fileName);
    ServerReply reply = JsonReply(201, details.ToString());
    if (held)
        reply.How = ServerReply::Kind::Held;
    return reply;
}

} // namespace testsupport
