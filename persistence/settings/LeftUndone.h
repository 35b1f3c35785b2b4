#pragma once
// What was left undone when the program last ended (an import stopped because the program was
// asked to end, ratings and keywords not yet written into their photographs' files): noted with
// the preferences as it happens, told once at the next start, then forgotten.
#include <string>
#include <vector>

class SettingsManager;

namespace LeftUndone {

inline constexpr const char* kPreference = "LeftUndoneAtLastEnd";
inline constexpr const char* kHeadline = "Some work was left undone when the program last ended:";

// Adds a line to what the next start tells, kept in `settings`; never raises (it runs while the
// program ends): a line that cannot be kept is logged.
void Note(SettingsManager& settings, const std::string& line);
// The lines noted in `settings` since they were last taken, oldest first; they are forgotten.
std::vector<std::string> Take(SettingsManager& settings);

} // namespace LeftUndone
