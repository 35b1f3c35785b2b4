#pragma once
// A loopback HTTPS server for tests of the online service client. It listens on 127.0.0.1 on a
// free port with a certificate made for the test run (named 127.0.0.1 and localhost, issued by a
// test authority that the program's HTTPS client is told to trust), records every request it
// receives and answers each path with the reply the test chose. Certificate verification stays
// on in the client: a server made with another identity is refused by it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct ReceivedRequest {
    std::string Method;
    std::string Target; // path and query as sent
    std::string Path;   // without the query
    std::string Query;  // after "?"
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // The first header of that name (letter case ignored), or empty.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

struct ServerReply {
    enum class Kind {
        Answer,   // status, headers and body
        NoAnswer, // keep the connection open and say nothing until the client gives up
        Close,    // close the connection without a reply
        Trickle,  // the answer, one body byte at a time with TrickleDelayMs between bytes
        Held,     // the answer, once the test releases it (HttpsTestServer::ReleaseHeld)
        Raw,      // Body sent as it is (status line and headers made by the test), then Endless
    };
    Kind How = Kind::Answer;
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    std::vector<std::pair<std::string, std::string>> Headers;
    int TrickleDelayMs = 0;
    // For Raw: sent over and over after the Body until the client goes away, the server stops or
    // EndlessLimit bytes went out (a hostile server that never ends its reply).
    std::string Endless;
    std::size_t EndlessLimit = 256 * 1024 * 1024;
};

// A reply made of the given bytes exactly, as a hostile or broken server sends them.
ServerReply RawReply(std::string bytes);

ServerReply JsonReply(int status, std::string body);
ServerReply HtmlReply(int status, std::string body);
ServerReply NoAnswerReply();
// A redirect answer (an empty body) that points to `location`.
ServerReply RedirectReply(int status, std::string location);
// An answer with a body of another type ("application/xml", "application/octet-stream").
ServerReply TypedReply(int status, std::string body, std::string contentType);

class HttpsTestServer {
public:
    enum class Identity {
        Trusted,   // issued by the trusted test authority for 127.0.0.1 and localhost
        Untrusted, // self-signed, not trusted by the client
        WrongName, // issued by the trusted authority, but for another host name
    };

    explicit HttpsTestServer(Identity identity = Identity::Trusted);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // Ends serving and waits for the server's threads (from any thread but the server's own;
    // again does nothing). Their sockets deliver their events through the application object,
    // so a test ends its server this way before its application goes: a connection still
    // closing would otherwise call into an application being destroyed.
    void Stop();

    int Port() const { return mPort; }
    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // The reply for a path (without query); paths without one get the default reply
    // (404 with an empty body unless set).
    void SetReply(const std::string& path, ServerReply reply);
    void SetDefaultReply(ServerReply reply);
    // A reply made for each request of the path by `handler`, on the server's thread (the
    // connection's own thread when serving concurrently); it takes the place of SetReply's.
    using Handler = std::function<ServerReply(const ReceivedRequest&)>;
    void SetHandler(const std::string& path, Handler handler);

    std::vector<ReceivedRequest> Requests() const;
    // The requests for one path, oldest first.
    std::vector<ReceivedRequest> RequestsFor(const std::string& path) const;
    ReceivedRequest LastRequest() const; // raises when there was none
    void ClearRequests();

    // Connections are served one at a time unless this is called (before the first request):
    // then each gets a thread of its own, so replies can be held side by side.
    void ServeConcurrently();
    // Held replies: how many requests wait now, the most that ever waited at once, and letting
    // `count` of them (or all, now and later) go on with their answer.
    std::size_t HeldNow() const;
    std::size_t MostHeldAtOnce() const;
    void ReleaseHeld(std::size_t count);
    void ReleaseAllHeld();

    // Makes the program's HTTPS client trust the test authority (done by the constructor).
    static void TrustTestAuthority();
    // The test authority's certificate (PEM), for an outside client to trust it.
    static const std::string& TestAuthorityPem();

    struct State;

private:
    std::shared_ptr<State> mState;
    int mPort = 0;
};

} // namespace testsupport
