#include "platform/HTTPSecureSocket.h"

#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Request bytes queued in the socket before the writer waits for them to leave.
constexpr qint64 kWriteBacklog = 256 * 1024;

std::mutex gTrustMutex;
QList<QSslCertificate> gExtraAuthorities;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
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

// Where the reply stands while it arrives.
struct ReplyReader {
    std::string raw;           // everything received
    std::size_t bodyStart = 0; // 0 until the header block is complete
    int status = 0;
    std::optional<InternetHeaders> headers;
    std::optional<std::uint64_t> contentLength;
    bool chunked = false;

    // Looks for the end of the header block and reads it once.
    void TakeHeaders() {
        if (bodyStart != 0)
            return;
        const auto end = raw.find("\r\n\r\n");
        if (end == std::string::npos)
            return;
        bodyStart = end + 4;
        const std::string source = raw.substr(0, end);
        std::vector<std::pair<std::string, std::string>> fields;
        std::size_t lineStart = 0;
        bool first = true;
        while (lineStart <= source.size()) {
            auto lineEnd = source.find("\r\n", lineStart);
            if (lineEnd == std::string::npos)
                lineEnd = source.size();
            const std::string_view line(source.data() + lineStart, lineEnd - lineStart);
            if (first) {
                // "HTTP/1.1 200 OK"
                const auto blank = line.find(' ');
                if (blank != std::string_view::npos && line.size() >= blank + 4)
                    std::from_chars(line.data() + blank + 1, line.data() + blank + 4, status);
                first = false;
            } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
                fields.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            }
            lineStart = lineEnd + 2;
        }
        headers.emplace(source, std::move(fields));
        const std::string length = headers->Value("Content-Length");
        std::uint64_t value = 0;
        if (!length.empty() &&
            std::from_chars(length.data(), length.data() + length.size(), value).ec == std::errc())
            contentLength = value;
        std::string encoding = headers->Value("Transfer-Encoding");
        std::transform(encoding.begin(), encoding.end(), encoding.begin(), Lower);
        chunked = encoding.find("chunked") != std::string::npos;
    }

    // Decodes a chunked body; none when it is not complete yet.
    std::optional<std::string> Dechunked() const {
        std::string body;
        std::size_t pos = bodyStart;
        for (;;) {
            const auto lineEnd = raw.find("\r\n", pos);
            if (lineEnd == std::string::npos)
                return std::nullopt;
            std::uint64_t size = 0;
            const auto [ptr, error] = std::from_chars(raw.data() + pos, raw.data() + lineEnd, size, 16);
            if (error != std::errc())
                return std::nullopt;
            (void)ptr;
            pos = lineEnd + 2;
            if (size == 0)
                return body;
            if (raw.size() < pos + size + 2)
                return std::nullopt;
            body.append(raw, pos, size);
            pos += size + 2;
        }
    }

    bool Complete() const {
        if (bodyStart == 0)
            return false;
        if (status == 204 || status == 304 || (status >= 100 && status < 200))
            return true;
        if (chunked)
            return Dechunked().has_value();
        if (contentLength)
            return raw.size() - bodyStart >= *contentLength;
        return false; // the body ends when the server closes
    }

    std::string Body() const {
        if (bodyStart == 0)
            return {};
        if (chunked)
            return Dechunked().value_or(std::string());
        std::string body = raw.substr(bodyStart);
        if (contentLength && body.size() > *contentLength)
            body.resize(*contentLength);
        return body;
    }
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
    // Receives the reply body as it arrives instead of keeping it (downloads to a file).
    std::function<void(std::string_view)> sink;

    int status = 0;
    std::optional<InternetHeaders> replyHeaders;
    std::string replyBody;
    std::string error;
    bool complete = false;

    void Run();
};

namespace {

std::string HeaderBlock(const HTTPSecureSocket::Request& request, std::uint64_t contentLength) {
    std::string head = request.method + " " + request.url.PathAndQuery + " HTTP/1.1\r\n";
    auto has = [&](std::string_view name) {
        return std::any_of(request.headers.begin(), request.headers.end(),
                           [&](const auto& header) { return EqualsNoCase(header.first, name); });
    };
    for (const auto& [name, value] : request.headers)
        head += name + ": " + value + "\r\n";
    if (!has("Host"))
        head += "Host: " + request.url.Authority() + "\r\n";
    if (!has("Accept"))
        head += "Accept: */*\r\n";
    if (!has("Accept-Language"))
        head += "Accept-Language: en\r\n";
    if (request.hasContent) {
        if (!has("Content-Type"))
            head += "Content-Type: " + request.contentType + "\r\n";
        head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    } else if (request.method == "POST") {
        head += "Content-Length: 0\r\n";
    }
    head += "Connection: close\r\n\r\n";
    return head;
}

} // namespace

void HTTPSecureSocket::Request::Run() {
    const int waitMs = timeoutSeconds > 0 ? timeoutSeconds * 1000 : -1;
    QSslSocket socket;
    QSslConfiguration configuration = socket.sslConfiguration();
    {
        std::lock_guard lock(gTrustMutex);
        if (!gExtraAuthorities.isEmpty())
            configuration.addCaCertificates(gExtraAuthorities);
    }
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket.setSslConfiguration(configuration);

    auto fail = [&](const std::string& why) {
        error = why.empty() ? socket.errorString().toStdString() : why;
        socket.abort();
    };

    socket.connectToHostEncrypted(QString::fromStdString(url.Host), quint16(url.Port));
    if (!socket.waitForConnected(waitMs))
        return fail({});
    if (!socket.waitForEncrypted(waitMs)) {
        std::string why;
        for (const auto& sslError : socket.sslHandshakeErrors())
            why += sslError.errorString().toStdString() + "; ";
        return fail(why);
    }

    const std::uint64_t contentLength = body ? body->Size() : content.size();
    const std::string head = HeaderBlock(*this, contentLength);
    auto send = [&](const char* data, std::size_t size) {
        if (socket.write(data, qint64(size)) != qint64(size))
            return false;
        while (socket.bytesToWrite() > kWriteBacklog)
            if (!socket.waitForBytesWritten(waitMs))
                return false;
        return true;
    };
    if (!send(head.data(), head.size()))
        return fail({});
    if (body) {
        std::vector<char> buffer(kChunk);
        std::uint64_t sent = 0;
        for (;;) {
            std::size_t got = 0;
            try {
                got = body->Read(buffer.data(), buffer.size());
            } catch (const std::exception& e) {
                return fail(std::string("cannot read the request body: ") + e.what());
            }
            if (got == 0)
                break;
            if (!send(buffer.data(), got))
                return fail({});
            sent += got;
        }
        if (sent != contentLength)
            return fail("the request body changed while it was sent");
    } else if (!content.empty() && !send(content.data(), content.size())) {
        return fail({});
    }
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(waitMs))
            return fail({});

    ReplyReader reader;
    std::size_t delivered = 0;
    auto deliver = [&] {
        if (!sink || reader.bodyStart == 0 || reader.chunked)
            return;
        std::size_t end = reader.raw.size();
        if (reader.contentLength)
            end = std::min<std::size_t>(end, reader.bodyStart + *reader.contentLength);
        const std::size_t from = std::max(delivered, reader.bodyStart);
        if (end > from)
            sink(std::string_view(reader.raw).substr(from, end - from));
        delivered = end;
        // Keep the header block only; what went to the sink is not needed again.
        if (delivered > reader.bodyStart) {
            const std::size_t drop = delivered - reader.bodyStart;
            reader.raw.erase(reader.bodyStart, drop);
            delivered = reader.bodyStart;
            if (reader.contentLength)
                *reader.contentLength -= drop;
        }
    };
    for (;;) {
        const QByteArray data = socket.readAll();
        reader.raw.append(data.constData(), std::size_t(data.size()));
        reader.TakeHeaders();
        deliver();
        if (reader.Complete()) {
            complete = true;
            break;
        }
        if (!socket.waitForReadyRead(waitMs)) {
            const QByteArray rest = socket.readAll();
            reader.raw.append(rest.constData(), std::size_t(rest.size()));
            reader.TakeHeaders();
            deliver();
            const bool closed = socket.state() != QAbstractSocket::ConnectedState ||
                                socket.error() == QAbstractSocket::RemoteHostClosedError;
            // A reply without a length ends when the server closes.
            complete = reader.Complete() ||
                       (closed && reader.bodyStart != 0 && !reader.chunked && !reader.contentLength);
            if (!complete)
                error = closed ? "connection closed before the reply was complete" : "time-out";
            break;
        }
    }
    socket.abort();
    status = reader.status;
    replyHeaders = reader.headers;
    if (!sink)
        replyBody = reader.Body();
    else if (reader.chunked)
        sink(reader.Body());
}

namespace {

void RunCatching(HTTPSecureSocket::Request& request) {
    try {
        request.Run();
    } catch (const std::exception& e) {
        request.error = e.what();
    }
}

// Runs the request on a thread of its own and waits for it. On the main thread with `yield`, the
// program's events go on running meanwhile.
void RunRequest(HTTPSecureSocket::Request& request, bool yield) {
    std::atomic<bool> done{false};
    QEventLoop* loop = nullptr;
    const bool runEvents = yield && IsMainThread();
    std::unique_ptr<QEventLoop> qtLoop;
    if (runEvents && QCoreApplication::instance()) {
        qtLoop = std::make_unique<QEventLoop>();
        loop = qtLoop.get();
    }
    std::thread worker([&] {
        RunCatching(request);
        done = true;
        // Wakes the waiting caller's event loop.
        if (loop)
            QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
        else if (runEvents)
            PostToMainThread([] {});
    });
    if (runEvents) {
        if (loop) {
            while (!done)
                loop->exec();
        } else {
            while (!RunEventsUntil([&] { return done.load(); }, std::chrono::milliseconds(200))) {
            }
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
    RunRequest(request, mYield);
    mStatus = request.status;
    mHeaders = std::move(request.replyHeaders);
    mError = std::move(request.error);
    return std::move(request.replyBody);
}

void HTTPSecureSocket::AddTrustedCertificate(const std::string& pem) {
    const auto certificates = QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem);
    if (certificates.isEmpty())
        throw std::invalid_argument("no certificate in the given text");
    std::lock_guard lock(gTrustMutex);
    gExtraAuthorities.append(certificates);
}

namespace {

// The thread of one asynchronous request. The delivery on the main thread joins it, so no
// request outlives its delivery; one never delivered (the program ends first) is let go.
struct AsyncWorker {
    std::mutex mutex;
    std::thread thread;
    ~AsyncWorker() {
        if (thread.joinable())
            thread.detach();
    }
};

void StartAsync(std::string url, HTTPHeaderList headers, int timeoutSeconds, std::string filePath,
                std::function<void(HTTPResult)> done) {
    auto worker = std::make_shared<AsyncWorker>();
    std::lock_guard lock(worker->mutex);
    worker->thread = std::thread([worker, url = std::move(url), headers = std::move(headers), timeoutSeconds,
                                  filePath = std::move(filePath), done = std::move(done)]() mutable {
        HTTPResult result;
        const auto parts = ParseURL(url);
        if (!parts || parts->Scheme != "https") {
            result.Error = "not an https address";
        } else {
            HTTPSecureSocket::Request request;
            request.method = "GET";
            request.url = *parts;
            for (auto& [name, value] : headers)
                request.headers.emplace_back(WithoutLineBreaks(name), WithoutLineBreaks(value));
            request.timeoutSeconds = std::max(timeoutSeconds, 0);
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
        }
        PostToMainThread([worker, done = std::move(done), result = std::move(result)]() mutable {
            {
                std::lock_guard lock(worker->mutex);
                if (worker->thread.joinable())
                    worker->thread.join();
            }
            done(std::move(result));
        });
    });
}

} // namespace

void GetAsync(const std::string& url, HTTPHeaderList headers, int timeoutSeconds,
              std::function<void(HTTPResult)> done) {
    StartAsync(url, std::move(headers), timeoutSeconds, {}, std::move(done));
}

void GetToFileAsync(const std::string& url, HTTPHeaderList headers, int timeoutSeconds,
                    const std::string& filePath, std::function<void(HTTPResult)> done) {
    StartAsync(url, std::move(headers), timeoutSeconds, filePath, std::move(done));
}

} // namespace platform
