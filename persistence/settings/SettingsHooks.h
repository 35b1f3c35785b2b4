#pragma once
// What the database side needs of the settings manager: reading and writing a preference as
// text, and forgetting the preference values it keeps in memory once the application database was
// changed under it. These go to the settings manager unless a test registers its own functions.
#include <functional>
#include <string>

namespace SettingsHooks {

using Reader = std::function<std::string(const std::string& key)>;
using Writer = std::function<void(const std::string& key, const std::string& value)>;
using CacheClearer = std::function<void()>;

// Empty text when the preference is missing.
std::string GetPreference(const std::string& key);
void SetPreference(const std::string& key, const std::string& value);
// Drops cached preference values; nothing when no cache is registered.
void ClearPreferenceCache();

// nullptr restores the settings manager's own function.
void Register(Reader reader, Writer writer, CacheClearer clearer);

} // namespace SettingsHooks
