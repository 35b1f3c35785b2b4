#pragma once
// Fonts of the desktop. They need the process's GUI application object (platform::Application
// in the program, platform::EnsureGuiApplication in tools and tests).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The name that means the interface font, wherever a font name is given.
inline constexpr const char* kSystemFontName = "System";
inline constexpr double kDefaultTextSize = 12;

// Family names of the installed fonts (with fonts added by AddFontFile).
std::vector<std::string> InstalledFonts();
// Whether a family of that name is installed, ignoring letter case. "System" always is. Answers
// are kept for the run, until AddFontFile adds fonts.
bool FontInstalled(const std::string& name);
// The family of the interface font.
std::string InterfaceFontFamily();
// Makes a font file's families usable for this run; returns the first family, or nothing when
// the file is not a font.
std::optional<std::string> AddFontFile(const std::filesystem::path& file);

} // namespace platform
