#pragma once
// The account signed in to the online service.
#include <functional>
#include <optional>
#include <string>

namespace AccountIdentity {

// The signed-in account's user id: the preference "UserID" as text (empty when none is stored).
std::string UserID();

// Where preferences are read from; the settings manager installs itself here at start-up.
using PreferenceReader = std::function<std::optional<std::string>(const std::string& key)>;
void SetPreferenceReader(PreferenceReader reader);

} // namespace AccountIdentity
