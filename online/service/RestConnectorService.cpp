// Configuration, campaign and error-log calls of the online service.
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "online/service/RoUserLog.h"
#include "online/service/ServiceRequest.h"
#include "online/service/SystemConfig.h"

namespace RestConnector {

bool LoadSystemConfig(SystemConfig& config) {
    const auto reply = detail::Send(detail::Get("/systemConfig", DefaultTimeout()));
    if (reply.Status != 200)
        return false;
    try {
        const platform::JSONItem item = platform::JSONItem::Parse(reply.Body);
        if (!item.IsArray())
            return false;
        for (std::size_t i = 0; i < item.Count(); ++i) {
            const auto& entry = item.At(i);
            if (EqualsIgnoringCase(entry.Value("metaKey").ToText(), "DIRECTEXPORTQUALITY")) {
                config.SetDirectExportQuality(entry.Value("intVal").ToInt32());
                break;
            }
        }
        return true;
    } catch (const platform::JSONException&) {
        AppLog::Error(nullptr, "Could not read system config.");
        return false;
    }
}

std::optional<platform::JSONItem> GetUserAd() {
    const std::string userId = AccountIdentity::UserID();
    if (userId.empty())
        return std::nullopt;
    auto fail = [&](const std::string& reply) {
        AppLog::Info(nullptr,
                     "Unable to acquire user ad for user " + userId + ": " + detail::ReplyForLog(reply));
        return std::nullopt;
    };
    if (!detail::IsServiceId(userId))
        return fail({});
    const auto reply =
        detail::Send(detail::Get("/campaign/userAd?userId=" + QueryValue(userId), DefaultTimeout()));
    auto item = detail::ParseReply(reply.Body);
    if (!item || reply.Body.empty() || (item->IsObject() && item->HasName("error")))
        return fail(reply.Body);
    return item;
}

std::optional<platform::JSONItem> SubmitErrorLog(const std::string& userId, const std::string& version,
                                                 const std::string& category, const std::string& data) {
    RoUserLog entry;
    entry.UserId = userId;
    entry.Version = version;
    entry.Category = category;
    entry.Data = data;
    const auto reply = detail::Send(detail::PostJson("/userLog/insert", entry.ToJSON(), DefaultTimeout()));
    auto item = reply.Body.empty() ? std::nullopt : detail::ParseReply(reply.Body);
    if (!item)
        AppLog::Info(nullptr, "Unable to submit error log for user " + userId + ": " +
                                  detail::ReplyForLog(reply.Body));
    return item;
}

} // namespace RestConnector
