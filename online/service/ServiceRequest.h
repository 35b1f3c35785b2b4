#pragma once
// One request to the online service, as every call of RestConnector makes it: a new socket with
// the service headers, the address built from the path, a synchronous wait, and the reply read
// back as status, body and whether any reply header arrived.
#include "online/service/RestConnector.h"
#include "platform/JSONItem.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class IRequestBody;
}

namespace RestConnector::detail {

struct ServiceReply {
    int Status = 0;
    std::string Body;
    bool HeadersArrived = false; // false: no connection or the wait timed out
    std::string HeaderSource;
};

struct ServiceRequest {
    std::string Method = "GET";
    std::string Path; // path and query, query values already encoded
    int TimeoutSeconds = 0;
    platform::HTTPLimits Limits = kServiceCallLimits;
    std::string Content;
    std::shared_ptr<platform::IRequestBody> Body;
    std::string ContentType;
    // A header set before the content's own type, as the share call does.
    std::string ContentTypeHeader;
};

ServiceReply Send(const ServiceRequest& request);
ServiceRequest Get(const std::string& path, int timeoutSeconds);
ServiceRequest PostJson(const std::string& path, const platform::JSONItem& body, int timeoutSeconds);

// The reply as JSON; none for text that is not JSON (an error page).
std::optional<platform::JSONItem> ParseReply(const std::string& body);
// The reply text for a log line: user records lose their password and salt.
std::string ReplyForLog(const std::string& body);
// Whether an id from outside has the form of the service's ids.
bool IsServiceId(const std::string& id);

} // namespace RestConnector::detail
