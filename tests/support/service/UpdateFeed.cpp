#include "UpdateFeed.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"

namespace testsupport {

void UseAsUpdateHost(const HttpsTestServer& server) {
    InstallationSettings::SetValueForTesting("updater.feed.base", server.BaseUrl() + "/");
    AppConfig::SetEnvironment(AppConfig::kLocal);
}

std::string UpdateFeedPath() {
    const std::string feed = AppConfig::UpdaterFeedUrl();
    const std::string base = InstallationSettings::Value("updater.feed.base");
    return "/" + feed.substr(base.size());
}

std::string UpdateFeedXml(const std::string& version, const std::string& lastSupported,
                          const std::string& url) {
    std::string record = "<direct-update";
    if (!version.empty())
        record += " version=\"" + version + "\"";
    if (!lastSupported.empty())
        record += " last-supported=\"" + lastSupported + "\"";
    if (!url.empty())
        record += " url=\"" + url + "\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<updates>\n  <product name=\"Orvix Vuzedido\">\n   "
           " " +
           record + "/>\n  </product>\n</updates>\n";
}

void ServeUpdateFeed(HttpsTestServer& server, const std::string& xml) {
    server.SetReply(UpdateFeedPath(), TypedReply(200, xml, "application/xml"));
}

} // namespace testsupport
