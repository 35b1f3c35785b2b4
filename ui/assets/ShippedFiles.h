#pragma once
// The text files shipped in the program's resources: the end-user agreement page and the
// Photoshop script that a PSD export places beside its pages. Each accessor reads its file whole
// on its first call and gives that content, unchanged, on every call for the rest of the run. A
// file that is missing or unreadable at the first call gives the empty text for the whole run
// (it is not tried again). Any thread: the first call reads once, the others wait for it.
#include <filesystem>
#include <optional>
#include <string>

namespace AssetLibrary {

inline constexpr const char* kEulaHtmlFile = "eula.html";
inline constexpr const char* kAlbumImportBinScriptFile = "AlbumImportBin.jsx";

const std::string& EulaHtml();
const std::string& AlbumImportBinScript();

// The whole content of that file of the resources folder; empty when missing or unreadable.
std::string ReadShippedFile(const char* name);
// The path of that file of the resources folder when it is there but this user may not read it
// (an installation built or copied under a narrow umask): told apart from a missing file, which
// gives nothing.
std::optional<std::filesystem::path> UnreadableShippedFile(const char* name);

} // namespace AssetLibrary
