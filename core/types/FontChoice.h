#pragma once
// Which fonts text may be drawn in. Asking the platform means a scan of every installed font, and
// text-drawing widgets ask on every paint, so answers are cached for the whole run: a font
// installed while the program runs is seen at the next start.
#include <functional>
#include <string>
#include <vector>

namespace GlobalDefs {

// The name the platform's system font goes by.
inline constexpr const char* kSystemFont = "System";

// Whether the font is installed; False for an empty name, which is not cached.
bool FontExists(const std::string& name);
// The preferred font when it is installed, else the fallback when it is, else the system font.
std::string PickFont(const std::string& preferred, const std::string& fallback);
// The names of the installed fonts, in the order the source gives them.
std::vector<std::string> InstalledFontNames();
// An uncached scan of the installed fonts, names compared without regard to letter case.
bool FontInstalled(const std::string& name);

// Where installed font names come from (the platform's list unless replaced); replacing the
// source also empties the cache. nullptr restores the platform's list.
void SetFontListSource(std::function<std::vector<std::string>()> source);

} // namespace GlobalDefs
