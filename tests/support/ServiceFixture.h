#pragma once
// A test of the online service client against the loopback HTTPS test server: a private home,
// the "local" environment pointing at the server, a known access token and an in-memory store
// for the account's preferences.
#include "support/TempHome.h"
#include "support/service/HttpsTestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace testsupport {

// The user id of the account the service calls are made for.
inline constexpr const char* kUserId = "0f8fad5b-d9cb-469f-a165-70867728950e";

class ServiceFixture : public testing::Test {
protected:
    // 128 lowercase hexadecimal digits, as the service's tokens are.
    static const std::string kToken;

    void SetUp() override;
    void TearDown() override;

    // Runs the main thread's events until `done` answers true, for at most 20 seconds. The
    // server's state changes without posting to the main thread, so it looks again now and then.
    static bool Await(const std::function<bool()>& done);
    // Whether any log line so far contains the text.
    bool LogContains(const std::string& text) const;
    // The log lines that contain the text.
    std::vector<std::string> LogLinesWith(const std::string& text) const;

    TempHome mHome;
    HttpsTestServer mServer;
    std::map<std::string, std::string> mPreferences;
};

} // namespace testsupport
