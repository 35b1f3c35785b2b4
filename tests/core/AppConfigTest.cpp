#include "core/config/AppConfig.h"
#include "core/log/AppLog.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AppConfigTest : public testing::Test {
protected:
    void SetUp() override {
        home.WriteInstallationSettings(R"(# hosts of this installation
service.host.development = dev.service.test
service.host.test = test.service.test
service.host.production = service.test
cart.site.development = https://dev.cart.test
cart.site.test = https://test.cart.test
cart.site.production = https://cart.test
customercentre.site.development = https://dev.centre.test
customercentre.site.test = https://test.centre.test
customercentre.site.production = https://centre.test
proofing.site.development = https://dev.proof.test
proofing.site.production = https://proof.test
updater.feed.base = https://feed.test/
)");
    }
    testsupport::TempHome home;
};

struct EnvironmentRow {
    std::int32_t environment;
    const char* database;
    const char* projects;
    const char* service;
    const char* cart;
    const char* centre;
    const char* account;
    const char* proofing;
    const char* feed;
};

} // namespace

TEST_F(AppConfigTest, EachEnvironmentsNamesAndAddresses) {
    const EnvironmentRow rows[] = {
        {AppConfig::kDevelopment, "OSAppDataV7-Dev.osa", "OrvixSoftware/OrvixZudodadu/Develop",
         "https://dev.service.test:8443", "https://dev.cart.test/", "https://dev.centre.test/",
         "https://dev.cart.test/", "https://dev.proof.test", "orvix-zudodadu/v7/develop/updater/"},
        {AppConfig::kTest, "OSAppDataV7-Test.osa", "OrvixSoftware/OrvixZudodadu/Test",
         "https://test.service.test:8443", "https://test.cart.test/", "https://test.centre.test/",
         "https://test.cart.test/", "https://dev.proof.test", "orvix-zudodadu/v7/test/updater/"},
        {AppConfig::kProduction, "OSAppDataV7.osa", "OrvixSoftware/OrvixZudodadu/Projects",
         "https://service.test:8443", "https://cart.test/", "https://centre.test/", "https://cart.test/",
         "https://proof.test", "orvix-zudodadu/v7/productio/updater/"},
        {AppConfig::kLocal, "OSAppDataV7-Dev.osa", "OrvixSoftware/OrvixZudodadu/Develop",
         "https://127.0.0.1:8443", "http://127.0.0.1:4400/", "http://127.0.0.1:4200/",
         "https://dev.cart.test/", "https://proof.test", "orvix-zudodadu/v7/develop/updater/"},
    };
    for (const auto& row : rows) {
        AppConfig::SetEnvironment(row.environment);
        SCOPED_TRACE(AppConfig::EnvironmentName(row.environment));
        EXPECT_EQ(AppConfig::AppDatabaseName(), row.database);
        EXPECT_EQ(AppConfig::ProjectsFolder().NativePath(), home.Documents() / row.projects);
        EXPECT_TRUE(std::filesystem::is_directory(home.Documents() / row.projects));
        EXPECT_EQ(AppConfig::ServiceUrl(), row.service);
        EXPECT_EQ(AppConfig::ServiceHost(), std::string(row.service).substr(8));
        EXPECT_EQ(AppConfig::CartUrl(), row.cart);
        EXPECT_EQ(AppConfig::CustomerCentreUrl(), row.centre);
        EXPECT_EQ(AppConfig::AccountSiteUrl(), row.account);
        EXPECT_EQ(AppConfig::RegisterUrl(), std::string(row.account) + "register?src=desktop");
        EXPECT_EQ(AppConfig::ResetPasswordUrl(), std::string(row.account) + "reset-password");
        EXPECT_EQ(AppConfig::ProofingUrl(), row.proofing);
        EXPECT_EQ(AppConfig::UpdaterFeedUrl(),
                  std::string("https://feed.test/") + row.feed + "orvixdesigner7_mac_direct.xml");
    }
}

TEST_F(AppConfigTest, InternalFeedAndCustomerOrders) {
    AppConfig::SetEnvironment(AppConfig::kProduction);
    AppConfig::SetInternalBuild(true);
    EXPECT_EQ(AppConfig::UpdaterFeedUrl(),
              "https://feed.test/orvix-zudodadu/v7/productio/updater/orvixdesigner7_mac_direct_int.xml");
    EXPECT_EQ(AppConfig::CustomerOrdersUrl(), "https://centre.test/customer//orders/");
    AppConfig::SetUserIdSource([] { return "4711"; });
    EXPECT_EQ(AppConfig::CustomerOrdersUrl(), "https://centre.test/customer/4711/orders/");
    AppConfig::SetUserIdSource([] { return "../admin?x=1#"; });
    EXPECT_EQ(AppConfig::CustomerOrdersUrl(), "https://centre.test/customer/..%2Fadmin%3Fx%3D1%23/orders/");
}

// An installation pointed at a staging server names its port; one that is not a port keeps 8443
// and says so in the log.
TEST_F(AppConfigTest, TheServicePortComesFromTheInstallation) {
    struct PortRow {
        const char* setting;
        const char* url;
        bool logged;
    };
    const PortRow rows[] = {
        {nullptr, "https://service.test:8443", false}, {"9443", "https://service.test:9443", false},
        {"0", "https://service.test:8443", true},      {"70000", "https://service.test:8443", true},
        {"94x3", "https://service.test:8443", true},   {"", "https://service.test:8443", true},
    };
    AppConfig::SetEnvironment(AppConfig::kProduction);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setting ? row.setting : "(not set)");
        std::string settings = "service.host.production = service.test\nservice.port.development = 7000\n";
        if (row.setting)
            settings += std::string("service.port.production = ") + row.setting + "\n";
        home.WriteInstallationSettings(settings);
        const std::size_t before = AppLog::Lines().size();
        EXPECT_EQ(AppConfig::ServiceUrl(), row.url);
        EXPECT_EQ(AppConfig::ServiceHost(), std::string(row.url).substr(8));
        EXPECT_EQ(AppConfig::ServiceUrl(), row.url);
        const auto lines = AppLog::Lines();
        const auto logged =
            std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())),
                          lines.end(), [](const std::string& line) {
                              return line.find("service.port.production is not a port") != std::string::npos;
                          });
        EXPECT_EQ(logged, row.logged ? 1 : 0) << "the fault is said once, not at every request";
    }
}

TEST_F(AppConfigTest, DataFoldersAreCreatedOnceAndCached) {
    AppLog::SetDebugSwitch(true);
    const auto data = AppConfig::AppDataFolder();
    EXPECT_EQ(data.NativePath(), home.AppData());
    EXPECT_TRUE(data.IsFolder());
    EXPECT_EQ(AppConfig::AppDataFolder().NativePath(), home.AppData());
    const auto debug = AppLog::PendingDebugLines();
    AppLog::SetDebugSwitch(ORVIX_DEBUG_OUTPUT != 0);
    ASSERT_EQ(debug.size(), 1u) << "a second call makes no second debug line";
    EXPECT_TRUE(debug[0].starts_with("Created new application data folder: "));

    EXPECT_EQ(AppConfig::OrdersFolder().NativePath(), home.AppData() / "Orders");
    EXPECT_EQ(AppConfig::ScriptsFolder().NativePath(), home.AppData() / "Scripts");
    EXPECT_TRUE(std::filesystem::is_directory(home.AppData() / "Orders"));
    EXPECT_TRUE(std::filesystem::is_directory(home.AppData() / "Scripts"));
}

TEST_F(AppConfigTest, MissingDocumentsFolderIsCreatedLikeTheDesktopWould) {
    std::filesystem::remove_all(home.Documents());
    testsupport::ScopedDialogs dialogs;
    AppConfig::SetEnvironment(AppConfig::kProduction);
    EXPECT_TRUE(AppConfig::ProjectsFolder().IsFolder());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(AppConfigTest, UnusableDocumentsFolderIsReported) {
    std::filesystem::remove_all(home.Documents());
    testsupport::WriteFile(home.Documents(), "a file where the folder should be");
    testsupport::ScopedDialogs dialogs;
    EXPECT_ANY_THROW(AppConfig::ProjectsFolder());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, AppConfig::kNoDocumentsFolderMessage);
}
