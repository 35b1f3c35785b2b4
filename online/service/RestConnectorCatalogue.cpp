#include "online/service/RestConnectorCatalogue.h"

#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "online/service/RestConnector.h"
#include "online/service/RoProduct.h"
#include "online/service/RoProductInfo.h"
#include "online/service/ServiceRequest.h"
#include "persistence/settings/PrintSize.h"
#include "platform/HTTPSecureSocket.h"

#include <chrono>

namespace RestConnector {

namespace {

using detail::ParseReply;
using detail::ReplyForLog;
using detail::Send;

std::optional<platform::JSONItem> QueryUsers(const std::string& path, const std::string& failure) {
    const auto reply = Send(detail::Get(path, DefaultTimeout()));
    std::optional<platform::JSONItem> item;
    if (!reply.Body.empty())
        item = ParseReply(reply.Body);
    if (!item || (item->IsObject() && item->HasName("error"))) {
        AppLog::Info(nullptr, failure + ReplyForLog(reply.Body));
        return std::nullopt;
    }
    return item;
}

} // namespace

std::optional<platform::JSONItem> GetPartnerCompanies() {
    return QueryUsers("/users/query?userType=PARTNER", "Unable to retrieve full company list: ");
}

std::optional<platform::JSONItem> GetPartnerCompaniesSince(const Date& since) {
    return QueryUsers("/users/query?userType=PARTNER&lastModified=" + since.SQLDateTimeUtc(),
                      "Unable to retrieve company list: ");
}

std::optional<platform::JSONItem> GetCompany(const Guid& companyId) {
    return QueryUsers("/users/query?id=" + companyId.GuidString(), "Unable to retrieve company list: ");
}

std::optional<platform::JSONItem> GetProduct(const Guid& productId) {
    const auto reply = Send(detail::Get("/product/query?id=" + productId.GuidString(), DefaultTimeout()));
    std::optional<platform::JSONItem> item;
    if (reply.Status == 200)
        item = ParseReply(reply.Body);
    if (!item)
        AppLog::Info(nullptr, "Unable to retrieve product by Id: " + ReplyForLog(reply.Body));
    return item;
}

std::optional<platform::JSONItem> GetProductSize(const Guid& productId) {
    const auto reply =
        Send(detail::Get("/productSize/query?productId=" + productId.GuidString(), DefaultTimeout()));
    std::optional<platform::JSONItem> item;
    if (reply.Status == 200)
        item = ParseReply(reply.Body);
    if (!item)
        AppLog::Info(nullptr, "Unable to retrieve productSize by ProductId (" + std::to_string(reply.Status) +
                                  ": " + ReplyForLog(reply.Body));
    return item;
}

std::shared_ptr<PrintSize> GetPrintSize(const Guid& productId) {
    const auto productItem = GetProduct(productId);
    if (!productItem)
        return nullptr;
    const auto sizeItem = GetProductSize(productId);
    RoProduct product;
    std::optional<RoProductInfo> info;
    try {
        product.FromJSON(*productItem);
        if (sizeItem) {
            info.emplace();
            info->FromJSON(*sizeItem);
        }
    } catch (const platform::JSONException& error) {
        AppLog::Info(nullptr, std::string("Unable to retrieve product by Id: ") + error.what());
        return nullptr;
    }
    auto size = std::make_shared<PrintSize>(StoredNowhere{});
    size->SetId(product.Id.empty() ? Guid(true) : Guid(product.Id));
    size->VendorId = product.VendorId.empty() ? Guid(true) : Guid(product.VendorId);
    size->ProductType = product.ProductType;
    size->Name = product.Name;
    size->Description = product.Description;
    size->LastModified = Date(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(product.LastModified))));
    size->Active = product.Active;
    size->Direct = product.Direct;
    size->ThumbUrl = product.ThumbUrl;
    size->FileUrl = product.FileUrl;
    size->GroupTag = product.GroupTag;
    if (info) {
        size->SetUnits(info->Units);
        size->SetWidth(info->Width);
        size->SetHeight(info->Height);
        size->SetDpi(info->Dpi);
        size->SetInnerBleed(info->InnerBleed);
        size->SetOuterBleed(info->OuterBleed);
        size->ColorSpace = info->ColorSpace;
        size->SingleFirstLast = info->SingleFirstLast;
        size->SingleWidth = info->SingleWidth;
        size->SingleHeight = info->SingleHeight;
        size->MinPages = info->MinPages;
        size->MaxPages = info->MaxPages;
        size->SetExportAsSplits(info->ExportAsSplits);
    } else {
        size->SetUnits("");
        size->SetWidth(0);
        size->SetHeight(0);
        size->SetDpi(0);
        size->SetInnerBleed(0);
        size->SetOuterBleed(0);
    }
    return size;
}

void RequestDataSyncPackage(const Date& lastModified, DataSyncPackageHandler handler) {
    const platform::HTTPHeaderList headers = {
        {"access_token", InstallationSettings::Secret(kAccessTokenSetting, "")},
        {"Host", ServiceHost()},
    };
    const std::string url =
        BuildUrl("/product/dataSyncPackage?lastModified=" + lastModified.SQLDateTimeUtc());
    platform::GetAsync(
        url, headers, kDataSyncPackageTimeout, kCataloguePackageLimits,
        [handler = std::move(handler)](platform::HTTPResult result) { handler(result.Status, result.Body); });
}

} // namespace RestConnector
