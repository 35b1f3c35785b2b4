#pragma once
// Points the program's online service client at a loopback HTTPS test server: the "local"
// environment on 127.0.0.1 at the server's port, with the given access token.
#include "support/service/HttpsTestServer.h"

#include <string>

namespace testsupport {

void UseAsOnlineService(const HttpsTestServer& server, const std::string& accessToken);

} // namespace testsupport
