#pragma once
// Settings of the installation, not of the user: the hosts of the online service and web sites
// for each environment, the database keys and the service access token. They are read from
// "installation.conf" (lines "key = value"; "#" starts a comment) in the system folder
// /etc/orvix-vuzedido, then in "OrvixSoftware/OrvixZudodadu" under the user's configuration
// folder, the later file overriding the earlier.
#include <filesystem>
#include <string>
#include <vector>

namespace InstallationSettings {

inline constexpr const char* kFileName = "installation.conf";

// The value of a setting, or `fallback` when no file sets it.
std::string Value(const std::string& key, const std::string& fallback = {});
// The same for secrets: the value is also registered with the log so that it is never written.
std::string Secret(const std::string& key, const std::string& fallback);

// The files read, in order (the last one wins).
std::vector<std::filesystem::path> Files();
// Reads the files again on the next Value.
void Reload();
// Sets a value for this run only (tests).
void SetValueForTesting(const std::string& key, const std::string& value);

} // namespace InstallationSettings
