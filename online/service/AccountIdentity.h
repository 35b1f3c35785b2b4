#pragma once
// The account signed in to the online service: its e-mail address and its user id on the
// service, kept as the user preferences "UserEmail" and "UserID" so that they survive restarts.
// Every read and write goes to the preferences; nothing is cached here.
#include <functional>
#include <optional>
#include <string>

namespace AccountIdentity {

inline constexpr const char* kUserEmailKey = "UserEmail";
inline constexpr const char* kUserIDKey = "UserID";

// Empty when nobody is signed in.
std::string UserEmail();
void SetUserEmail(const std::string& email);
std::string UserID();
void SetUserID(const std::string& userId);

// Where preferences are read and written; the settings manager installs itself at start-up.
using PreferenceReader = std::function<std::optional<std::string>(const std::string& key)>;
using PreferenceWriter = std::function<void(const std::string& key, const std::string& value)>;
void SetPreferenceReader(PreferenceReader reader);
void SetPreferenceWriter(PreferenceWriter writer);

} // namespace AccountIdentity
