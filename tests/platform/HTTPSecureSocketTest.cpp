#include "platform/HTTPSecureSocket.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "support/TestApplication.h"
#include "support/service/HttpsTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

using platform::HTTPSecureSocket;
using testsupport::HttpsTestServer;
using testsupport::JsonReply;
using testsupport::ServerReply;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A port nobody listens on: one a server had and gave back.
int ClosedPort() {
    int port = 0;
    {
        HttpsTestServer server;
        port = server.Port();
    }
    return port;
}

class CountingBody final : public platform::IRequestBody {
public:
    explicit CountingBody(std::size_t size) : mSize(size) {}
    std::uint64_t Size() const override { return mSize; }
    std::size_t Read(char* buffer, std::size_t capacity) override {
        const std::size_t count = std::min(capacity, mSize - mDone);
        for (std::size_t i = 0; i < count; ++i)
            buffer[i] = char('a' + (mDone + i) % 26);
        mDone += count;
        return count;
    }

private:
    std::size_t mSize;
    std::size_t mDone = 0;
};

} // namespace

TEST(HTTPSecureSocket, GetSendsStandardAndProgramHeadersAndReadsTheReply) {
    HttpsTestServer server;
    ServerReply reply = JsonReply(200, R"({"ok":true})");
    reply.Headers.emplace_back("X-Extra", "yes");
    server.SetReply("/path", reply);
    HTTPSecureSocket socket;
    socket.SetRequestHeader("access_token", "first");
    socket.SetRequestHeader("Access_Token", "second");
    socket.SetRequestHeader("Host", "service.example:8443");
    socket.SetRequestHeader("X-Injected", "a\r\nEvil: 1");
    EXPECT_EQ(socket.Get(server.BaseUrl() + "/path?q=1", 5), R"({"ok":true})");
    EXPECT_EQ(socket.HTTPStatusCode(), 200);
    ASSERT_TRUE(socket.PageHeaders().has_value());
    EXPECT_EQ(socket.PageHeaders()->Value("x-extra"), "yes");
    EXPECT_NE(socket.PageHeaders()->Source().find("HTTP/1.1 200"), std::string::npos);

    const auto request = server.LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Target, "/path?q=1");
    EXPECT_EQ(request.Header("access_token"), "second");
    EXPECT_EQ(request.Header("Host"), "service.example:8443");
    EXPECT_EQ(request.Header("Accept"), "*/*");
    EXPECT_EQ(request.Header("Accept-Language"), "en");
    EXPECT_EQ(request.Header("X-Injected"), "aEvil: 1");
    EXPECT_FALSE(request.HasHeader("Evil"));
}

TEST(HTTPSecureSocket, PostSendsTheContentWithItsType) {
    HttpsTestServer server;
    server.SetReply("/insert", JsonReply(201, "{}"));
    HTTPSecureSocket socket;
    socket.SetRequestContent(R"({"a":1})", "application/json");
    socket.Post(server.BaseUrl() + "/insert", 5);
    EXPECT_EQ(socket.HTTPStatusCode(), 201);
    const auto request = server.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(request.Body, R"({"a":1})");
}

TEST(HTTPSecureSocket, StreamsABodyLargerThanOneChunk) {
    HttpsTestServer server;
    server.SetReply("/upload", JsonReply(201, "{}"));
    HTTPSecureSocket socket;
    socket.SetRequestBody(std::make_shared<CountingBody>(300000), "application/octet-stream");
    socket.Post(server.BaseUrl() + "/upload", 5);
    EXPECT_EQ(socket.HTTPStatusCode(), 201);
    const auto body = server.LastRequest().Body;
    ASSERT_EQ(body.size(), 300000u);
    EXPECT_EQ(body[299999], char('a' + 299999 % 26));
}

TEST(HTTPSecureSocket, ServersThatFailVerificationGetNoRequest) {
    for (auto identity : {HttpsTestServer::Identity::Untrusted, HttpsTestServer::Identity::WrongName}) {
        HttpsTestServer server(identity);
        server.SetDefaultReply(JsonReply(200, "{}"));
        HTTPSecureSocket socket;
        socket.SetRequestHeader("access_token", "secret");
        EXPECT_EQ(socket.Get(server.BaseUrl() + "/health", 5), "");
        EXPECT_EQ(socket.HTTPStatusCode(), 0);
        EXPECT_FALSE(socket.PageHeaders().has_value());
        EXPECT_FALSE(socket.ErrorText().empty());
        EXPECT_TRUE(server.Requests().empty());
    }
}

// An authority file an installation names may be anything: text without a certificate, or with a
// damaged one, is refused whole and leaves the trusted authorities working.
TEST(HTTPSecureSocket, TextThatIsNoCertificateIsNotTrusted) {
    HttpsTestServer server;
    server.SetDefaultReply(JsonReply(200, "{}"));
    const std::string damaged[] = {
        "",
        "not a certificate",
        "-----BEGIN CERTIFICATE-----\nMIIB\n",
        "-----BEGIN CERTIFICATE-----\n!!not base64!!\n-----END CERTIFICATE-----\n",
        "-----BEGIN CERTIFICATE-----\naGVsbG8gd29ybGQ=\n-----END CERTIFICATE-----\n",
        // A DER structure, but no certificate.
        "-----BEGIN CERTIFICATE-----\nMAMCAQE=\n-----END CERTIFICATE-----\n",
        HttpsTestServer::TestAuthorityPem() +
            "-----BEGIN CERTIFICATE-----\n@@@@\n-----END CERTIFICATE-----\n",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_THROW(HTTPSecureSocket::AddTrustedCertificate(text), std::invalid_argument);
        HTTPSecureSocket socket;
        EXPECT_EQ(socket.Get(server.BaseUrl() + "/health", 5), "{}");
        EXPECT_EQ(socket.HTTPStatusCode(), 200) << socket.ErrorText();
    }
}

TEST(HTTPSecureSocket, RefusedConnectionGivesNoStatusAndNoHeaders) {
    HTTPSecureSocket socket;
    EXPECT_EQ(socket.Get("https://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 5), "");
    EXPECT_EQ(socket.HTTPStatusCode(), 0);
    EXPECT_FALSE(socket.PageHeaders().has_value());
}

TEST(HTTPSecureSocket, OnlyHttpsAddressesAreRequested) {
    HTTPSecureSocket socket;
    for (const char* url :
         {"http://127.0.0.1/x", "ftp://host/x", "https://user@127.0.0.1/", "https://a b/", ""}) {
        EXPECT_EQ(socket.Get(url, 1), "");
        EXPECT_EQ(socket.HTTPStatusCode(), 0);
    }
}

TEST(HTTPSecureSocket, IdleTimeOutEndsASilentWait) {
    HttpsTestServer server;
    server.SetReply("/silent", testsupport::NoAnswerReply());
    HTTPSecureSocket socket;
    const auto start = Clock::now();
    EXPECT_EQ(socket.Get(server.BaseUrl() + "/silent", 1), "");
    EXPECT_LT(SecondsSince(start), 4.0);
    EXPECT_EQ(socket.HTTPStatusCode(), 0);
    EXPECT_FALSE(socket.PageHeaders().has_value());
}

TEST(HTTPSecureSocket, IdleTimeOutRestartsWithEveryByte) {
    HttpsTestServer server;
    ServerReply reply = JsonReply(200, "[1,2]");
    reply.How = ServerReply::Kind::Trickle;
    // 3.5 s in all, never 2 s without progress: the margin leaves room for a slow handshake.
    reply.TrickleDelayMs = 700;
    server.SetReply("/slow", reply);
    HTTPSecureSocket socket;
    EXPECT_EQ(socket.Get(server.BaseUrl() + "/slow", 2), "[1,2]");
    EXPECT_EQ(socket.HTTPStatusCode(), 200);
}

TEST(HTTPSecureSocket, YieldingWaitKeepsPostedWorkRunning) {
    HttpsTestServer server;
    ServerReply reply = JsonReply(200, "{}");
    reply.How = ServerReply::Kind::Trickle;
    reply.TrickleDelayMs = 300;
    server.SetReply("/slow", reply);
    bool ran = false;
    platform::PostToMainThread([&] { ran = true; });
    HTTPSecureSocket socket;
    socket.SetYield(true);
    socket.Get(server.BaseUrl() + "/slow", 5);
    EXPECT_TRUE(ran);
}

TEST(HTTPSecureSocket, YieldingWaitRunsTheApplicationEventLoop) {
    testsupport::TestApplication application;
    HttpsTestServer server;
    ServerReply reply = JsonReply(200, "{}");
    reply.How = ServerReply::Kind::Trickle;
    reply.TrickleDelayMs = 300;
    server.SetReply("/slow", reply);
    int fired = 0;
    platform::Timer timer;
    timer.SetAction([&] { ++fired; });
    timer.SetPeriod(50);
    timer.SetMode(platform::Timer::Mode::Multiple);
    HTTPSecureSocket socket;
    socket.SetYield(true);
    EXPECT_EQ(socket.Get(server.BaseUrl() + "/slow", 5), "{}");
    timer.SetMode(platform::Timer::Mode::Off);
    EXPECT_GT(fired, 2);
}

TEST(HTTPSecureSocket, WaitOnAWorkerThreadNeedsNoEventLoop) {
    HttpsTestServer server;
    server.SetReply("/x", JsonReply(200, "[]"));
    std::string body;
    platform::Thread worker("HttpWorker");
    worker.Start([&](std::stop_token) {
        HTTPSecureSocket socket;
        socket.SetYield(true);
        body = socket.Get(server.BaseUrl() + "/x", 5);
    });
    worker.Join();
    EXPECT_EQ(body, "[]");
}

TEST(HTTPSecureSocket, ParsesAddresses) {
    struct Case {
        const char* url;
        bool valid;
        const char* host;
        int port;
        const char* pathAndQuery;
    };
    for (const Case& c : {
             Case{"https://Example.COM:8443/a/b?x=1#frag", true, "example.com", 8443, "/a/b?x=1"},
             Case{"https://example.com", true, "example.com", 443, "/"},
             Case{"https://example.com?x", true, "example.com", 443, "/?x"},
             Case{"https://[::1]:9/x", true, "::1", 9, "/x"},
             Case{"https://127.0.0.1:8443@evil.example/x", false, "", 0, ""},
             Case{"https://host:99999/", false, "", 0, ""},
             Case{"https://host:/", false, "", 0, ""},
             Case{"https://ho st/", false, "", 0, ""},
             Case{"https:///x", false, "", 0, ""},
         }) {
        const auto parts = platform::ParseURL(c.url);
        ASSERT_EQ(parts.has_value(), c.valid) << c.url;
        if (!parts)
            continue;
        EXPECT_EQ(parts->Host, c.host) << c.url;
        EXPECT_EQ(parts->Port, c.port) << c.url;
        EXPECT_EQ(parts->PathAndQuery, c.pathAndQuery) << c.url;
    }
}

TEST(HTTPSecureSocket, AsynchronousGetDeliversOnTheMainThread) {
    HttpsTestServer server;
    server.SetReply("/package", JsonReply(200, R"({"p":1})"));
    std::optional<platform::HTTPResult> result;
    bool onMain = false;
    platform::GetAsync(server.BaseUrl() + "/package", {{"access_token", "t"}}, 5, {},
                       [&](platform::HTTPResult r) {
                           onMain = platform::IsMainThread();
                           result = std::move(r);
                       });
    ASSERT_TRUE(platform::RunEventsUntil([&] { return result.has_value(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(result->Status, 200);
    EXPECT_EQ(result->Body, R"({"p":1})");
    EXPECT_EQ(server.LastRequest().Header("access_token"), "t");
}

TEST(HTTPSecureSocket, AsynchronousDownloadWritesTheFileOnlyForAComplete200) {
    HttpsTestServer server;
    const std::string content(200000, 'z');
    server.SetReply("/file.jpg", JsonReply(200, content));
    server.SetReply("/missing.jpg", JsonReply(404, "not here"));
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvix-download-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto download = [&](const std::string& path, const std::filesystem::path& target) {
        std::optional<platform::HTTPResult> result;
        platform::GetToFileAsync(server.BaseUrl() + path, {}, 5, {}, target.string(),
                                 [&](platform::HTTPResult r) { result = std::move(r); });
        EXPECT_TRUE(platform::RunEventsUntil([&] { return result.has_value(); }, std::chrono::seconds(10)));
        return result.value_or(platform::HTTPResult{});
    };
    EXPECT_EQ(download("/file.jpg", folder / "a.jpg").Status, 200);
    std::ifstream in(folder / "a.jpg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);

    EXPECT_EQ(download("/missing.jpg", folder / "b.jpg").Status, 404);
    EXPECT_FALSE(std::filesystem::exists(folder / "b.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder / "b.jpg.part"));

    const auto unwritable = download("/file.jpg", folder / "no-such-folder" / "c.jpg");
    EXPECT_FALSE(unwritable.Error.empty());
    std::filesystem::remove_all(folder);
}

// A hostile or broken server's reply ends the request with an error and no body, however it
// frames it: a chunk size near 2^64 (which once wrapped the length check and grew memory without
// end), a chunked or plain body past the cap, a size that is no number, a header block cut off.
TEST(HTTPSecureSocket, HostileReplyFramingEndsTheRequestWithoutABody) {
    const std::string filler(64 * 1024, 'x');
    struct Case {
        const char* name;
        std::string head;
        std::string endless;
    };
    const Case cases[] = {
        {"huge chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffff0\r\n", filler},
        {"chunks past the cap", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         "10000\r\n" + filler + "\r\n"},
        {"length past the cap", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n", filler},
        {"no length, never closed", "HTTP/1.1 200 OK\r\n\r\n", filler},
        {"chunk size no number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", ""},
        // Once taken for a complete reply without headers.
        {"closed inside the headers", "HTTP/1.1 200 OK\r\nTransfer-Enco", ""},
    };
    for (const Case& c : cases) {
        HttpsTestServer server;
        auto reply = testsupport::RawReply(c.head);
        reply.Endless = c.endless;
        server.SetReply("/x", reply);
        HTTPSecureSocket socket;
        socket.SetLimits({1 << 20, 20});
        const auto start = Clock::now();
        EXPECT_EQ(socket.Get(server.BaseUrl() + "/x", 5), "") << c.name;
        EXPECT_LT(SecondsSince(start), 10.0) << c.name;
        EXPECT_FALSE(socket.ErrorText().empty()) << c.name;
    }
}

TEST(HTTPSecureSocket, WellFormedChunkedReplyIsJoined) {
    HttpsTestServer server;
    server.SetReply("/x",
                    testsupport::RawReply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-A: b\r\n\r\n"
                                          "3\r\nabc\r\n1;ext=1\r\nd\r\n0\r\nTrailer: t\r\n\r\n"));
    HTTPSecureSocket socket;
    EXPECT_EQ(socket.Get(server.BaseUrl() + "/x", 5), "abcd");
    EXPECT_EQ(socket.HTTPStatusCode(), 200);
    EXPECT_TRUE(socket.ErrorText().empty()) << socket.ErrorText();
    EXPECT_EQ(socket.PageHeaders()->Value("x-a"), "b");
}

// A server that never goes idle still cannot hold a request past its deadline.
TEST(HTTPSecureSocket, DeadlineEndsARequestThatNeverGoesIdle) {
    HttpsTestServer server;
    ServerReply reply = JsonReply(200, std::string(40, 'a'));
    reply.How = ServerReply::Kind::Trickle;
    reply.TrickleDelayMs = 200; // 8 s in all
    server.SetReply("/slow", reply);
    HTTPSecureSocket socket;
    socket.SetLimits({1 << 20, 2});
    const auto start = Clock::now();
    EXPECT_EQ(socket.Get(server.BaseUrl() + "/slow", 5), "");
    EXPECT_LT(SecondsSince(start), 5.0);
    EXPECT_EQ(socket.HTTPStatusCode(), 200) << "the headers arrived";
    EXPECT_NE(socket.ErrorText().find("longer than 2 seconds"), std::string::npos) << socket.ErrorText();
}

TEST(HTTPSecureSocket, DownloadPastItsCapLeavesNoFile) {
    HttpsTestServer server;
    server.SetReply("/big.jpg", JsonReply(200, std::string(300000, 'z')));
    const auto folder = std::filesystem::temp_directory_path() / ("orvix-cap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::optional<platform::HTTPResult> result;
    platform::GetToFileAsync(server.BaseUrl() + "/big.jpg", {}, 5, {100000, 20},
                             (folder / "big.jpg").string(),
                             [&](platform::HTTPResult r) { result = std::move(r); });
    ASSERT_TRUE(platform::RunEventsUntil([&] { return result.has_value(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(result->Error.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// Requests still running when the program ends are stopped and their threads joined, so none
// outlives the shutdown; their deliveries still come, with an error.
TEST(HTTPSecureSocket, StoppingAsynchronousRequestsJoinsTheirThreads) {
    HttpsTestServer server;
    server.ServeConcurrently();
    server.SetReply("/silent", testsupport::NoAnswerReply());
    std::vector<platform::HTTPResult> results;
    for (int i = 0; i < 3; ++i)
        platform::GetAsync(server.BaseUrl() + "/silent", {}, 0, {},
                           [&](platform::HTTPResult r) { results.push_back(std::move(r)); });
    // The server posts nothing to the main thread, so its requests are polled for.
    for (const auto waiting = Clock::now(); server.Requests().size() < 3 && SecondsSince(waiting) < 10;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(server.Requests().size(), 3u);
    const auto start = Clock::now();
    platform::StopAsyncRequests();
    EXPECT_LT(SecondsSince(start), 4.0);
    ASSERT_TRUE(platform::RunEventsUntil([&] { return results.size() == 3; }, std::chrono::seconds(2)));
    for (const auto& result : results)
        EXPECT_FALSE(result.Error.empty());

    std::optional<platform::HTTPResult> later;
    server.SetReply("/x", JsonReply(200, "[]"));
    platform::GetAsync(server.BaseUrl() + "/x", {}, 5, {},
                       [&](platform::HTTPResult r) { later = std::move(r); });
    ASSERT_TRUE(platform::RunEventsUntil([&] { return later.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(later->Body, "[]");
}

TEST(HTTPSecureSocket, AsynchronousGetReportsProgressBeforeItsReply) {
    HttpsTestServer server;
    ServerReply reply = JsonReply(200, std::string(40, 'b'));
    reply.How = ServerReply::Kind::Trickle;
    reply.TrickleDelayMs = 20;
    server.SetReply("/slow", reply);
    std::vector<platform::HTTPProgress> progress;
    std::optional<platform::HTTPResult> result;
    bool progressAfterReply = false;
    platform::GetAsync(
        server.BaseUrl() + "/slow", {}, 5, {},
        [&](platform::HTTPProgress p) {
            progressAfterReply = progressAfterReply || result.has_value();
            progress.push_back(p);
        },
        [&](platform::HTTPResult r) { result = std::move(r); });
    ASSERT_TRUE(platform::RunEventsUntil([&] { return result.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(result->Body, std::string(40, 'b'));
    EXPECT_EQ(result->ErrorCode, 0);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_FALSE(progressAfterReply);
    EXPECT_EQ(progress.back().Received, 40u);
    EXPECT_EQ(progress.back().Total, 40u);
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].Received, progress[i - 1].Received);
}

TEST(HTTPSecureSocket, AbandonedRequestStopsAndNeverDelivers) {
    HttpsTestServer server;
    server.SetReply("/silent", testsupport::NoAnswerReply());
    bool delivered = false;
    const auto handle = platform::GetAsync(
        server.BaseUrl() + "/silent", {}, 0, {}, [&](platform::HTTPProgress) { delivered = true; },
        [&](platform::HTTPResult) { delivered = true; });
    for (const auto waiting = Clock::now(); server.Requests().empty() && SecondsSince(waiting) < 10;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    handle->Abandon();
    EXPECT_TRUE(handle->Abandoned());
    // The request's thread ends soon after; once joined, nothing of it is left to deliver.
    const auto start = Clock::now();
    platform::StopAsyncRequests();
    EXPECT_LT(SecondsSince(start), 4.0);
    platform::RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(delivered);
}

TEST(HTTPSecureSocket, AsynchronousFailureCarriesTheLibrarysCode) {
    std::optional<platform::HTTPResult> result;
    platform::GetAsync("https://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, 5, {}, nullptr,
                       [&](platform::HTTPResult r) { result = std::move(r); });
    ASSERT_TRUE(platform::RunEventsUntil([&] { return result.has_value(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(result->Error.empty());
    EXPECT_NE(result->ErrorCode, 0);
}
