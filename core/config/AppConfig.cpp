#include "core/config/AppConfig.h"

#include "core/config/InstallationSettings.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"

#include <atomic>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

namespace AppConfig {
namespace {

std::atomic<std::int32_t> gEnvironment{kDevelopment};
std::atomic<bool> gInternalBuild{false};

std::mutex gMutex;
std::optional<platform::FolderItem> gAppDataFolder;
std::function<std::string()> gUserIdSource;
std::mutex gLoggedPortMutex;
std::set<std::string> gLoggedPortSettings; // port settings found faulty, each logged once

constexpr const char* kDataPath = "OrvixSoftware/OrvixZudodadu/Data";
constexpr const char* kLoopback = "127.0.0.1";

// The settings key suffix of an environment.
std::string Key(std::int32_t environment) {
    switch (environment) {
    case kTest:
        return "test";
    case kProduction:
        return "production";
    case kLocal:
        return "local";
    default:
        return "development";
    }
}

std::string Setting(const std::string& kind, std::int32_t environment) {
    return InstallationSettings::Value(kind + "." + Key(environment),
                                       environment == kLocal && kind == "service.host" ? kLoopback : "");
}

// The user's base folders (XDG) may not exist yet on a new account.
void EnsureFolders(const platform::FolderItem& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder.NativePath(), ignored);
}

platform::FolderItem FolderInData(const char* name) {
    platform::FolderItem folder = *AppDataFolder().Child(name);
    if (!folder.Exists())
        folder.CreateAsFolder(platform::FileAccess::OwnerOnly);
    return folder;
}

} // namespace

std::int32_t Environment() {
    return gEnvironment.load();
}

void SetEnvironment(std::int32_t environment) {
    gEnvironment = environment;
    AppLog::Debug("Application Configuration: " + EnvironmentName(environment));
}

std::string EnvironmentName(std::int32_t environment) {
    switch (environment) {
    case kDevelopment:
        return "Development";
    case kTest:
        return "Test";
    case kProduction:
        return "Production";
    case kLocal:
        return "Local";
    default:
        return "Unknown";
    }
}

bool InternalBuild() {
    return gInternalBuild.load();
}
void SetInternalBuild(bool internal) {
    gInternalBuild = internal;
}

platform::FolderItem AppDataFolder() {
    {
        std::lock_guard lock(gMutex);
        if (gAppDataFolder)
            return *gAppDataFolder;
    }
    auto base = platform::SpecialFolders::ApplicationData();
    if (!base)
        throw FException("The application data folder could not be found.");
    if (!base->Exists())
        EnsureFolders(*base);
    std::optional<platform::FolderItem> folder;
    if (Extensions::ChildPathExists(*base, kDataPath)) {
        folder = *base->Child("OrvixSoftware")->Child("OrvixZudodadu")->Child("Data");
        AppLog::Debug("Application data folder located: " + folder->NativePathText());
    } else {
        folder = Extensions::CreateChildPath(*base, kDataPath, platform::FileAccess::OwnerOnly);
        if (!folder->IsFolder())
            throw FException("The application data folder could not be created: " + folder->NativePathText());
        AppLog::Debug("Created new application data folder: " + folder->NativePathText());
    }
    std::lock_guard lock(gMutex);
    gAppDataFolder = folder;
    return *folder;
}

platform::FolderItem OrdersFolder() {
    return FolderInData("Orders");
}
platform::FolderItem ScriptsFolder() {
    return FolderInData("Scripts");
}

namespace {
const char* ProjectsPath() {
    if (Environment() == kTest)
        return "OrvixSoftware/OrvixZudodadu/Test";
    if (Environment() == kProduction)
        return "OrvixSoftware/OrvixZudodadu/Projects";
    return "OrvixSoftware/OrvixZudodadu/Develop";
}
} // namespace

platform::FolderItem ProjectsFolder() {
    auto documents = platform::SpecialFolders::Documents();
    // A desktop without a Documents folder yet gets one, as the desktop's own tools would make it.
    if (documents && !documents->Exists())
        EnsureFolders(*documents);
    if (!documents || !documents->IsFolder()) {
        platform::Dialogs().ShowMessage(kNoDocumentsFolderMessage);
        throw FException(kNoDocumentsFolderMessage);
    }
    return Extensions::CreateChildPath(*documents, ProjectsPath(), platform::FileAccess::OwnerOnly);
}

std::optional<platform::FolderItem> ProjectsFolderPath() {
    const auto documents = platform::SpecialFolders::Documents();
    if (!documents)
        return std::nullopt;
    return platform::FolderItem(documents->NativePath() / ProjectsPath());
}

std::string AppDatabaseName() {
    switch (Environment()) {
    case kTest:
        return "OSAppDataV7-Test.osa";
    case kProduction:
        return "OSAppDataV7.osa";
    default:
        return "OSAppDataV7-Dev.osa";
    }
}

// The environment's service port: 8443 unless the installation names another (a staging
// server). A value that is not a port is logged and the usual one kept.
std::string ServicePort() {
    const std::string key = std::string(kServicePortSetting) + "." + Key(Environment());
    const std::string text = InstallationSettings::Value(key, kDefaultServicePort);
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) {
        // Said once for each value, not at every request.
        bool first = false;
        {
            std::lock_guard lock(gLoggedPortMutex);
            first = gLoggedPortSettings.insert(key + "=" + text).second;
        }
        if (first)
            AppLog::Error("AppConfig", "The installation setting " + key + " is not a port (\"" + text +
                                           "\"); the service is reached on port " + kDefaultServicePort);
        return kDefaultServicePort;
    }
    return std::to_string(port);
}

std::string ServiceUrl() {
    return "https://" + Setting("service.host", Environment()) + ":" + ServicePort();
}

std::string ServiceHost() {
    const std::string url = ServiceUrl();
    const auto scheme = url.find("://");
    return scheme == std::string::npos ? url : url.substr(scheme + 3);
}

std::string CartUrl() {
    if (Environment() == kLocal)
        return std::string("http://") + kLoopback + ":4400/";
    return Setting("cart.site", Environment()) + "/";
}

std::string CustomerCentreUrl() {
    if (Environment() == kLocal)
        return std::string("http://") + kLoopback + ":4200/";
    return Setting("customercentre.site", Environment()) + "/";
}

std::string AccountSiteUrl() {
    const std::int32_t environment = Environment() == kLocal ? kDevelopment : Environment();
    return Setting("cart.site", environment) + "/";
}

std::string ProofingUrl() {
    const bool production = Environment() == kProduction || Environment() == kLocal;
    return InstallationSettings::Value(production ? "proofing.site.production" : "proofing.site.development");
}

std::string RegisterUrl() {
    return AccountSiteUrl() + "register?src=desktop";
}
std::string ResetPasswordUrl() {
    return AccountSiteUrl() + "reset-password";
}

std::string CustomerOrdersUrl() {
    std::function<std::string()> source;
    {
        std::lock_guard lock(gMutex);
        source = gUserIdSource;
    }
    // The id comes from the service's reply: encoded, it stays one path segment whatever it holds.
    return CustomerCentreUrl() + "customer/" +
           Extensions::EncodeURLComponent(source ? source() : std::string()) + "/orders/";
}

std::string UpdaterFeedUrl() {
    const char* folder = "orvix-zudodadu/v7/develop/updater/";
    if (Environment() == kTest)
        folder = "orvix-zudodadu/v7/test/updater/";
    else if (Environment() == kProduction)
        folder = "orvix-zudodadu/v7/productio/updater/";
    return InstallationSettings::Value("updater.feed.base") + folder + "orvixdesigner7_mac_direct" +
           (InternalBuild() ? "_int" : "") + ".xml";
}

void SetUserIdSource(std::function<std::string()> source) {
    std::lock_guard lock(gMutex);
    gUserIdSource = std::move(source);
}

void ResetForTesting() {
    gEnvironment = kDevelopment;
    gInternalBuild = false;
    std::lock_guard lock(gMutex);
    gAppDataFolder.reset();
    gUserIdSource = nullptr;
    std::lock_guard logged(gLoggedPortMutex);
    gLoggedPortSettings.clear();
}

} // namespace AppConfig
