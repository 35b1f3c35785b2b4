#include "platform/HTTPSecureSocket.h"

#include "platform/Encoding.h"
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string WithoutLineBreaks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("the HTTPS library cannot start");
    });
}

std::string SystemAuthoritiesUnlessInAFolder() {
    const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
    if (!version || version->capath || !version->cainfo)
        return {};
    std::ifstream in(version->cainfo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
}

// Certificates and revocation lists read from PEM text once, handed to the trust store of each
// request's TLS context as they are (the store takes a reference of each). Reading them again
// for every request was most of what a request to a nearby server cost.
class ParsedAuthorities {
public:
    // Everything the text holds, read as the HTTPS library reads a bundle given in memory; raises
    // std::invalid_argument when a block cannot be read or the text holds no certificate.
    explicit ParsedAuthorities(const std::string& pem) {
        const std::unique_ptr<BIO, decltype(&BIO_free)> in(
            BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
        STACK_OF(X509_INFO)* infos =
            in ? PEM_X509_INFO_read_bio(in.get(), nullptr, nullptr, nullptr) : nullptr;
        if (!infos) {
            ERR_clear_error();
            throw std::invalid_argument("a certificate in the given text is damaged");
        }
        for (int i = 0; i < sk_X509_INFO_num(infos); ++i) {
            X509_INFO* info = sk_X509_INFO_value(infos, i);
            if (info->x509) {
                // Its extensions are worked out now, so that requests on several threads only
                // read it.
                X509_check_purpose(info->x509, -1, 0);
                mCertificates.push_back(std::exchange(info->x509, nullptr));
            }
            if (info->crl)
                mRevocations.push_back(std::exchange(info->crl, nullptr));
        }
        sk_X509_INFO_pop_free(infos, X509_INFO_free);
        ERR_clear_error();
        if (mCertificates.empty())
            throw std::invalid_argument("no certificate in the given text");
    }
    ~ParsedAuthorities() {
        for (X509* certificate : mCertificates)
            X509_free(certificate);
        for (X509_CRL* revocation : mRevocations)
            X509_CRL_free(revocation);
    }
    ParsedAuthorities(const ParsedAuthorities&) = delete;
    ParsedAuthorities& operator=(const ParsedAuthorities&) = delete;

    // Adds them to the context's trust store; false when one cannot be added.
    bool AddTo(SSL_CTX* context) const {
        X509_STORE* store = SSL_CTX_get_cert_store(context);
        bool added = store != nullptr;
        for (X509* certificate : mCertificates)
            added = added && X509_STORE_add_cert(store, certificate) == 1;
        for (X509_CRL* revocation : mRevocations)
            added = added && X509_STORE_add_crl(store, revocation) == 1;
        return added;
    }

    // The library's call for each request's TLS context, with these as its data.
    static CURLcode OnContext(CURL*, void* context, void* authorities) {
        return static_cast<const ParsedAuthorities*>(authorities)->AddTo(static_cast<SSL_CTX*>(context))
                   ? CURLE_OK
                   : CURLE_SSL_CACERT_BADFILE;
    }

private:
    std::vector<X509*> mCertificates;
    std::vector<X509_CRL*> mRevocations;
};

// The authorities added with AddTrustedCertificate. Made after the HTTPS library has started, so
// that they are freed before the TLS library's own clean-up at exit.
struct AddedAuthorities {
    std::mutex mutex;
    std::string text; // the PEM text added
    // What a request is given to trust besides the system's folder of hashed authorities: the
    // text added, behind the system's bundle where the library knows no such folder. They replace
    // the system's bundle file. None when nothing was added.
    std::shared_ptr<const ParsedAuthorities> parsed;
};

AddedAuthorities& Added() {
    InitialiseCurl();
    static AddedAuthorities added;
    return added;
}

// The TLS sessions of the requests, shared between them all, so that a request to a server asked
// before resumes the session made then rather than making a new one (a full handshake, the
// server's certificates verified again): the library resumes a session only with the server
// that holds it, for the same host, port and TLS settings. Made once and never freed, as
// requests may run on their threads while the program ends.
CURLSH* SharedSessions() {
    static CURLSH* const share = [] {
        InitialiseCurl();
        static std::mutex locks[CURL_LOCK_DATA_LAST];
        CURLSH* made = curl_share_init();
        const auto lock = [](CURL*, curl_lock_data data, curl_lock_access, void*) { locks[data].lock(); };
        const auto unlock = [](CURL*, curl_lock_data data, void*) { locks[data].unlock(); };
        if (made != nullptr &&
            (curl_share_setopt(made, CURLSHOPT_LOCKFUNC, +lock) != CURLSHE_OK ||
             curl_share_setopt(made, CURLSHOPT_UNLOCKFUNC, +unlock) != CURLSHE_OK ||
             curl_share_setopt(made, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) != CURLSHE_OK)) {
            curl_share_cleanup(made);
            made = nullptr;
        }
        return made;
    }();
    return share;
}

std::shared_ptr<const ParsedAuthorities> TrustedAuthorities() {
    auto& added = Added();
    std::lock_guard lock(added.mutex);
    return added.parsed;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

struct HTTPSecureSocket::Request {
    std::string method;
    URLParts url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string content;
    std::shared_ptr<IRequestBody> body;
    std::string contentType;
    bool hasContent = false;
    int timeoutSeconds = 0;
    HTTPLimits limits;
    // Set from another thread to end the request early.
    const std::atomic<bool>* stop = nullptr;
    // Receives the reply body as it arrives instead of keeping it (downloads to a file).
    std::function<void(std::string_view)> sink;
    // Told of the body's bytes received so far and its size (0 while unknown), on the request's
    // thread.
    std::function<void(std::uint64_t, std::uint64_t)> progress;

    int status = 0;
    std::optional<InternetHeaders> replyHeaders;
    std::string replyBody;
    std::string error;
    int errorCode = 0;
    bool complete = false;

    void Run();
};

namespace {

// Where one request stands while libcurl runs it; its callbacks see this.
class Transfer {
public:
    explicit Transfer(HTTPSecureSocket::Request& request)
        : mRequest(request), mStart(Clock::now()), mLastActivity(mStart) {}

    const std::string& Error() const { return mError; }
    int Status() const { return mHeadersComplete ? mStatus : 0; }
    std::optional<InternetHeaders> Headers() const {
        if (!mHeadersComplete)
            return std::nullopt;
        return InternetHeaders(mSource, mFields);
    }
    std::string TakeBody() { return std::move(mBody); }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        return static_cast<Transfer*>(self)->Header(std::string_view(data, size * count));
    }
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        return static_cast<Transfer*>(self)->Body(std::string_view(data, size * count));
    }
    static std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* self) {
        return static_cast<Transfer*>(self)->Read(buffer, size * count);
    }
    static int OnProgress(void* self, curl_off_t total, curl_off_t downloaded, curl_off_t,
                          curl_off_t uploaded) {
        return static_cast<Transfer*>(self)->Progress(downloaded, uploaded, total);
    }

private:
    // Counts received bytes against the cap; false (and the reason) once it is passed.
    bool Receive(std::size_t size) {
        mLastActivity = Clock::now();
        mReceived += size;
        if (mReceived <= mRequest.limits.MaxReplyBytes)
            return true;
        mError = "the reply is larger than " + std::to_string(mRequest.limits.MaxReplyBytes) + " bytes";
        return false;
    }

    // One line of a header block, its line break included. A status line starts a block (an
    // interim "100 Continue" has one of its own); the empty line ends it.
    std::size_t Header(std::string_view line) {
        if (!Receive(line.size()))
            return 0;
        const std::size_t taken = line.size();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (StartsWithNoCase(line, "HTTP/")) {
            mSource.assign(line);
            mFields.clear();
            mStatus = 0;
            mHeadersComplete = false;
            // "HTTP/1.1 200 OK"
            const auto blank = line.find(' ');
            if (blank != std::string_view::npos && line.size() >= blank + 4)
                std::from_chars(line.data() + blank + 1, line.data() + blank + 4, mStatus);
        } else if (line.empty()) {
            mHeadersComplete = !mSource.empty();
        } else {
            mSource.append("\r\n").append(line);
            if (const auto colon = line.find(':'); colon != std::string_view::npos)
                mFields.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return taken;
    }

    std::size_t Body(std::string_view data) {
        if (!Receive(data.size()))
            return 0;
        if (mRequest.sink)
            mRequest.sink(data);
        else
            mBody.append(data);
        return data.size();
    }

    std::size_t Read(char* buffer, std::size_t capacity) {
        std::size_t got = 0;
        try {
            got = mRequest.body->Read(buffer, capacity);
        } catch (const std::exception& e) {
            mError = std::string("cannot read the request body: ") + e.what();
            return CURL_READFUNC_ABORT;
        }
        mLastActivity = Clock::now();
        mSent += got;
        const std::uint64_t expected = mRequest.body->Size();
        if (mSent > expected || (got == 0 && mSent != expected)) {
            mError = "the request body changed while it was sent";
            return CURL_READFUNC_ABORT;
        }
        return got;
    }

    // Called often while bytes move and about once a second while none do: the place to end a
    // request that went idle, passed its deadline or was told to stop.
    int Progress(curl_off_t downloaded, curl_off_t uploaded, curl_off_t total) {
        const auto now = Clock::now();
        if (downloaded != mDownloaded || uploaded != mUploaded) {
            if (downloaded != mDownloaded && mRequest.progress)
                mRequest.progress(std::uint64_t(std::max<curl_off_t>(downloaded, 0)),
                                  std::uint64_t(std::max<curl_off_t>(total, 0)));
            mDownloaded = downloaded;
            mUploaded = uploaded;
            mLastActivity = now;
        }
        if (mRequest.stop && mRequest.stop->load()) {
            mError = "the request was stopped";
            return 1;
        }
        if (mRequest.limits.DeadlineSeconds > 0 &&
            now - mStart >= std::chrono::seconds(mRequest.limits.DeadlineSeconds)) {
            mError = "the request took longer than " + std::to_string(mRequest.limits.DeadlineSeconds) +
                     " seconds";
            return 1;
        }
        if (mRequest.timeoutSeconds > 0 &&
            now - mLastActivity >= std::chrono::seconds(mRequest.timeoutSeconds)) {
            mError = "time-out";
            return 1;
        }
        return 0;
    }

    HTTPSecureSocket::Request& mRequest;
    Clock::time_point mStart;
    Clock::time_point mLastActivity;
    curl_off_t mDownloaded = 0;
    curl_off_t mUploaded = 0;
    std::uint64_t mReceived = 0;
    std::uint64_t mSent = 0;
    std::string mError;

    std::string mSource;
    std::vector<std::pair<std::string, std::string>> mFields;
    int mStatus = 0;
    bool mHeadersComplete = false;
    std::string mBody;
};

// The request's header lines. The program's own come first and win over the standard ones;
// libcurl's automatic ones that the old exchanges never had ("Expect: 100-continue", a form
// type on an empty POST) are switched off.
curl_slist* HeaderLines(const HTTPSecureSocket::Request& request) {
    std::vector<std::string> lines;
    auto has = [&](std::string_view name) {
        return std::any_of(request.headers.begin(), request.headers.end(),
                           [&](const auto& header) { return EqualsNoCase(header.first, name); });
    };
    for (const auto& [name, value] : request.headers)
        lines.push_back(value.empty() ? name + ";" : name + ": " + value); // "name;" sends it empty
    if (!has("Host"))
        lines.push_back("Host: " + request.url.Authority());
    if (!has("Accept"))
        lines.push_back("Accept: */*");
    if (!has("Accept-Language"))
        lines.push_back("Accept-Language: en");
    if (!has("Content-Type"))
        lines.push_back(request.hasContent ? "Content-Type: " + request.contentType : "Content-Type:");
    if (!has("Expect"))
        lines.push_back("Expect:");
    lines.push_back("Connection: close");
    curl_slist* list = nullptr;
    for (const auto& line : lines) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer) {
            curl_slist_free_all(list);
            throw std::bad_alloc();
        }
        list = longer;
    }
    return list;
}

} // namespace

void HTTPSecureSocket::Request::Run() {
    InitialiseCurl();
    const std::unique_ptr<CURL, CurlCleanup> handle(curl_easy_init());
    if (!handle) {
        error = "the HTTPS library cannot make a request";
        return;
    }
    CURL* curl = handle.get();
    Transfer transfer(*this);
    const std::unique_ptr<curl_slist, HeaderListCleanup> headerLines(HeaderLines(*this));
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string address = url.Scheme + "://" + url.Authority() + url.PathAndQuery;
    // Held until the request ends, whatever is added meanwhile.
    const auto trusted = TrustedAuthorities();

    CURLcode setup = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (setup == CURLE_OK)
            setup = curl_easy_setopt(curl, option, value);
    };
    set(CURLOPT_URL, address.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_PATH_AS_IS, 1L); // what is sent is what ParseURL checked
    set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_PROXY, ""); // environment proxies would reroute the service's token
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (CURLSH* sessions = SharedSessions())
        set(CURLOPT_SHARE, sessions);
    if (trusted) {
        set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
        set(CURLOPT_SSL_CTX_FUNCTION, &ParsedAuthorities::OnContext);
        set(CURLOPT_SSL_CTX_DATA, const_cast<void*>(static_cast<const void*>(trusted.get())));
        if (const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
            version && version->capath)
            set(CURLOPT_CAPATH, version->capath);
    }
    set(CURLOPT_ERRORBUFFER, errorText);
    set(CURLOPT_HTTPHEADER, headerLines.get());
    set(CURLOPT_CUSTOMREQUEST, method.c_str());
    if (hasContent || method == "POST") {
        set(CURLOPT_POST, 1L);
        if (body) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->Size()));
            set(CURLOPT_READFUNCTION, &Transfer::OnRead);
            set(CURLOPT_READDATA, static_cast<void*>(&transfer));
        } else {
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(content.size()));
            set(CURLOPT_POSTFIELDS, content.c_str());
        }
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(std::min<std::uint64_t>(limits.MaxReplyBytes, INT64_MAX)));
    if (timeoutSeconds > 0)
        set(CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    // The progress callback ends the request at its deadline; this is the backstop for a
    // library call that never returns to it.
    if (limits.DeadlineSeconds > 0)
        set(CURLOPT_TIMEOUT, long(limits.DeadlineSeconds) + 1);
    if (setup != CURLE_OK) {
        error = std::string("cannot set up the request: ") + curl_easy_strerror(setup);
        return;
    }

    const CURLcode result = curl_easy_perform(curl);
    errorCode = int(result);
    status = transfer.Status();
    replyHeaders = transfer.Headers();
    // The library takes a connection closed inside the header block for the reply's end.
    complete = result == CURLE_OK && replyHeaders.has_value();
    if (complete) {
        replyBody = transfer.TakeBody();
    } else if (result == CURLE_OK) {
        error = "connection closed inside the reply's headers";
    } else if (!transfer.Error().empty()) {
        error = transfer.Error();
    } else if (result == CURLE_FILESIZE_EXCEEDED) {
        error = "the reply is larger than " + std::to_string(limits.MaxReplyBytes) + " bytes";
    } else if (result == CURLE_PARTIAL_FILE) {
        error = "connection closed before the reply was complete";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        error = "time-out";
    } else {
        error = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(result);
    }
}

namespace {

void RunCatching(HTTPSecureSocket::Request& request) {
    try {
        request.Run();
    } catch (const std::exception& e) {
        request.error = e.what();
        request.complete = false;
        request.replyBody.clear();
    }
}

// Runs the request and waits for it. On the main thread with `yield`, it runs on a thread of its
// own while the program's events go on running; anywhere else it runs on the caller's thread,
// which would only wait for a thread of its own (made and ended for every request).
void RunRequest(HTTPSecureSocket::Request& request, bool yield) {
    const bool runEvents = yield && IsMainThread();
    if (!runEvents) {
        RunCatching(request);
        return;
    }
    std::atomic<bool> done{false};
    QEventLoop* loop = nullptr;
    std::unique_ptr<QEventLoop> qtLoop;
    if (QCoreApplication::instance()) {
        qtLoop = std::make_unique<QEventLoop>();
        loop = qtLoop.get();
    }
    std::thread worker([&] {
        RunCatching(request);
        done = true;
        // Wakes the waiting caller's event loop.
        if (loop)
            QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
        else
            PostToMainThread([] {});
    });
    if (loop) {
        while (!done)
            loop->exec();
    } else {
        while (!RunEventsUntil([&] { return done.load(); }, std::chrono::milliseconds(200))) {
        }
    }
    worker.join();
}

} // namespace

std::string URLParts::Authority() const {
    const std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    return host + ":" + std::to_string(Port);
}

std::optional<URLParts> ParseURL(std::string_view url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return std::nullopt;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return std::nullopt;
    URLParts parts;
    for (const char c : url.substr(0, schemeEnd))
        parts.Scheme += Lower(c);
    if (parts.Scheme == "https")
        parts.Port = 443;
    else if (parts.Scheme == "http")
        parts.Port = 80;
    else
        return std::nullopt;
    std::string_view rest = url.substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            port = after.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty())
            return std::nullopt;
    }
    if (host.empty())
        return std::nullopt;
    if (!port.empty()) {
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (error != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535)
            return std::nullopt;
        parts.Port = value;
    }
    for (const char c : host)
        parts.Host += Lower(c);
    // A fragment never goes to the server.
    if (const auto hash = tail.find('#'); hash != std::string_view::npos)
        tail = tail.substr(0, hash);
    if (tail.empty())
        parts.PathAndQuery = "/";
    else if (tail.front() == '?')
        parts.PathAndQuery = "/" + std::string(tail);
    else
        parts.PathAndQuery = std::string(tail);
    return parts;
}

std::string InternetHeaders::Value(std::string_view name) const {
    for (const auto& [field, value] : mFields)
        if (EqualsNoCase(field, name))
            return value;
    return {};
}

HTTPSecureSocket::HTTPSecureSocket() = default;
HTTPSecureSocket::~HTTPSecureSocket() = default;

void HTTPSecureSocket::SetRequestHeader(const std::string& name, const std::string& value) {
    const std::string cleanName = WithoutLineBreaks(name);
    const std::string cleanValue = WithoutLineBreaks(value);
    for (auto& header : mRequestHeaders)
        if (EqualsNoCase(header.first, cleanName)) {
            header.second = cleanValue;
            return;
        }
    mRequestHeaders.emplace_back(cleanName, cleanValue);
}

void HTTPSecureSocket::SetRequestContent(std::string content, const std::string& contentType) {
    mContent = std::move(content);
    mBody.reset();
    mContentType = WithoutLineBreaks(contentType);
    mHasContent = true;
}

void HTTPSecureSocket::SetRequestBody(std::shared_ptr<IRequestBody> body, const std::string& contentType) {
    mContent.clear();
    mBody = std::move(body);
    mContentType = WithoutLineBreaks(contentType);
    mHasContent = true;
}

std::string HTTPSecureSocket::Get(const std::string& url, int timeoutSeconds) {
    return Perform("GET", url, timeoutSeconds);
}

std::string HTTPSecureSocket::Post(const std::string& url, int timeoutSeconds) {
    return Perform("POST", url, timeoutSeconds);
}

std::string HTTPSecureSocket::Perform(const std::string& method, const std::string& url, int timeoutSeconds) {
    mStatus = 0;
    mHeaders.reset();
    mError.clear();
    const auto parts = ParseURL(url);
    if (!parts || parts->Scheme != "https") {
        mError = "not an https address";
        return {};
    }
    Request request;
    request.method = method;
    request.url = *parts;
    request.headers = mRequestHeaders;
    request.content = mContent;
    request.body = mBody;
    request.contentType = mContentType;
    request.hasContent = mHasContent;
    request.timeoutSeconds = std::max(timeoutSeconds, 0);
    request.limits = mLimits;
    RunRequest(request, mYield);
    mStatus = request.status;
    mHeaders = std::move(request.replyHeaders);
    mError = std::move(request.error);
    return std::move(request.replyBody);
}

namespace {

// The certificate blocks of PEM text, each checked to hold Base64 of a DER structure: one
// damaged block in the bundle would make the TLS library refuse the whole bundle, and with it
// every request.
std::string CertificateBlocks(const std::string& pem) {
    constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
    constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
    std::string blocks;
    for (auto begin = pem.find(kBegin); begin != std::string::npos; begin = pem.find(kBegin, begin)) {
        const auto end = pem.find(kEnd, begin + kBegin.size());
        if (end == std::string::npos)
            throw std::invalid_argument("a certificate in the given text has no end");
        std::string base64;
        for (auto at = begin + kBegin.size(); at < end; ++at)
            if (!std::isspace(static_cast<unsigned char>(pem[at])))
                base64 += pem[at];
        const auto der = DecodeBase64(base64);
        if (!der || der->size() < 2 || static_cast<unsigned char>((*der)[0]) != 0x30)
            throw std::invalid_argument("a certificate in the given text is damaged");
        blocks += pem.substr(begin, end + kEnd.size() - begin) + "\n";
        begin = end + kEnd.size();
    }
    if (blocks.empty())
        throw std::invalid_argument("no certificate in the given text");
    return blocks;
}

} // namespace

void HTTPSecureSocket::AddTrustedCertificate(const std::string& pem) {
    const std::string blocks = CertificateBlocks(pem);
    auto& added = Added();
    std::lock_guard lock(added.mutex);
    const std::string text = added.text + blocks;
    added.parsed = std::make_shared<const ParsedAuthorities>(SystemAuthoritiesUnlessInAFolder() + text);
    added.text = text;
}

namespace {

// One asynchronous request's thread and the flag that stops it. Exactly one party joins the
// thread: the delivery on the main thread, or StopAsyncRequests, whichever takes the request
// out of the registry first.
struct AsyncRequest {
    std::mutex mutex; // held while the thread is started, so nobody joins it half made
    std::thread thread;
    std::atomic<bool> stop{false};

    void Join() {
        std::lock_guard lock(mutex);
        if (thread.joinable())
            thread.join();
    }
};

class AsyncRegistry {
public:
    ~AsyncRegistry() {
        mClosing = true;
        StopAll();
    }

    void Add(const std::shared_ptr<AsyncRequest>& request) {
        std::lock_guard lock(mMutex);
        mRunning.push_back(request);
    }
    // Whether the request was still listed (and so is the caller's to join).
    bool Take(const std::shared_ptr<AsyncRequest>& request) {
        std::lock_guard lock(mMutex);
        const auto found = std::find(mRunning.begin(), mRunning.end(), request);
        if (found == mRunning.end())
            return false;
        mRunning.erase(found);
        return true;
    }
    void StopAll() {
        std::list<std::shared_ptr<AsyncRequest>> running;
        {
            std::lock_guard lock(mMutex);
            running.swap(mRunning);
        }
        for (const auto& request : running)
            request->stop = true;
        for (const auto& request : running)
            request->Join();
    }
    // While the program's statics are destroyed there is no main thread to deliver to.
    bool Closing() const { return mClosing; }

private:
    std::mutex mMutex;
    std::list<std::shared_ptr<AsyncRequest>> mRunning;
    std::atomic<bool> mClosing{false};
};

AsyncRegistry& Registry() {
    static AsyncRegistry registry;
    return registry;
}

HTTPResult RunAsync(const std::string& url, const HTTPHeaderList& headers, int timeoutSeconds,
                    const HTTPLimits& limits, const std::string& filePath, const std::atomic<bool>& stop,
                    std::function<void(std::uint64_t, std::uint64_t)> progress) {
    HTTPResult result;
    const auto parts = ParseURL(url);
    if (!parts || parts->Scheme != "https") {
        result.Error = "not an https address";
        return result;
    }
    HTTPSecureSocket::Request request;
    request.method = "GET";
    request.url = *parts;
    for (const auto& [name, value] : headers)
        request.headers.emplace_back(WithoutLineBreaks(name), WithoutLineBreaks(value));
    request.timeoutSeconds = std::max(timeoutSeconds, 0);
    request.limits = limits;
    request.stop = &stop;
    request.progress = std::move(progress);
    std::filesystem::path temporary;
    std::ofstream file;
    if (!filePath.empty()) {
        temporary = filePath + ".part";
        file.open(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            request.error = "cannot write " + temporary.string();
        request.sink = [&file](std::string_view data) {
            file.write(data.data(), std::streamsize(data.size()));
        };
    }
    if (request.error.empty())
        RunCatching(request);
    result.Status = request.status;
    result.Headers = std::move(request.replyHeaders);
    result.Body = std::move(request.replyBody);
    result.Error = std::move(request.error);
    result.ErrorCode = result.Error.empty() ? 0 : request.errorCode;
    if (!filePath.empty()) {
        file.close();
        std::error_code error;
        bool kept = false;
        if (result.Error.empty() && result.Status == 200) {
            if (!file.fail())
                std::filesystem::rename(temporary, filePath, error);
            kept = !file.fail() && !error;
            if (!kept)
                result.Error = "cannot write " + filePath;
        }
        if (!kept)
            std::filesystem::remove(temporary, error);
    }
    return result;
}

// Hands the body's progress to the main thread, at most every kProgressPeriod and always for
// the last bytes of a body of known size.
class ProgressRelay {
public:
    static constexpr auto kProgressPeriod = std::chrono::milliseconds(50);

    ProgressRelay(std::function<void(HTTPProgress)> handler, std::shared_ptr<HTTPRequestHandle> handle)
        : mHandler(std::move(handler)), mHandle(std::move(handle)) {}

    void Report(std::uint64_t received, std::uint64_t total) {
        const auto now = Clock::now();
        if (now - mLastPost < kProgressPeriod && !(total > 0 && received >= total))
            return;
        mLastPost = now;
        PostToMainThread([handler = mHandler, handle = mHandle, progress = HTTPProgress{received, total}] {
            if (!handle || !handle->Abandoned())
                handler(progress);
        });
    }

private:
    std::function<void(HTTPProgress)> mHandler;
    std::shared_ptr<HTTPRequestHandle> mHandle;
    Clock::time_point mLastPost{};
};

std::shared_ptr<AsyncRequest> StartAsync(std::string url, HTTPHeaderList headers, int timeoutSeconds,
                                         const HTTPLimits& limits, std::string filePath,
                                         std::shared_ptr<ProgressRelay> progress,
                                         std::function<void(HTTPResult)> done) {
    auto entry = std::make_shared<AsyncRequest>();
    std::lock_guard lock(entry->mutex);
    Registry().Add(entry);
    entry->thread = std::thread([entry, url = std::move(url), headers = std::move(headers), timeoutSeconds,
                                 limits, filePath = std::move(filePath), progress = std::move(progress),
                                 done = std::move(done)]() mutable {
        std::function<void(std::uint64_t, std::uint64_t)> report;
        if (progress)
            report = [progress](std::uint64_t received, std::uint64_t total) {
                progress->Report(received, total);
            };
        HTTPResult result =
            RunAsync(url, headers, timeoutSeconds, limits, filePath, entry->stop, std::move(report));
        if (Registry().Closing())
            return;
        PostToMainThread([entry, done = std::move(done), result = std::move(result)]() mutable {
            if (Registry().Take(entry))
                entry->Join();
            done(std::move(result));
        });
    });
    return entry;
}

} // namespace

void GetAsync(const std::string& url, HTTPHeaderList headers, int timeoutSeconds, const HTTPLimits& limits,
              std::function<void(HTTPResult)> done) {
    StartAsync(url, std::move(headers), timeoutSeconds, limits, {}, nullptr, std::move(done));
}

void HTTPRequestHandle::Abandon() {
    if (mAbandoned)
        return;
    mAbandoned = true;
    if (mStop)
        mStop();
}

std::shared_ptr<HTTPRequestHandle> GetAsync(const std::string& url, HTTPHeaderList headers,
                                            int timeoutSeconds, const HTTPLimits& limits,
                                            std::function<void(HTTPProgress)> progress,
                                            std::function<void(HTTPResult)> done) {
    // The handle exists before the request so that the request's deliveries can consult it.
    auto request = std::make_shared<std::weak_ptr<AsyncRequest>>();
    auto handle = std::make_shared<HTTPRequestHandle>([request] {
        if (const auto running = request->lock())
            running->stop = true;
    });
    auto relay = progress ? std::make_shared<ProgressRelay>(std::move(progress), handle) : nullptr;
    *request = StartAsync(url, std::move(headers), timeoutSeconds, limits, {}, std::move(relay),
                          [handle, done = std::move(done)](HTTPResult result) {
                              if (!handle->Abandoned())
                                  done(std::move(result));
                          });
    return handle;
}

void GetToFileAsync(const std::string& url, HTTPHeaderList headers, int timeoutSeconds,
                    const HTTPLimits& limits, const std::string& filePath,
                    std::function<void(HTTPResult)> done) {
    StartAsync(url, std::move(headers), timeoutSeconds, limits, filePath, nullptr, std::move(done));
}

void StopAsyncRequests() {
    Registry().StopAll();
}

} // namespace platform
