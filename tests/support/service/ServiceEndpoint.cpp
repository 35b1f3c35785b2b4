#include "ServiceEndpoint.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "online/service/RestConnector.h"

namespace testsupport {

void UseAsOnlineService(const HttpsTestServer& server, const std::string& accessToken) {
    InstallationSettings::SetValueForTesting("service.host.local", "127.0.0.1");
    InstallationSettings::SetValueForTesting(RestConnector::kAccessTokenSetting, accessToken);
    AppConfig::SetEnvironment(AppConfig::kLocal);
    RestConnector::SetServicePortForTesting(server.Port());
}

} // namespace testsupport
