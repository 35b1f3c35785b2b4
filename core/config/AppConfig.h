#pragma once
// The environment the program runs against, and the folders, file names and web addresses that
// follow from it. The hosts of the web addresses are installation settings (InstallationSettings):
//   service.host.<environment>         host of the online service ("api.example.com")
//   service.port.<environment>         its port, 8443 unless set (a staging server's own)
//   cart.site.<environment>            scheme and host of the shopping-cart site
//   customercentre.site.<environment>  scheme and host of the customer centre
//   proofing.site.development, proofing.site.production   scheme and host of the proofing site
//   updater.feed.base                  scheme, host and "/" of the software-update feed
// with <environment> one of development, test, production, local.
#include "platform/FolderItem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace AppConfig {

inline constexpr std::int32_t kDevelopment = 0;
inline constexpr std::int32_t kTest = 1;
inline constexpr std::int32_t kProduction = 2;
inline constexpr std::int32_t kLocal = 3;

inline constexpr const char* kNoDocumentsFolderMessage =
    "Orvix Vuzedido is unable to find your Documents folder and is unable to create, save, or load projects.";

std::int32_t Environment();
void SetEnvironment(std::int32_t environment);
// "Development", "Test", "Production" or "Local".
std::string EnvironmentName(std::int32_t environment);

bool InternalBuild();
void SetInternalBuild(bool internal);

// "OrvixSoftware/OrvixZudodadu/Data" under the user's application data folder, created when
// missing, resolved once per run. Raises FException when there is no application data folder.
platform::FolderItem AppDataFolder();
platform::FolderItem OrdersFolder();
platform::FolderItem ScriptsFolder();
// The environment's projects folder under the user's Documents folder, created when missing.
platform::FolderItem ProjectsFolder();
// Where that folder lies, without creating it or the Documents folder; none without a Documents
// folder.
std::optional<platform::FolderItem> ProjectsFolderPath();
std::string AppDatabaseName();

inline constexpr const char* kServicePortSetting = "service.port";
inline constexpr const char* kDefaultServicePort = "8443";

// "https://" + the environment's service host + ":" + its port, no "/" at the end.
std::string ServiceUrl();
// Host and port of ServiceUrl.
std::string ServiceHost();
std::string CartUrl();
std::string CustomerCentreUrl();
std::string AccountSiteUrl();
std::string ProofingUrl();
std::string RegisterUrl();
std::string ResetPasswordUrl();
std::string CustomerOrdersUrl();
std::string UpdaterFeedUrl();

// The signed-in account's user id, supplied by the online account (empty until one is set).
void SetUserIdSource(std::function<std::string()> source);

// Environment back to 0, internal switch off, cached folder forgotten.
void ResetForTesting();

} // namespace AppConfig
