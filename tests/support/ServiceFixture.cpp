#include "ServiceFixture.h"

#include "core/log/AppLog.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "online/service/SystemConfig.h"
#include "platform/MainThread.h"
#include "support/service/ServiceEndpoint.h"

#include <chrono>

namespace testsupport {

const std::string ServiceFixture::kToken = [] {
    std::string token;
    for (int i = 0; i < 128; ++i)
        token += "0123456789abcdef"[(i * 7 + 3) % 16];
    return token;
}();

void ServiceFixture::SetUp() {
    UseAsOnlineService(mServer, kToken);
    RestConnector::SetDefaultTimeout(30);
    RestConnector::SetUploadTimeout(300);
    SystemConfig::ResetForTesting();
    AccountIdentity::SetPreferenceReader([this](const std::string& key) -> std::optional<std::string> {
        const auto found = mPreferences.find(key);
        if (found == mPreferences.end())
            return std::nullopt;
        return found->second;
    });
    AccountIdentity::SetPreferenceWriter(
        [this](const std::string& key, const std::string& value) { mPreferences[key] = value; });
}

void ServiceFixture::TearDown() {
    // Before the application of the test, which its fixture destroys after this.
    mServer.Stop();
    RestConnector::SetServicePortForTesting(0);
    RestConnector::SetDefaultTimeout(30);
    SystemConfig::ResetForTesting();
    AccountIdentity::SetPreferenceReader(nullptr);
    AccountIdentity::SetPreferenceWriter(nullptr);
}

bool ServiceFixture::Await(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        platform::RunEventsFor(std::chrono::milliseconds(10));
    }
    return true;
}

bool ServiceFixture::LogContains(const std::string& text) const {
    return !LogLinesWith(text).empty();
}

std::vector<std::string> ServiceFixture::LogLinesWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const auto& line : AppLog::Lines())
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    return found;
}

} // namespace testsupport
