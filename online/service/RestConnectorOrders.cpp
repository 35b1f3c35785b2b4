// Order calls of the online service and the order file upload.
#include "core/log/AppLog.h"
#include "core/types/MultiPartRequestBuilder.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "online/service/ServiceRequest.h"
#include "platform/Thread.h"

namespace RestConnector {
namespace {

using detail::ParseReply;
using detail::ReplyForLog;

// A new record of class R from a reply, or null when the reply is no JSON object.
template <class R> std::shared_ptr<R> RecordFrom(const std::string& body) {
    const auto item = ParseReply(body);
    if (!item || !item->IsObject())
        return nullptr;
    auto record = std::make_shared<R>();
    try {
        record->FromJSON(*item);
    } catch (const platform::JSONException&) {
        return nullptr;
    }
    return record;
}

// Posts a new record; the service's copy comes back with status 201.
template <class R>
std::shared_ptr<R> Insert(const std::string& path, const RestObject& record, const char* what) {
    const auto reply = detail::Send(detail::PostJson(path, record.ToJSON(), DefaultTimeout()));
    std::shared_ptr<R> created;
    if (reply.Status == 201 && !reply.Body.empty())
        created = RecordFrom<R>(reply.Body);
    if (!created)
        AppLog::Info(nullptr, std::string("Unable to create new ") + what + ": " + ReplyForLog(reply.Body));
    return created;
}

// The order's file list, or none when the service gave no list.
std::optional<platform::JSONItem> FileList(const std::string& orderId) {
    if (!detail::IsServiceId(orderId))
        return std::nullopt;
    const auto reply =
        detail::Send(detail::Get("/order/getFileList?orderId=" + QueryValue(orderId), DefaultTimeout()));
    if (reply.Status != 200)
        return std::nullopt;
    auto item = ParseReply(reply.Body);
    if (!item || !item->IsArray())
        return std::nullopt;
    return item;
}

// The service's copy of an order; null when it has none or sent no readable order.
std::shared_ptr<RoOrder> QueryOrder(const std::string& orderId) {
    if (!detail::IsServiceId(orderId))
        return nullptr;
    const auto reply = detail::Send(detail::Get("/order/query?id=" + QueryValue(orderId), DefaultTimeout()));
    return reply.Status == 200 ? RecordFrom<RoOrder>(reply.Body) : nullptr;
}

} // namespace

std::shared_ptr<RoOrder> CreateOrder(GlobalDefs::EnumOrderType kind, const std::string& vendorId) {
    return CreateOrder(static_cast<std::int32_t>(kind), vendorId);
}

std::shared_ptr<RoOrder> CreateOrder(std::int32_t kind, const std::string& vendorId) {
    const auto user = GetUser(AccountIdentity::UserID());
    if (!user)
        return nullptr;
    RoOrder order;
    order.OrderStatus = "CREATED";
    order.UserId = user->Id;
    order.VendorId = vendorId;
    if (kind == static_cast<std::int32_t>(GlobalDefs::EnumOrderType::Album))
        order.OrderType = "ALBUM";
    else if (kind == static_cast<std::int32_t>(GlobalDefs::EnumOrderType::WallArt))
        order.OrderType = "WALLART";
    return Insert<RoOrder>("/order/insert", order, "order");
}

std::shared_ptr<RoOrderItem> CreateOrderItem(const RoOrderItem& item) {
    return Insert<RoOrderItem>("/orderItem/insert", item, "orderItem");
}

std::shared_ptr<RoOrderItem> CreateOrderItem(const std::string& orderId, const std::string& productId,
                                             std::int32_t quantity) {
    RoOrderItem item;
    item.OrderId = orderId;
    item.ProductId = productId;
    item.Quantity = quantity;
    return CreateOrderItem(item);
}

std::shared_ptr<RoOrderMeta> CreateOrderMeta(const std::string& orderId, const std::string& metaKey,
                                             std::int32_t valueType, const MetaValue& value) {
    RoOrderMeta meta;
    meta.OrderId = orderId;
    meta.MetaKey = metaKey;
    const platform::JSONItem asJson = std::visit([](const auto& v) { return platform::JSONItem(v); }, value);
    switch (valueType) {
    case 0:
        meta.ValueType = "BOOLEAN";
        meta.BoolValue = asJson.ToBoolean();
        break;
    case 1:
        meta.ValueType = "STRING";
        meta.StringVal = asJson.ToText();
        break;
    case 2:
        meta.ValueType = "INT";
        meta.IntVal = asJson.ToInt32();
        break;
    case 3:
        meta.ValueType = "DOUBLE";
        meta.DoubleVal = asJson.ToDouble();
        break;
    case 4:
        meta.ValueType = "DATETIME";
        meta.DateVal = asJson.ToInt64();
        break;
    default:
        break;
    }
    return Insert<RoOrderMeta>("/orderMeta/insert", meta, "orderMeta");
}

std::shared_ptr<RoOrder> GetOrder(const std::string& orderId) {
    auto order = QueryOrder(orderId);
    if (!order)
        AppLog::Error(nullptr, "Unable to retrieve order " + orderId);
    return order;
}

bool FillOrderDetails(Order& order) {
    if (!detail::IsServiceId(order.OrderId()))
        return false;
    const auto reply =
        detail::Send(detail::Get("/order/query?id=" + QueryValue(order.OrderId()), DefaultTimeout()));
    if (reply.Status == 200) {
        const auto item = ParseReply(reply.Body);
        if (!item || !item->IsObject())
            return false;
        try {
            if (const auto* number = item->Find("orderNumber"))
                order.SetNumber(number->ToInt32());
            const auto* status = item->Find("orderStatus");
            order.SetOrderProcessingStatus(
                GlobalDefs::ProcessingStatusFromText(status ? status->ToText() : ""));
        } catch (const platform::JSONException&) {
            return false;
        }
        return false;
    }
    // Only the service's own "not found" deletes a local order: a 404 from anything in front
    // of it (a proxy's error page) must not.
    if (reply.Status == 404 && ParseReply(reply.Body).has_value() && !reply.Body.empty()) {
        order.SetOrderProcessingStatus(GlobalDefs::ProcessingStatus::NotFound);
        return true;
    }
    return false;
}

std::optional<std::vector<std::shared_ptr<RoAWSFileDetails>>> ReadOrderFileList(const std::string& orderId) {
    const auto list = FileList(orderId);
    if (!list)
        return std::nullopt;
    std::vector<std::shared_ptr<RoAWSFileDetails>> files;
    for (std::size_t i = 0; i < list->Count(); ++i) {
        const auto& element = list->At(i);
        if (!element.IsObject())
            return std::nullopt;
        auto details = std::make_shared<RoAWSFileDetails>();
        try {
            details->FromJSON(element);
        } catch (const platform::JSONException&) {
            return std::nullopt;
        }
        files.push_back(std::move(details));
        platform::YieldToNextThread();
    }
    return files;
}

std::vector<std::shared_ptr<RoAWSFileDetails>> GetOrderFileList(const std::string& orderId) {
    return ReadOrderFileList(orderId).value_or(std::vector<std::shared_ptr<RoAWSFileDetails>>{});
}

std::int32_t GetUploadedFileCount(const std::string& orderId) {
    const auto list = FileList(orderId);
    return list ? static_cast<std::int32_t>(list->Count()) : 0;
}

bool UpdateOrder(const RoOrder& order) {
    platform::JSONItem body = order.ToJSON();
    if (order.PromotionId.empty())
        body.SetValue("promotionId", nullptr);
    if (order.VendorOrderId.empty())
        body.SetValue("vendorOrderId", nullptr);
    const auto reply = detail::Send(detail::PostJson("/order/update", body, DefaultTimeout()));
    if (reply.Status == 200 && !reply.Body.empty())
        return true;
    AppLog::Error(nullptr, "Unable to update order: " + order.Id + " - " + ReplyForLog(reply.Body));
    return false;
}

bool UpdateOrderStatus(const std::string& orderId, const std::string& status) {
    const auto order = QueryOrder(orderId);
    if (!order) {
        AppLog::Error(nullptr, "Unable to update order status for order " + orderId + " to : " + status);
        return false;
    }
    order->OrderStatus = status;
    AppLog::Info(nullptr, "Updating order status for order " + orderId + " to : " + status);
    return UpdateOrder(*order);
}

std::shared_ptr<RoAWSFileDetails> AttachFileToOrder(const std::string& orderId, const RoFile& file) {
    auto result = std::make_shared<RoAWSFileDetails>();
    GlobalDefs::MultiPartRequestBuilder builder;
    builder.Files.emplace_back(file.File);
    builder.SetFormField("orderId", orderId);
    builder.SetFormField("fileName", file.FileName);
    builder.SetFormField("pageNumber", file.PageNumber);
    builder.SetFormField("height", file.Height);
    builder.SetFormField("width", file.Width);
    builder.SetFormField("orderItemId", file.OrderItemId);
    builder.SetFormField("posX", file.PosX);
    builder.SetFormField("posY", file.PosY);
    builder.SetFormField("posWidth", file.PosWidth);
    builder.SetFormField("posHeight", file.PosHeight);
    builder.SetFormField("cropX", file.CropX);
    builder.SetFormField("cropY", file.CropY);
    builder.SetFormField("cropWidth", file.CropWidth);
    builder.SetFormField("cropHeight", file.CropHeight);
    builder.SetFormField("layoutWidth", file.LayoutWidth);
    builder.SetFormField("layoutHeight", file.LayoutHeight);

    detail::ServiceRequest request;
    request.Method = "POST";
    request.Path = "/order/attachFileMultipart";
    request.TimeoutSeconds = UploadTimeout();
    request.Limits = kUploadLimits;
    try {
        request.Body = builder.BuildFormBody();
    } catch (const std::exception& e) {
        result->FileName = file.FileName;
        result->Error = e.what();
        return result;
    }
    request.ContentType = "multipart/form-data; boundary=" + builder.Boundary;
    const auto reply = detail::Send(request);
    if (reply.Status == 201) {
        const auto item = ParseReply(reply.Body);
        if (item && item->IsObject()) {
            try {
                result->FromJSON(*item);
                return result;
            } catch (const platform::JSONException&) {
            }
        }
        result = std::make_shared<RoAWSFileDetails>();
    }
    result->FileName = file.FileName;
    result->Error = reply.Body;
    return result;
}

} // namespace RestConnector
