#pragma once
// The keys of the application database and of the project databases. Each is a 36-character
// GUID text, an installation setting with a shipped default so that files move between
// installations. A key is never logged, shown, or put into SQL text or an error message.
#include <string>
#include <string_view>

namespace DatabaseKeys {

inline constexpr const char* kApplicationKeySetting = "database.application.key";
inline constexpr const char* kProjectKeySetting = "database.project.key";

// The application key every installation has unless its settings name another. The shipped seed
// is encrypted under the derived form of this value.
std::string ShippedApplicationKey();

std::string ApplicationKey();
std::string ProjectKey();

// The derived key: the MD5 digest of the key as 32 lower-case hexadecimal digits. Computed
// wherever it is needed and never stored.
std::string Derived(std::string_view key);

} // namespace DatabaseKeys
