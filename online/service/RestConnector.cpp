#include "online/service/RestConnector.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "core/types/Guid.h"
#include "core/types/TextCompare.h"
#include "online/service/RoHealth.h"
#include "online/service/ServiceRequest.h"
#include "platform/Encoding.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/Picture.h"
#include "platform/PictureHeader.h"
#include "platform/WebBrowser.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace RestConnector {
namespace {

std::atomic<int> gDefaultTimeout{30};
std::atomic<int> gUploadTimeout{300};
std::atomic<int> gTestPort{0};

constexpr std::size_t kLoggedReplyLength = 4000;

std::string AccessToken() {
    return InstallationSettings::Secret(kAccessTokenSetting, "");
}

// Blanks out the members that hold a password or its salt, at any depth.
void ScrubSecrets(platform::JSONItem& item) {
    if (item.IsObject()) {
        for (const auto& name : item.Names()) {
            if (EqualsIgnoringCase(name, "password") || EqualsIgnoringCase(name, "userSalt")) {
                item.SetValue(name, "[redacted]");
                continue;
            }
            platform::JSONItem child = item.Value(name);
            ScrubSecrets(child);
            item.SetValue(name, std::move(child));
        }
    } else if (item.IsArray()) {
        platform::JSONItem copy = platform::JSONItem::MakeArray();
        for (std::size_t i = 0; i < item.Count(); ++i) {
            platform::JSONItem child = item.At(i);
            ScrubSecrets(child);
            copy.Append(std::move(child));
        }
        item = std::move(copy);
    }
}

std::shared_ptr<platform::Picture>
DecodeDownloaded(const std::string& body, const std::function<void(const std::string&)>& logFailure) {
    std::string failure;
    auto picture = platform::Picture::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()),
        &failure);
    if (!picture)
        logFailure(failure);
    return picture;
}

} // namespace

int DefaultTimeout() {
    return gDefaultTimeout;
}

void SetDefaultTimeout(int seconds) {
    gDefaultTimeout = seconds;
}

int UploadTimeout() {
    return gUploadTimeout;
}

void SetUploadTimeout(int seconds) {
    gUploadTimeout = seconds;
}

std::string ServiceUrl() {
    const std::string configured = AppConfig::ServiceUrl();
    const int port = gTestPort;
    if (port == 0)
        return configured;
    const auto colon = configured.rfind(':');
    return configured.substr(0, colon) + ":" + std::to_string(port);
}

std::string ServiceHost() {
    const std::string url = ServiceUrl();
    const auto scheme = url.find("://");
    return scheme == std::string::npos ? url : url.substr(scheme + 3);
}

void SetServicePortForTesting(int port) {
    gTestPort = port;
}

bool TrustInstallationAuthority() {
    const std::string file = InstallationSettings::Value(kTrustedAuthoritySetting);
    if (file.empty())
        return false;
    const auto refuse = [&](const std::string& why) {
        AppLog::Error(nullptr, "Unable to trust the certificate authority in " + file +
                                   " (installation setting " + kTrustedAuthoritySetting + "): " + why +
                                   "; it is ignored");
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return refuse("the file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return refuse("the file cannot be read");
    try {
        platform::HTTPSecureSocket::AddTrustedCertificate(text.str());
    } catch (const std::invalid_argument& error) {
        return refuse(std::string("it is not a PEM certificate, ") + error.what());
    }
    AppLog::Info(nullptr, "Trusting the certificate authority in " + file);
    return true;
}

std::string BuildUrl(const std::string& path) {
    std::string url = ServiceUrl() + path;
    for (auto at = url.find(' '); at != std::string::npos; at = url.find(' ', at + 3))
        url.replace(at, 1, "%20");
    return url;
}

std::string QueryValue(std::string_view value) {
    return platform::EncodeURLComponent(value);
}

void SetHeaders(platform::HTTPSecureSocket& socket) {
    socket.SetRequestHeader("access_token", AccessToken());
    socket.SetRequestHeader("Host", ServiceHost());
    socket.SetYield(true);
}

namespace detail {

ServiceReply Send(const ServiceRequest& request) {
    platform::HTTPSecureSocket socket;
    SetHeaders(socket);
    socket.SetLimits(request.Limits);
    if (!request.ContentTypeHeader.empty())
        socket.SetRequestHeader("Content-Type", request.ContentTypeHeader);
    if (request.Body)
        socket.SetRequestBody(request.Body, request.ContentType);
    else if (!request.ContentType.empty())
        socket.SetRequestContent(request.Content, request.ContentType);
    const std::string url = BuildUrl(request.Path);
    ServiceReply reply;
    reply.Body = request.Method == "POST" ? socket.Post(url, request.TimeoutSeconds)
                                          : socket.Get(url, request.TimeoutSeconds);
    reply.Status = socket.HTTPStatusCode();
    if (const auto& headers = socket.PageHeaders()) {
        reply.HeadersArrived = true;
        reply.HeaderSource = headers->Source();
    }
    return reply;
}

ServiceRequest Get(const std::string& path, int timeoutSeconds) {
    ServiceRequest request;
    request.Path = path;
    request.TimeoutSeconds = timeoutSeconds;
    return request;
}

ServiceRequest PostJson(const std::string& path, const platform::JSONItem& body, int timeoutSeconds) {
    ServiceRequest request;
    request.Method = "POST";
    request.Path = path;
    request.TimeoutSeconds = timeoutSeconds;
    request.Content = body.ToString();
    request.ContentType = "application/json";
    return request;
}

std::optional<platform::JSONItem> ParseReply(const std::string& body) {
    try {
        return platform::JSONItem::Parse(body);
    } catch (const platform::JSONException&) {
        return std::nullopt;
    }
}

std::string ReplyForLog(const std::string& body) {
    std::string text = body;
    if (auto item = ParseReply(body)) {
        platform::JSONItem scrubbed = *item;
        ScrubSecrets(scrubbed);
        if (!(scrubbed == *item))
            text = scrubbed.ToString();
    }
    // A whole error page would fill the log, which is cut back once it passes 100,000 bytes.
    if (text.size() > kLoggedReplyLength)
        text = text.substr(0, kLoggedReplyLength) + " [...]";
    return text;
}

bool IsServiceId(const std::string& id) {
    return Guid::IsWellFormed(id);
}

} // namespace detail

bool IsOnline() {
    const auto reply = detail::Send(detail::Get("/health", kHealthTimeout));
    bool online = false;
    if (const auto item = detail::ParseReply(reply.Body); item && item->IsObject()) {
        try {
            RoHealth health;
            health.FromJSON(*item);
            online = EqualsIgnoringCase(health.status, "ok");
        } catch (const platform::JSONException&) {
            online = false;
        }
    }
    if (!online)
        AppLog::Info(nullptr, "Server Connection Offline");
    return online;
}

std::shared_ptr<platform::Picture> DownloadImage(const std::string& url) {
    platform::HTTPSecureSocket socket;
    socket.SetLimits(kPictureLimits);
    const auto target = platform::ParseURL(url);
    const auto service = platform::ParseURL(ServiceUrl());
    // The token goes to the service's own scheme, host and port only, never on a text prefix.
    if (target && service && target->SameOrigin(*service))
        SetHeaders(socket);
    else
        socket.SetYield(true);
    const std::string body = socket.Get(url, DefaultTimeout());
    if (socket.HTTPStatusCode() != 200) {
        AppLog::Error("HTTPSecureSocket", "There was an error retrieving an image from " + url +
                                              " Http Status " + std::to_string(socket.HTTPStatusCode()));
        return nullptr;
    }
    return DecodeDownloaded(body, [&](const std::string& reason) {
        AppLog::Error("RuntimeException",
                      "There was an error retrieving an image from " + url + ": " + reason);
    });
}

std::shared_ptr<platform::Picture> DownloadS3Image(const std::string& url) {
    return DownloadS3Image(url, {static_cast<std::size_t>(kPictureLimits.MaxReplyBytes),
                                 std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
}

std::shared_ptr<platform::Picture> DownloadS3Image(const std::string& url, const PictureBounds& bounds) {
    platform::HTTPSecureSocket socket;
    socket.SetYield(true);
    // The socket's limit counts the whole reply, headers included: it stops a transfer far past
    // the bounds, the body's own size is checked below.
    constexpr std::uint64_t kHeaderRoom = 1u << 20;
    socket.SetLimits({std::min<std::uint64_t>(kPictureLimits.MaxReplyBytes, bounds.MaxBytes + kHeaderRoom),
                      kPictureLimits.DeadlineSeconds});
    AppLog::StartTimer("Getting S3 Image");
    const std::string body = socket.Get(url, kS3ImageTimeout);
    AppLog::LogTimer("Getting S3 Image", 30);
    if (socket.HTTPStatusCode() != 200) {
        AppLog::Error(nullptr, "HTTP Status: " + std::to_string(socket.HTTPStatusCode()));
        return nullptr;
    }
    const auto refuse = [](const std::string& reason) {
        AppLog::Error(nullptr, "DownloadS3: Picture can't be created: " + reason);
        return nullptr;
    };
    if (body.size() > bounds.MaxBytes)
        return refuse("the reply is larger than " + std::to_string(bounds.MaxBytes) + " bytes");
    const auto declared = platform::DeclaredPictureSize(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    if (declared && (declared->Width > bounds.MaxWidth || declared->Height > bounds.MaxHeight))
        return refuse("the picture measures " + std::to_string(declared->Width) + " x " +
                      std::to_string(declared->Height) + " pixels");
    return DecodeDownloaded(body, [](const std::string& reason) {
        AppLog::Error(nullptr, "DownloadS3: Picture can't be created: " + reason);
    });
}

bool OpenBrowserURL(const std::string& url) {
    const auto parts = platform::ParseURL(url);
    if (!parts || parts->Scheme != "https") {
        AppLog::Info(nullptr, "Unable to open a page that is not https: " + url);
        return false;
    }
    platform::ShowURL(url);
    return true;
}

} // namespace RestConnector
