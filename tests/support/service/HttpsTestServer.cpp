#include "HttpsTestServer.h"

#include "platform/HTTPSecureSocket.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <openssl/crypto.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// Qt's threads are detached: wait() returns once the thread's function has, while the thread
// still runs its thread-local destructors. The TLS library frees its per-thread state in one of
// them and frees every thread's state in its exit handler, so a test ending right after its
// server would race the two into a double free. Each serving thread gives that state back itself.
template <typename Body>
QThread* ServingThread(Body body) {
    return QThread::create([body = std::move(body)]() mutable {
        body();
        OPENSSL_thread_stop();
    });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs openssl with an argument vector (no shell); raises when it fails.
void OpenSsl(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"openssl"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start openssl");
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("openssl failed: " + arguments.front());
}

struct Material {
    std::string authority;   // PEM of the test authority
    std::string trustedCert; // issued for 127.0.0.1 and localhost
    std::string trustedKey;
    std::string otherCert; // issued for another name
    std::string otherKey;
    std::string selfCert; // self-signed
    std::string selfKey;
};

const Material& TestMaterial() {
    static const Material material = [] {
        std::string pattern = (fs::temp_directory_path() / "orvix-tls-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder for the test certificates");
        const fs::path folder = pattern;
        auto file = [&](const char* name) { return (folder / name).string(); };
        const std::vector<std::string> ecKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                             "-nodes"};
        auto request = [&](std::vector<std::string> arguments) {
            arguments.insert(arguments.begin() + 1, ecKey.begin(), ecKey.end());
            OpenSsl(arguments);
        };
        request({"req", "-x509", "-keyout", file("ca.key"), "-out", file("ca.pem"), "-days", "2", "-subj",
                 "/CN=Orvix Test Authority", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign,cRLSign"});
        auto issue = [&](const std::string& name, const std::string& altNames) {
            request({"req", "-keyout", file((name + ".key").c_str()), "-out", file((name + ".csr").c_str()),
                     "-subj", "/CN=" + name});
            std::ofstream(file((name + ".ext").c_str()))
                << "subjectAltName=" << altNames
                << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
            OpenSsl({"x509", "-req", "-in", file((name + ".csr").c_str()), "-CA", file("ca.pem"), "-CAkey",
                     file("ca.key"), "-CAcreateserial", "-out", file((name + ".pem").c_str()), "-days", "2",
                     "-extfile", file((name + ".ext").c_str())});
        };
        issue("loopback", "IP:127.0.0.1,DNS:localhost");
        issue("other", "DNS:other.invalid");
        request({"req", "-x509", "-keyout", file("self.key"), "-out", file("self.pem"), "-days", "2", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
        Material made{Slurp(folder / "ca.pem"),       Slurp(folder / "loopback.pem"),
                      Slurp(folder / "loopback.key"), Slurp(folder / "other.pem"),
                      Slurp(folder / "other.key"),    Slurp(folder / "self.pem"),
                      Slurp(folder / "self.key")};
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return made;
    }();
    return material;
}

const char* ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Hands accepted connections over as descriptors, so they can be wrapped in TLS.
class DescriptorServer final : public QTcpServer {
public:
    std::vector<qintptr> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted.push_back(descriptor); }
};

} // namespace

std::string ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [field, value] : Headers)
        if (EqualsNoCase(field, name))
            return value;
    return {};
}

bool ReceivedRequest::HasHeader(std::string_view name) const {
    return std::any_of(Headers.begin(), Headers.end(),
                       [&](const auto& header) { return EqualsNoCase(header.first, name); });
}

ServerReply JsonReply(int status, std::string body) {
    ServerReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    return reply;
}

ServerReply HtmlReply(int status, std::string body) {
    ServerReply reply = JsonReply(status, std::move(body));
    reply.ContentType = "text/html";
    return reply;
}

ServerReply RawReply(std::string bytes) {
    ServerReply reply;
    reply.How = ServerReply::Kind::Raw;
    reply.Body = std::move(bytes);
    return reply;
}

ServerReply NoAnswerReply() {
    ServerReply reply;
    reply.How = ServerReply::Kind::NoAnswer;
    return reply;
}

ServerReply RedirectReply(int status, std::string location) {
    ServerReply reply = TypedReply(status, {}, "text/plain");
    reply.Headers.emplace_back("Location", std::move(location));
    return reply;
}

ServerReply TypedReply(int status, std::string body, std::string contentType) {
    ServerReply reply = JsonReply(status, std::move(body));
    reply.ContentType = std::move(contentType);
    return reply;
}

struct HttpsTestServer::State {
    mutable std::mutex mutex;
    std::map<std::string, ServerReply> replies;
    std::map<std::string, HttpsTestServer::Handler> handlers;
    ServerReply defaultReply = JsonReply(404, "");
    std::vector<ReceivedRequest> requests;
    std::atomic<bool> stop{false};
    // Held replies and concurrent serving (guarded by mutex).
    std::condition_variable heldChanged;
    std::size_t held = 0;
    std::size_t mostHeld = 0;
    std::size_t releases = 0;
    bool releaseAll = false;
    std::atomic<bool> concurrent{false};
    std::vector<std::unique_ptr<QThread>> connections;
    std::string certificate;
    std::string key;
    std::unique_ptr<QThread> thread;

    ServerReply ReplyFor(const ReceivedRequest& request) const {
        HttpsTestServer::Handler handler;
        {
            std::lock_guard lock(mutex);
            if (const auto found = handlers.find(request.Path); found != handlers.end())
                handler = found->second;
            else if (const auto reply = replies.find(request.Path); reply != replies.end())
                return reply->second;
            else
                return defaultReply;
        }
        return handler(request);
    }

    // Waits for data; false when the connection is gone or the server stops.
    bool WaitForData(QSslSocket& socket) {
        while (!stop) {
            if (socket.waitForReadyRead(50))
                return true;
            if (socket.state() != QAbstractSocket::ConnectedState)
                return false;
        }
        return false;
    }

    std::optional<ReceivedRequest> ReadRequest(QSslSocket& socket) {
        std::string raw;
        std::size_t headerEnd = std::string::npos;
        while ((headerEnd = raw.find("\r\n\r\n")) == std::string::npos) {
            if (!socket.bytesAvailable() && !WaitForData(socket))
                return std::nullopt;
            raw += socket.readAll().toStdString();
        }
        ReceivedRequest request;
        std::istringstream head(raw.substr(0, headerEnd));
        std::string line;
        std::getline(head, line);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream requestLine(line);
        requestLine >> request.Method >> request.Target;
        const auto question = request.Target.find('?');
        request.Path = request.Target.substr(0, question);
        request.Query = question == std::string::npos ? std::string() : request.Target.substr(question + 1);
        std::size_t length = 0;
        while (std::getline(head, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const auto colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            std::string name = line.substr(0, colon);
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            if (EqualsNoCase(name, "Content-Length"))
                std::from_chars(value.data(), value.data() + value.size(), length);
            request.Headers.emplace_back(std::move(name), std::move(value));
        }
        request.Body = raw.substr(headerEnd + 4);
        while (request.Body.size() < length) {
            if (!socket.bytesAvailable() && !WaitForData(socket))
                return std::nullopt;
            request.Body += socket.readAll().toStdString();
        }
        return request;
    }

    void Serve(QSslSocket& socket) {
        auto request = ReadRequest(socket);
        if (!request)
            return;
        const ServerReply reply = ReplyFor(*request);
        {
            std::lock_guard lock(mutex);
            requests.push_back(*request);
        }
        if (reply.How == ServerReply::Kind::Held && !WaitForRelease())
            return;
        switch (reply.How) {
        case ServerReply::Kind::Close:
            return;
        case ServerReply::Kind::NoAnswer:
            while (!stop && socket.state() == QAbstractSocket::ConnectedState) {
                socket.waitForReadyRead(50);
                socket.readAll();
            }
            return;
        case ServerReply::Kind::Raw: {
            bool open = Send(socket, reply.Body);
            for (std::size_t sent = 0; open && !reply.Endless.empty() && sent < reply.EndlessLimit && !stop;
                 sent += reply.Endless.size())
                open = Send(socket, reply.Endless);
            Finish(socket);
            return;
        }
        case ServerReply::Kind::Answer:
        case ServerReply::Kind::Held:
        case ServerReply::Kind::Trickle: {
            std::string head = "HTTP/1.1 " + std::to_string(reply.Status) + " " + ReasonPhrase(reply.Status) +
                               "\r\nContent-Type: " + reply.ContentType +
                               "\r\nContent-Length: " + std::to_string(reply.Body.size()) + "\r\n";
            for (const auto& [name, value] : reply.Headers)
                head += name + ": " + value + "\r\n";
            head += "Connection: close\r\n\r\n";
            if (reply.How != ServerReply::Kind::Trickle) {
                Send(socket, head + reply.Body);
            } else {
                Send(socket, head);
                for (const char c : reply.Body) {
                    QThread::msleep(unsigned(reply.TrickleDelayMs));
                    if (stop)
                        return;
                    Send(socket, std::string_view(&c, 1));
                }
            }
            Finish(socket);
            return;
        }
        }
    }

    // Waits as long as a slow client keeps the connection; false once it is gone or the server
    // stops.
    bool Send(QSslSocket& socket, std::string_view data) {
        if (socket.write(data.data(), qint64(data.size())) < 0)
            return false;
        while (socket.bytesToWrite() > 0 && !stop) {
            socket.waitForBytesWritten(100);
            if (socket.state() != QAbstractSocket::ConnectedState)
                return false;
        }
        return !stop && socket.state() == QAbstractSocket::ConnectedState;
    }

    static void Finish(QSslSocket& socket) {
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    }

    // False when the server stops first.
    bool WaitForRelease() {
        std::unique_lock lock(mutex);
        mostHeld = std::max(mostHeld, ++held);
        heldChanged.wait(lock, [&] { return stop || releaseAll || releases > 0; });
        --held;
        if (stop)
            return false;
        if (!releaseAll)
            --releases;
        return true;
    }

    void Connection(qintptr descriptor) {
        const QSslCertificate certificate(QByteArray::fromStdString(this->certificate), QSsl::Pem);
        const QSslKey key(QByteArray::fromStdString(this->key), QSsl::Ec, QSsl::Pem);
        QSslSocket socket;
        if (!socket.setSocketDescriptor(descriptor))
            return;
        socket.setLocalCertificate(certificate);
        socket.setPrivateKey(key);
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.startServerEncryption();
        bool encrypted = false;
        while (!stop && socket.state() == QAbstractSocket::ConnectedState &&
               !(encrypted = socket.isEncrypted()))
            socket.waitForEncrypted(50);
        if (encrypted)
            Serve(socket);
        socket.abort();
    }

    void Run(DescriptorServer& server) {
        while (!stop) {
            server.waitForNewConnection(50);
            while (!server.accepted.empty()) {
                const qintptr descriptor = server.accepted.front();
                server.accepted.erase(server.accepted.begin());
                if (concurrent) {
                    // A thread of Qt's own, so the socket has an event dispatcher.
                    connections.emplace_back(ServingThread([this, descriptor] { Connection(descriptor); }));
                    connections.back()->start();
                } else
                    Connection(descriptor);
            }
        }
        for (auto& connection : connections)
            connection->wait();
    }
};

HttpsTestServer::HttpsTestServer(Identity identity) : mState(std::make_shared<State>()) {
    TrustTestAuthority();
    const Material& material = TestMaterial();
    switch (identity) {
    case Identity::Trusted:
        mState->certificate = material.trustedCert;
        mState->key = material.trustedKey;
        break;
    case Identity::WrongName:
        mState->certificate = material.otherCert;
        mState->key = material.otherKey;
        break;
    case Identity::Untrusted:
        mState->certificate = material.selfCert;
        mState->key = material.selfKey;
        break;
    }
    // The listening socket belongs to the serving thread; the port comes back once it listens.
    std::promise<int> listening;
    auto port = listening.get_future();
    State* state = mState.get();
    mState->thread.reset(ServingThread([state, promise = std::move(listening)]() mutable {
        DescriptorServer server;
        if (!server.listen(QHostAddress(QHostAddress::LocalHost), 0)) {
            promise.set_value(0);
            return;
        }
        promise.set_value(server.serverPort());
        state->Run(server);
    }));
    mState->thread->start();
    mPort = port.get();
    if (mPort == 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
}

HttpsTestServer::~HttpsTestServer() {
    Stop();
}

void HttpsTestServer::Stop() {
    {
        std::lock_guard lock(mState->mutex);
        mState->stop = true;
    }
    mState->heldChanged.notify_all();
    mState->thread->wait();
}

std::string HttpsTestServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(mPort);
}

void HttpsTestServer::SetReply(const std::string& path, ServerReply reply) {
    std::lock_guard lock(mState->mutex);
    mState->replies[path] = std::move(reply);
}

void HttpsTestServer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard lock(mState->mutex);
    mState->handlers[path] = std::move(handler);
}

void HttpsTestServer::SetDefaultReply(ServerReply reply) {
    std::lock_guard lock(mState->mutex);
    mState->defaultReply = std::move(reply);
}

std::vector<ReceivedRequest> HttpsTestServer::Requests() const {
    std::lock_guard lock(mState->mutex);
    return mState->requests;
}

std::vector<ReceivedRequest> HttpsTestServer::RequestsFor(const std::string& path) const {
    std::vector<ReceivedRequest> found;
    for (auto& request : Requests())
        if (request.Path == path)
            found.push_back(std::move(request));
    return found;
}

ReceivedRequest HttpsTestServer::LastRequest() const {
    std::lock_guard lock(mState->mutex);
    if (mState->requests.empty())
        throw std::runtime_error("the test server received no request");
    return mState->requests.back();
}

void HttpsTestServer::ClearRequests() {
    std::lock_guard lock(mState->mutex);
    mState->requests.clear();
}

void HttpsTestServer::ServeConcurrently() {
    mState->concurrent = true;
}

std::size_t HttpsTestServer::HeldNow() const {
    std::lock_guard lock(mState->mutex);
    return mState->held;
}

std::size_t HttpsTestServer::MostHeldAtOnce() const {
    std::lock_guard lock(mState->mutex);
    return mState->mostHeld;
}

void HttpsTestServer::ReleaseHeld(std::size_t count) {
    {
        std::lock_guard lock(mState->mutex);
        mState->releases += count;
    }
    mState->heldChanged.notify_all();
}

void HttpsTestServer::ReleaseAllHeld() {
    {
        std::lock_guard lock(mState->mutex);
        mState->releaseAll = true;
    }
    mState->heldChanged.notify_all();
}

void HttpsTestServer::TrustTestAuthority() {
    static const bool trusted = [] {
        platform::HTTPSecureSocket::AddTrustedCertificate(TestMaterial().authority);
        return true;
    }();
    (void)trusted;
}

const std::string& HttpsTestServer::TestAuthorityPem() {
    return TestMaterial().authority;
}

} // namespace testsupport
