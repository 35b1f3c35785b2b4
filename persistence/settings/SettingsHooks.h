#pragma once
// What the database side needs of the settings manager: reading and writing a preference as
// text, and forgetting the preference values it keeps in memory once the application database was
// changed under it. The program registers its settings manager at start-up; a test registers the
// settings it made or functions of its own.
//
// Without a registered function the preferences are out of reach: a read gives empty text (as for
// a missing preference), a write and a cache clear do nothing. Any thread; a function registered
// must allow the threads that call it.
#include <functional>
#include <string>

class SettingsManager;

namespace SettingsHooks {

using Reader = std::function<std::string(const std::string& key)>;
using Writer = std::function<void(const std::string& key, const std::string& value)>;
using CacheClearer = std::function<void()>;

// Empty text when the preference is missing.
std::string GetPreference(const std::string& key);
void SetPreference(const std::string& key, const std::string& value);
// Drops cached preference values.
void ClearPreferenceCache();

// The three functions (nullptr for none).
void Register(Reader reader, Writer writer, CacheClearer clearer);
// The preferences of `settings`, which must outlive the registration (register nothing before it
// goes).
void Register(SettingsManager& settings);

} // namespace SettingsHooks
