#pragma once
// HTTPS requests over HTTP/1.1. One socket serves one request: a call connects, verifies the
// server's certificate and name (the system's trusted authorities plus any added with
// AddTrustedCertificate), sends, waits for the whole reply and closes. Nothing is pooled or
// cached but the added authorities, read once when added; no redirect is followed and no proxy
// is used.
//
// The wait is synchronous. It ends early after an idle time-out: when for that many seconds
// neither the connection made progress nor request or reply bytes moved (0: no time-out). Every
// request also has limits (HTTPLimits): a reply larger than its cap or a request that outlasts
// its deadline ends without a complete reply, however busy the server keeps it. On the main
// thread with Yield on, posted work, timers and window events go on running while it waits.
#include "platform/RequestBody.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The parts of an "https://host[:port]/path?query" address. Addresses with user information
// ("user@host"), blanks or control characters are refused, so what is sent is what was checked.
struct URLParts {
    std::string Scheme; // lower case
    std::string Host;   // lower case; IPv6 addresses without their brackets
    int Port = 0;       // the scheme's default when the address names none
    std::string PathAndQuery = "/";

    // "host:port" as a Host header gives it.
    std::string Authority() const;
    bool SameOrigin(const URLParts& other) const {
        return Scheme == other.Scheme && Host == other.Host && Port == other.Port;
    }
};
std::optional<URLParts> ParseURL(std::string_view url);

// What one request may take besides its idle time-out: the reply's bytes (header block and body
// as received, so a download to a file counts too) and the whole request's seconds.
struct HTTPLimits {
    static constexpr std::uint64_t kDefaultMaxReplyBytes = 32ull << 20;
    static constexpr int kDefaultDeadlineSeconds = 600;

    std::uint64_t MaxReplyBytes = kDefaultMaxReplyBytes;
    int DeadlineSeconds = kDefaultDeadlineSeconds;
};

// The headers of a reply.
class InternetHeaders {
public:
    InternetHeaders(std::string source, std::vector<std::pair<std::string, std::string>> fields)
        : mSource(std::move(source)), mFields(std::move(fields)) {}
    // The raw header text as received, status line included.
    const std::string& Source() const { return mSource; }
    // The first header of that name (letter case ignored), or empty.
    std::string Value(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return mFields; }

private:
    std::string mSource;
    std::vector<std::pair<std::string, std::string>> mFields;
};

class HTTPSecureSocket {
public:
    HTTPSecureSocket();
    ~HTTPSecureSocket();
    HTTPSecureSocket(const HTTPSecureSocket&) = delete;
    HTTPSecureSocket& operator=(const HTTPSecureSocket&) = delete;

    // Sets or replaces one request header. Line breaks in either text are dropped.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // The body and its "Content-Type".
    void SetRequestContent(std::string content, const std::string& contentType);
    void SetRequestBody(std::shared_ptr<IRequestBody> body, const std::string& contentType);

    bool Yield() const { return mYield; }
    void SetYield(bool yield) { mYield = yield; }

    const HTTPLimits& Limits() const { return mLimits; }
    void SetLimits(const HTTPLimits& limits) { mLimits = limits; }

    // Performs the request and returns the reply body; empty when no complete reply came (the
    // status and headers then stay as far as they arrived, and ErrorText says why).
    std::string Get(const std::string& url, int timeoutSeconds);
    std::string Post(const std::string& url, int timeoutSeconds);

    // The reply's status; 0 when none came.
    int HTTPStatusCode() const { return mStatus; }
    // The reply's headers; none when no reply header arrived (no connection, time-out).
    const std::optional<InternetHeaders>& PageHeaders() const { return mHeaders; }
    // Why the request ended without a complete reply (empty when it did not).
    const std::string& ErrorText() const { return mError; }

    // Trusts one more certificate authority (PEM text) for every later request; only the text's
    // certificate blocks are kept. Raises std::invalid_argument, trusting nothing of it, for text
    // that holds no certificate or a damaged one (a block that is no certificate included).
    static void AddTrustedCertificate(const std::string& pem);

    struct Request;

private:
    std::string Perform(const std::string& method, const std::string& url, int timeoutSeconds);

    std::vector<std::pair<std::string, std::string>> mRequestHeaders;
    std::string mContent;
    std::shared_ptr<IRequestBody> mBody;
    std::string mContentType;
    bool mHasContent = false;
    bool mYield = false;
    HTTPLimits mLimits;
    int mStatus = 0;
    std::optional<InternetHeaders> mHeaders;
    std::string mError;
};

// The outcome of an asynchronous request, delivered on the main thread.
struct HTTPResult {
    int Status = 0;
    std::optional<InternetHeaders> Headers;
    std::string Body;  // empty for a download to a file
    std::string Error; // why the request ended without a complete reply
    // The HTTPS library's number for the failure (0 without one, or when the program refused
    // the request before it was sent).
    int ErrorCode = 0;
};
using HTTPHeaderList = std::vector<std::pair<std::string, std::string>>;

// GET on a thread of its own; `done` runs on the main thread with the reply (its body empty
// unless the reply was complete).
void GetAsync(const std::string& url, HTTPHeaderList headers, int timeoutSeconds, const HTTPLimits& limits,
              std::function<void(HTTPResult)> done);
// GET whose reply body goes to `filePath` (written to a temporary file beside it and renamed
// into place only after a complete reply with status 200); `done` runs on the main thread.
void GetToFileAsync(const std::string& url, HTTPHeaderList headers, int timeoutSeconds,
                    const HTTPLimits& limits, const std::string& filePath,
                    std::function<void(HTTPResult)> done);
// How much of a reply's body has arrived; Total is 0 while the size is not known.
struct HTTPProgress {
    std::uint64_t Received = 0;
    std::uint64_t Total = 0;
};

// An asynchronous request its caller can abandon. Abandon stops the transfer soon and makes sure
// neither its progress nor its `done` runs from then on, so the caller may go away.
class HTTPRequestHandle {
public:
    explicit HTTPRequestHandle(std::function<void()> stop) : mStop(std::move(stop)) {}
    void Abandon();
    bool Abandoned() const { return mAbandoned; }

private:
    std::function<void()> mStop;
    bool mAbandoned = false; // main thread only
};

// GET on a thread of its own that also reports the body's progress: `progress` runs on the main
// thread while the body arrives (at most every 50 ms, and for the last bytes), always before
// `done`.
std::shared_ptr<HTTPRequestHandle> GetAsync(const std::string& url, HTTPHeaderList headers,
                                            int timeoutSeconds, const HTTPLimits& limits,
                                            std::function<void(HTTPProgress)> progress,
                                            std::function<void(HTTPResult)> done);
// Ends every asynchronous request still running and waits for its thread, so none outlives the
// program's shutdown; their deliveries are still posted, with an error. Later requests run as
// usual. Called when the application ends and when the program's statics are destroyed.
void StopAsyncRequests();

} // namespace platform
