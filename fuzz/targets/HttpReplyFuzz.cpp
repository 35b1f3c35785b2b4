// HTTP reply framing: the bytes a server sends once TLS is up (status line, headers, bodies by
// length, chunked or ended by closing) replayed by the loopback HTTPS test server to the
// program's HTTPS client, with a small reply cap. The library beneath the client frames the reply;
// what is fuzzed is the whole path the program owns: header lines read into status and headers,
// body bytes counted against the cap, and the outcome reported.
#include "FuzzSupport.h"

#include "platform/HTTPSecureSocket.h"
#include "support/service/HttpsTestServer.h"

#include <string>

namespace {

constexpr std::uint64_t kCap = 16 * 1024;

testsupport::HttpsTestServer& Server() {
    static testsupport::HttpsTestServer server;
    return server;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    auto& server = Server();
    server.SetReply("/reply", testsupport::RawReply(std::string(reinterpret_cast<const char*>(data), size)));
    server.ClearRequests();
    platform::HTTPSecureSocket socket;
    socket.SetLimits({kCap, 10});
    const std::string body = socket.Get(server.BaseUrl() + "/reply", 5);
    FUZZ_CHECK(body.size() <= kCap);
    // A body is given only for a complete reply, and a complete reply has its headers.
    FUZZ_CHECK(socket.ErrorText().empty() || body.empty());
    FUZZ_CHECK(!socket.ErrorText().empty() || socket.PageHeaders().has_value());
    FUZZ_CHECK(socket.PageHeaders().has_value() || socket.HTTPStatusCode() == 0);
    if (const auto& headers = socket.PageHeaders())
        FUZZ_CHECK(headers->Source().size() <= kCap);
    return 0;
}
