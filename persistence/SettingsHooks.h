#pragma once
// What the database side needs of the settings manager, which lives above it: reading and
// writing a preference as text, and forgetting the preference values it keeps in memory once the
// application database was changed under it. The settings manager registers its own functions;
// until then preferences are read and written straight in the application database.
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

// nullptr restores the direct database access (reader, writer) or no cache (clearer).
void Register(Reader reader, Writer writer, CacheClearer clearer);

} // namespace SettingsHooks
