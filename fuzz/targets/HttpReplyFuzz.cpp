// HTTP reply framing: the bytes a server sends once TLS is up (status line, headers, bodies by
// length, chunked or ended by closing) sent by a loopback HTTPS server to the program's HTTPS
// client, with a small reply cap. The library beneath the client frames the reply; what is fuzzed
// is the whole path the program owns: header lines read into status and headers, body bytes
// counted against the cap, and the outcome reported.
//
// The server is this target's own: its identity, TLS context and listening socket are made once,
// and each connection is served with a handshake and then the input's bytes. The first handshake
// is a full one, which the client verifies as it verifies the service; the client keeps the
// session and every later connection resumes it, as the program's requests to one server do,
// from the one session the server keeps. The handshakes are most of each input's time, so they
// are made as cheap as they get: TLS 1.2, the oldest version the client accepts (a TLS 1.3
// handshake derives many more secrets on each side, each through a key derivation the TLS
// library fetches and sets up anew: a quarter of each input's time), sessions resumed by their
// id rather than by tickets, an Ed25519 identity and an X25519 key exchange, under the TLS
// library's own defaults rather than the system's policy. The reply's bytes reach the client's
// framing alike under either version and either handshake.
// The input waits until the server has freed its connection, so that every input frees what it
// made.
#include "FuzzSupport.h"

#include "platform/HTTPSecureSocket.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr std::uint64_t kCap = 16 * 1024;
// How long the server waits for a quiet client before it gives the connection up.
constexpr int kIdleSeconds = 10;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct ConnectionFree {
    void operator()(SSL* connection) const { SSL_free(connection); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

void Require(bool done, const char* what) {
    if (!done)
        throw std::runtime_error(std::string("the loopback server cannot ") + what);
}

// A certificate for `key` named `commonName`, signed by `issuerKey` as `issuer` (itself when
// there is none), valid from an hour ago until two days from now, with the given extensions.
Certificate Issue(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                  std::initializer_list<std::pair<int, const char*>> extensions) {
    static long serial = 0;
    Certificate certificate(X509_new());
    Require(certificate != nullptr, "make a certificate");
    X509* made = certificate.get();
    X509_NAME* name = X509_get_subject_name(made);
    Require(X509_set_version(made, 2) && ASN1_INTEGER_set(X509_get_serialNumber(made), ++serial) &&
                X509_gmtime_adj(X509_getm_notBefore(made), -3600) &&
                X509_gmtime_adj(X509_getm_notAfter(made), 2 * 24 * 3600) && X509_set_pubkey(made, key) &&
                X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                           reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) &&
                X509_set_issuer_name(made, issuer ? X509_get_subject_name(issuer) : name),
            "fill in a certificate");
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer : made, made, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        const bool added = extension != nullptr && X509_add_ext(made, extension, -1);
        X509_EXTENSION_free(extension);
        Require(added, "add a certificate extension");
    }
    // Ed25519 signs the message itself, with no digest named.
    Require(X509_sign(made, issuerKey, nullptr) > 0, "sign a certificate");
    return certificate;
}

std::string Pem(X509* certificate) {
    const std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    Require(bio && PEM_write_bio_X509(bio.get(), certificate), "write a certificate");
    char* text = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &text);
    return std::string(text, static_cast<std::size_t>(length));
}

// Sends the reply set for it on each connection and closes. Connections are served one at a
// time on the server's thread.
class LoopbackReplyServer {
public:
    LoopbackReplyServer() {
        // A client that goes away while the reply is written ends that write, not the process.
        std::signal(SIGPIPE, SIG_IGN);
        MakeContext();
        Listen();
        mThread = std::thread([this] { Run(); });
    }

    ~LoopbackReplyServer() {
        mStop = true;
        mThread.join();
        ::close(mListening);
    }

    LoopbackReplyServer(const LoopbackReplyServer&) = delete;
    LoopbackReplyServer& operator=(const LoopbackReplyServer&) = delete;

    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(mPort); }

    void SetReply(std::string bytes) {
        std::lock_guard lock(mMutex);
        mReply = std::move(bytes);
    }

    // Waits until every connection accepted so far has been served, closed and freed.
    void WaitUntilServed() {
        std::unique_lock lock(mMutex);
        mServedChanged.wait(lock, [this] { return mServed == mAccepted; });
    }

private:
    void MakeContext() {
        const Key authorityKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
        const Key serverKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
        Require(authorityKey && serverKey, "make its keys");
        const auto authority = Issue(
            authorityKey.get(), "Orvix Fuzz Authority", nullptr, authorityKey.get(),
            {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"}});
        const auto identity = Issue(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(),
                                    {{NID_basic_constraints, "CA:FALSE"},
                                     {NID_ext_key_usage, "serverAuth"},
                                     {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"}});
        // The client verifies the server as it verifies the service: against the authorities it
        // trusts, to which this one is added.
        platform::HTTPSecureSocket::AddTrustedCertificate(Pem(authority.get()));
        mContext.reset(SSL_CTX_new(TLS_server_method()));
        SSL_CTX* context = mContext.get();
        Require(context != nullptr && SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) &&
                    SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION) &&
                    SSL_CTX_use_certificate(context, identity.get()) &&
                    SSL_CTX_use_PrivateKey(context, serverKey.get()) && SSL_CTX_check_private_key(context) &&
                    SSL_CTX_set1_groups_list(context, "X25519") && SSL_CTX_set_num_tickets(context, 0),
                "set up TLS");
        // One session kept: the client's, resumed by every connection after the first; a session
        // made anew replaces it, so what the server keeps does not grow from input to input.
        static const unsigned char kSessionContext[] = "orvix-fuzz-http-reply";
        Require(SSL_CTX_set_session_id_context(context, kSessionContext, sizeof kSessionContext - 1),
                "name its sessions");
        SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_SERVER);
        SSL_CTX_sess_set_cache_size(context, 1);
        SSL_CTX_set_options(context, SSL_OP_NO_TICKET);
    }

    void Listen() {
        mListening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Require(mListening >= 0, "make its socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        Require(::bind(mListening, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::listen(mListening, 8) == 0 &&
                    ::getsockname(mListening, reinterpret_cast<sockaddr*>(&address), &length) == 0,
                "listen on 127.0.0.1");
        mPort = ntohs(address.sin_port);
    }

    void Run() {
        while (!mStop) {
            pollfd waiting{mListening, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const int connection = ::accept4(mListening, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            {
                std::lock_guard lock(mMutex);
                ++mAccepted;
            }
            Serve(connection);
            ::close(connection);
            // What the TLS library noted about a failed connection goes with it.
            ERR_clear_error();
            {
                std::lock_guard lock(mMutex);
                ++mServed;
            }
            mServedChanged.notify_all();
        }
        OPENSSL_thread_stop();
    }

    void Serve(int connection) {
        const timeval idle{kIdleSeconds, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
        const std::unique_ptr<SSL, ConnectionFree> tls(SSL_new(mContext.get()));
        if (!tls || !SSL_set_fd(tls.get(), connection) || SSL_accept(tls.get()) != 1)
            return;
        // The request's head; a GET has no body.
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = SSL_read(tls.get(), buffer, sizeof buffer);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        std::string reply;
        {
            std::lock_guard lock(mMutex);
            reply = mReply;
        }
        for (std::size_t sent = 0; sent < reply.size();) {
            const int wrote =
                SSL_write(tls.get(), reply.data() + sent, static_cast<int>(reply.size() - sent));
            if (wrote <= 0)
                return;
            sent += static_cast<std::size_t>(wrote);
        }
        // Closed as a server that has said everything closes: its end of the TLS session, then
        // the connection once the client has gone.
        SSL_shutdown(tls.get());
        ::shutdown(connection, SHUT_WR);
        while (SSL_read(tls.get(), buffer, sizeof buffer) > 0) {
        }
    }

    std::unique_ptr<SSL_CTX, ContextFree> mContext;
    int mListening = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mServedChanged;
    std::string mReply;
    std::uint64_t mAccepted = 0;
    std::uint64_t mServed = 0;
};

LoopbackReplyServer& Server() {
    static LoopbackReplyServer server;
    return server;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The TLS library's own defaults for this process, before the library first reads its
    // configuration: a system policy may lead with a group whose key share costs many times an
    // X25519 one, and the client makes its first share in that group for every handshake.
    const auto defaults = fuzzsupport::RunFolder() / "tls-defaults.cnf";
    std::ofstream(defaults, std::ios::trunc);
    ::setenv("OPENSSL_CONF", defaults.c_str(), 1);
    Server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    auto& server = Server();
    server.SetReply(std::string(reinterpret_cast<const char*>(data), size));
    platform::HTTPSecureSocket socket;
    socket.SetLimits({kCap, 10});
    const std::string body = socket.Get(server.BaseUrl() + "/reply", 5);
    server.WaitUntilServed();
    FUZZ_CHECK(body.size() <= kCap);
    // A body is given only for a complete reply, and a complete reply has its headers.
    FUZZ_CHECK(socket.ErrorText().empty() || body.empty());
    FUZZ_CHECK(!socket.ErrorText().empty() || socket.PageHeaders().has_value());
    FUZZ_CHECK(socket.PageHeaders().has_value() || socket.HTTPStatusCode() == 0);
    if (const auto& headers = socket.PageHeaders())
        FUZZ_CHECK(headers->Source().size() <= kCap);
    return 0;
}
