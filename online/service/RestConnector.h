#pragma once
// The calls of the online ordering service. Each call opens its own HTTPS request to the
// service, waits for the reply synchronously (on the main thread the program's events go on
// running meanwhile) and turns it into a record, a JSON object, a Boolean, a count or a picture.
// Callable from any thread; nothing is pooled, cached or retried.
//
// A failed call returns its empty result (null, false, 0, an empty list) and writes one log
// line, most beginning "Unable to"; a reply that is not JSON counts as a failure of the call.
// The access token goes only to the service's own scheme, host and port and is never logged.
#include "online/orders/Order.h"
#include "online/service/RoAWSFileDetails.h"
#include "online/service/RoFile.h"
#include "online/service/RoOrder.h"
#include "online/service/RoOrderItem.h"
#include "online/service/RoOrderMeta.h"
#include "online/service/RoSocialShareResult.h"
#include "online/service/RoUser.h"
#include "online/service/RoUserSocial.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/JSONItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {
class Picture;
} // namespace platform
class SystemConfig;

namespace RestConnector {

inline constexpr const char* kSocialAccountsConnectionError = "Could not connect to social accounts service.";
// The installation setting that holds the service's access token.
inline constexpr const char* kAccessTokenSetting = "service.access_token";
// The installation setting that names a PEM file of one more certificate authority to trust (a
// staging server's own authority).
inline constexpr const char* kTrustedAuthoritySetting = "service.trusted_authority_file";

inline constexpr int kHealthTimeout = 3;
inline constexpr int kS3ImageTimeout = 5;
inline constexpr int kShareTimeout = 720;

// What a reply of each kind of call may hold and how long the whole call may take, besides its
// idle time-out: a JSON reply of an ordinary call; the reply to an upload or share, which may
// send for long; a picture read into memory; the catalogue package, read into memory and parsed;
// a picture streamed to its file.
inline constexpr platform::HTTPLimits kServiceCallLimits{32ull << 20, 10 * 60};
inline constexpr platform::HTTPLimits kUploadLimits{32ull << 20, 4 * 60 * 60};
inline constexpr platform::HTTPLimits kPictureLimits{256ull << 20, 30 * 60};
inline constexpr platform::HTTPLimits kCataloguePackageLimits{256ull << 20, 30 * 60};
inline constexpr platform::HTTPLimits kPictureFileLimits{1ull << 30, 60 * 60};

// Seconds without progress after which a request gives up; 30 unless changed at start-up.
int DefaultTimeout();
void SetDefaultTimeout(int seconds);
// The same for file uploads, which send for long but must not wait for ever on a dead peer.
int UploadTimeout();
void SetUploadTimeout(int seconds);

// AppConfig's service address; tests may move it to another port on the same host.
std::string ServiceUrl();
// Host and port of ServiceUrl, the value of the "Host" header.
std::string ServiceHost();
// 0 restores the configured port.
void SetServicePortForTesting(int port);

// Trusts the certificate authority of the file the installation names, for every later request;
// run once at start-up. A file that cannot be read or holds no sound certificate is logged and
// left out: certificates are always verified. True when an authority was added.
bool TrustInstallationAuthority();

// ServiceUrl followed by the path, every blank as "%20".
std::string BuildUrl(const std::string& path);
// A query value as it goes into a path: percent-encoded, so it cannot add parameters.
std::string QueryValue(std::string_view value);
// The service headers ("access_token", "Host") and a yielding wait.
void SetHeaders(platform::HTTPSecureSocket& socket);

// Health check: true when "/health" answers a status "ok" (letter case ignored) within 3 seconds.
bool IsOnline();
// A picture from an absolute https address; the service headers go only to the service itself.
std::shared_ptr<platform::Picture> DownloadImage(const std::string& url);
// A picture from cloud storage: no service headers, 5 seconds without progress at most.
std::shared_ptr<platform::Picture> DownloadS3Image(const std::string& url);
// The most a downloaded picture may weigh and measure before it is decoded.
struct PictureBounds {
    std::size_t MaxBytes = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
};
// The same, refusing (logged as a picture that can't be created, nothing returned) a reply
// heavier than the bounds or a picture whose header declares more pixels than they allow, before
// any of it is decoded.
std::shared_ptr<platform::Picture> DownloadS3Image(const std::string& url, const PictureBounds& bounds);
// Opens a page from the service in the default web browser; only https addresses are opened.
bool OpenBrowserURL(const std::string& url);

// Orders.
std::shared_ptr<RoOrder> CreateOrder(GlobalDefs::EnumOrderType kind, const std::string& vendorId);
std::shared_ptr<RoOrder> CreateOrder(std::int32_t kind, const std::string& vendorId);
std::shared_ptr<RoOrderItem> CreateOrderItem(const RoOrderItem& item);
std::shared_ptr<RoOrderItem> CreateOrderItem(const std::string& orderId, const std::string& productId,
                                             std::int32_t quantity);
// A metadata value: bool (0 "BOOLEAN"), text (1 "STRING"), 32-bit integer (2 "INT"), double
// (3 "DOUBLE") or 64-bit integer (4 "DATETIME"); the value is converted to the type's kind.
using MetaValue = std::variant<bool, std::string, std::int32_t, double, std::int64_t>;
std::shared_ptr<RoOrderMeta> CreateOrderMeta(const std::string& orderId, const std::string& metaKey,
                                             std::int32_t valueType, const MetaValue& value);
std::shared_ptr<RoOrder> GetOrder(const std::string& orderId);
// Reads the order's number and status from the service; true exactly when the service says
// the order does not exist (its status then becomes NotFound).
bool FillOrderDetails(Order& order);
// The files the service holds for the order; none when the service gave no list.
std::optional<std::vector<std::shared_ptr<RoAWSFileDetails>>> ReadOrderFileList(const std::string& orderId);
// The same, with an empty list when the service gave none.
std::vector<std::shared_ptr<RoAWSFileDetails>> GetOrderFileList(const std::string& orderId);
std::int32_t GetUploadedFileCount(const std::string& orderId);
bool UpdateOrder(const RoOrder& order);
bool UpdateOrderStatus(const std::string& orderId, const std::string& status);
// Sends one picture file of the order with its placement; never null. A result without "md5"
// is a failed upload, its Error the service's reason.
std::shared_ptr<RoAWSFileDetails> AttachFileToOrder(const std::string& orderId, const RoFile& file);

// Accounts.
std::shared_ptr<RoUser> GetUser(const std::string& userId);
// The service's reply, or an object whose "orvixError" says why there is none ("connection").
std::optional<platform::JSONItem> LogIn(const std::string& email, const std::string& password);
// The same; "orvixError" "email" when the address is already registered.
std::optional<platform::JSONItem> CreateUser(const std::string& email, const std::string& password,
                                             const std::string& firstName, const std::string& lastName);
void UpdateLastLogin(const std::string& userId);

// Configuration, campaign and error log.
bool LoadSystemConfig(SystemConfig& config);
std::optional<platform::JSONItem> GetUserAd();
std::optional<platform::JSONItem> SubmitErrorLog(const std::string& userId, const std::string& version,
                                                 const std::string& category, const std::string& data);

// Social accounts and sharing.
void FacebookConnect(const std::string& userId);
std::optional<platform::JSONItem> GetFacebookAccounts(const std::string& userId);
std::optional<platform::JSONItem> GetFacebookPages(const std::string& socialId);
// True when the user has linked accounts, false when not; nothing when the service could not
// answer (the caller shows kSocialAccountsConnectionError).
std::optional<bool> HasFacebookAccounts(const std::string& userId);
bool IsFacebookAccountAuthorized(const std::string& socialId);
std::vector<std::shared_ptr<RoSocialShareResult>>
ShareOnFacebook(const std::vector<std::shared_ptr<RoUserSocial>>& targets, const std::string& caption,
                const std::string& fileName, const std::shared_ptr<platform::Picture>& picture);

} // namespace RestConnector
