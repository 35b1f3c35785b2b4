// Social account and sharing calls of the online service.
#include "core/log/AppLog.h"
#include "online/service/RestConnector.h"
#include "online/service/RoImage.h"
#include "online/service/ServiceRequest.h"
#include "platform/Encoding.h"
#include "platform/Picture.h"

namespace RestConnector {
namespace {

bool ItemReportsError(const platform::JSONItem& item) {
    return item.IsObject() && item.HasName("error");
}

// A list from the service as JSON, or none (logged) when it reported an error or sent nothing.
std::optional<platform::JSONItem> ListCall(const std::string& path, const std::string& failure) {
    const auto reply = detail::Send(detail::Get(path, DefaultTimeout()));
    auto item = detail::ParseReply(reply.Body);
    if (!item || reply.Body.empty() || ItemReportsError(*item)) {
        AppLog::Info(nullptr, failure + ": " + detail::ReplyForLog(reply.Body));
        return std::nullopt;
    }
    return item;
}

} // namespace

void FacebookConnect(const std::string& userId) {
    OpenBrowserURL(BuildUrl("/social/facebook/OAuth/connect?userId=" + QueryValue(userId)));
}

std::optional<platform::JSONItem> GetFacebookAccounts(const std::string& userId) {
    return ListCall("/social/facebook/getSocialUsers?userId=" + QueryValue(userId),
                    "Unable to acquire Facebook account list for user " + userId);
}

std::optional<platform::JSONItem> GetFacebookPages(const std::string& socialId) {
    return ListCall("/social/facebook/getPages?socialId=" + QueryValue(socialId),
                    "Unable to acquire Facebook page list for social id " + socialId);
}

std::optional<bool> HasFacebookAccounts(const std::string& userId) {
    const auto reply = detail::Send(
        detail::Get("/social/facebook/hasSocialUsers?userId=" + QueryValue(userId), DefaultTimeout()));
    if (reply.Status == 200)
        return true;
    if (reply.Status == 404)
        return false;
    return std::nullopt;
}

bool IsFacebookAccountAuthorized(const std::string& socialId) {
    const auto reply = detail::Send(
        detail::Get("/social/facebook/isAuthorized?socialId=" + QueryValue(socialId), DefaultTimeout()));
    return reply.Status == 200;
}

std::vector<std::shared_ptr<RoSocialShareResult>>
ShareOnFacebook(const std::vector<std::shared_ptr<RoUserSocial>>& targets, const std::string& caption,
                const std::string& fileName, const std::shared_ptr<platform::Picture>& picture) {
    std::vector<std::shared_ptr<RoSocialShareResult>> results;
    platform::JSONItem socialMap = platform::JSONItem::MakeObject();
    for (const auto& target : targets)
        if (target)
            socialMap.SetValue(target->Id, target->GetShareTarget());

    RoImage image;
    image.Caption = caption;
    image.FileName = fileName;
    if (!picture) {
        AppLog::Info(nullptr, "Unable to share on Facebook: there is no picture");
        return results;
    }
    const auto jpeg = picture->Encode(platform::Picture::FileFormat::JPEG, 100);
    image.Base64 =
        platform::EncodeBase64(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    platform::JSONItem body = image.ToJSON();
    body.SetValue("socialIdMap", std::move(socialMap));

    detail::ServiceRequest request;
    request.Method = "POST";
    request.Path = "/social/facebook/postPhotoJson";
    request.TimeoutSeconds = kShareTimeout;
    request.Limits = kUploadLimits;
    request.ContentTypeHeader = "application/json;charset=utf-8";
    request.Content = body.ToString(false);
    request.ContentType = "application/json";
    const auto reply = detail::Send(request);

    const auto item = detail::ParseReply(reply.Body);
    if (item && (reply.Body.empty() || ItemReportsError(*item)))
        return results;
    // Anything but an array of result objects is a reply the share cannot read.
    bool readable = item && item->IsArray();
    for (std::size_t i = 0; readable && i < item->Count(); ++i) {
        const auto& element = item->At(i);
        auto result = std::make_shared<RoSocialShareResult>();
        readable = element.IsObject();
        if (readable)
            result->FromJSON(element);
        results.push_back(std::move(result));
    }
    if (!readable) {
        AppLog::Info(nullptr, "Unable to share on Facebook: " + detail::ReplyForLog(reply.Body));
        results.clear();
    }
    return results;
}

} // namespace RestConnector
