#pragma once
// The software-update host kept on the loopback HTTPS test server: the environment's update
// description at its path, installers and redirects beside it.
#include "support/service/HttpsTestServer.h"

#include <string>

namespace testsupport {

// Points the update description's address of the "local" environment at the server.
void UseAsUpdateHost(const HttpsTestServer& server);
// The path of the update description on the server (after UseAsUpdateHost).
std::string UpdateFeedPath();
// A description with one update record; attributes given empty are left out.
std::string UpdateFeedXml(const std::string& version, const std::string& lastSupported,
                          const std::string& url);
// Serves the text as the update description.
void ServeUpdateFeed(HttpsTestServer& server, const std::string& xml);

} // namespace testsupport
