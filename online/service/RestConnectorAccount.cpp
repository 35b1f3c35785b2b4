// Account calls of the online service.
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "online/service/RestConnector.h"
#include "online/service/ServiceRequest.h"

namespace RestConnector {
namespace {

using detail::ParseReply;
using detail::ReplyForLog;

platform::JSONItem Marked(platform::JSONItem item, const char* reason) {
    if (!item.IsObject())
        item = platform::JSONItem::MakeObject();
    item.SetValue("orvixError", reason);
    return item;
}

bool ReportsError(const std::optional<platform::JSONItem>& item) {
    return item && item->IsObject() && item->HasName("error");
}

} // namespace

std::shared_ptr<RoUser> GetUser(const std::string& userId) {
    auto fail = [&](const std::string& reply) {
        AppLog::Info(nullptr,
                     "Unable to retrieve user detials from server " + userId + ": " + ReplyForLog(reply));
        return nullptr;
    };
    if (!detail::IsServiceId(userId))
        return fail({});
    const auto reply = detail::Send(detail::Get("/users/query?id=" + QueryValue(userId), DefaultTimeout()));
    if (reply.Status != 200)
        return fail(reply.Body);
    const auto item = ParseReply(reply.Body);
    if (!item || !item->IsObject())
        return fail(reply.Body);
    auto user = std::make_shared<RoUser>();
    try {
        user->FromJSON(*item);
    } catch (const platform::JSONException&) {
        return fail(reply.Body);
    }
    return user;
}

// The service's contract asks for the password and address as query values of a GET; they are
// percent-encoded, travel only inside the verified TLS connection and are never logged.
std::optional<platform::JSONItem> LogIn(const std::string& email, const std::string& password) {
    const auto reply = detail::Send(detail::Get(
        "/users/query?password=" + QueryValue(password) + "&email=" + QueryValue(email), DefaultTimeout()));
    const auto item = ParseReply(reply.Body);
    if (item && !reply.Body.empty() && !ReportsError(item))
        return item;
    if (!reply.HeadersArrived)
        return Marked(item.value_or(platform::JSONItem::MakeObject()), "connection");
    AppLog::Info(nullptr, "Unable to log in with email " + email + ": " + ReplyForLog(reply.Body));
    return std::nullopt;
}

std::optional<platform::JSONItem> CreateUser(const std::string& email, const std::string& password,
                                             const std::string& firstName, const std::string& lastName) {
    RoUser user;
    user.EMail = email;
    user.FirstName = firstName;
    user.LastName = lastName;
    user.Password = password;
    user.UserType = "USER";
    user.profileImage = std::make_shared<RoFile>();
    const auto reply = detail::Send(detail::PostJson("/users/insert", user.ToJSON(), DefaultTimeout()));
    const auto item = ParseReply(reply.Body);
    if (item && !reply.Body.empty() && !ReportsError(item))
        return item;
    if (!reply.HeadersArrived)
        return Marked(item.value_or(platform::JSONItem::MakeObject()), "connection");
    if (FindIgnoringCase(reply.HeaderSource, "Email_UNIQUE") != std::string::npos)
        return Marked(item.value_or(platform::JSONItem::MakeObject()), "email");
    if (!item)
        AppLog::Info(nullptr, "Unable to register user " + email + ": " + ReplyForLog(reply.Body));
    return std::nullopt;
}

void UpdateLastLogin(const std::string& userId) {
    if (userId.empty())
        return;
    auto fail = [&](const std::string& reply) {
        AppLog::Info(nullptr, "Unable to update last login for user " + userId + ": " + ReplyForLog(reply));
    };
    if (!detail::IsServiceId(userId))
        return fail({});
    detail::ServiceRequest request =
        detail::Get("/users/updateLastLogin?userId=" + QueryValue(userId), DefaultTimeout());
    request.Method = "POST";
    const auto reply = detail::Send(request);
    const auto item = ParseReply(reply.Body);
    if (!item || reply.Body.empty() || ReportsError(item))
        fail(reply.Body);
}

} // namespace RestConnector
