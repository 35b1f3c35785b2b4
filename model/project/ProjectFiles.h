#pragma once
// Project files: how a project's file is named, where a typed name places it, and the import of a
// file written by the earlier version, which is copied under a new name so that the copy is
// opened (and so migrated) while the earlier version can go on editing its own file.
#include "platform/FolderItem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SettingsManager;

namespace platform {
class SqlConnectionPool;
}

namespace ProjectFiles {

inline constexpr const char* kProjectFileExtension = ".osd";
// The preference holding the folder new projects go to.
inline constexpr const char* kNewProjectLocationKey = "NEWPROJECTLOCATIONKEY";

inline constexpr const char* kCouldNotCreateNewProject = "Could not create the specified project.";
inline constexpr const char* kCouldNotFindFile = "Could not find {0}";
inline constexpr const char* kImportProject = "IMPORT V6 PROJECT";
inline constexpr const char* kInvalidImportFormat =
    "Invalid project file format.  Please check the file you are trying to import into Orvix Vuzedido. "
    "\n\nOrvix Vuzedido project files usually end in \u2018.osd\u2019";
inline constexpr const char* kImportNameSuffix = " v7 Upgrade";
inline constexpr const char* kImportOverSource =
    "The copy cannot replace the project file it is made from.  Please choose another name or location.";
inline constexpr const char* kImportOverOpenProject =
    "The copy cannot replace the open project.  Please choose another name or location.";
inline constexpr const char* kInvalidProjectName = "\"{0}\" cannot be used as a project file name.";

// The project file name of a project name: every ".osd", in any letter case, removed and ".osd"
// appended.
std::string NormalizeProjectName(const std::string& name);
// The file of that project name inside the folder; raises FException when the name would leave
// the folder or name something else than one file in it.
platform::FolderItem ProjectFileIn(const platform::FolderItem& folder, const std::string& name);
// Whether a project file of that name is in the folder new projects go to.
bool ProjectNameExists(SettingsManager& settings, const std::string& name);
// Makes the folder the project file goes in when it is not there yet (a folder typed in the
// new-project window, a first start whose home has no Documents folder); FException naming the
// folder and why when it cannot be made.
void MakeFolderOf(const platform::FolderItem& file);

// Where a project file goes: a folder and the project's name (its file is ProjectFileIn of them).
struct ImportDestination {
    platform::FolderItem Folder;
    std::string Name;
};
// What the new-project dialog proposes for a copy of a project (an import, a project saved
// elsewhere): the first of `folders` that is a folder now, else the folder new projects go to, the
// Documents folder or the home folder, whichever is first there; and `name` (without its
// extension), or, when a file of that name is in that folder already, the first of "name 2",
// "name 3" ... that is free. Nothing when none of those folders is there.
std::optional<ImportDestination> FreeDestination(SettingsManager& settings,
                                                 const std::vector<platform::FolderItem>& folders,
                                                 const std::string& name);
// Shows the new-project dialog with the proposed folder and name and the header; nullopt when the
// user closes it without confirming.
using ImportDialog = std::function<std::optional<ImportDestination>(const ImportDestination& proposed,
                                                                    const std::string& header)>;

// Copies the earlier version's project file to the place `dialog` asks for (proposed beside the
// folder new projects go to, FreeDestination) and opens the copy with `open`; the picked file is
// never written, nor the file of the open project replaced. False (after a message, if any) in
// every other case. Raises FException when `dialog` or `open` is empty. Connections of
// `connections` to a file the copy replaces are closed first.
bool ImportEarlierVersion(SettingsManager& settings, platform::SqlConnectionPool& connections,
                          const std::optional<platform::FolderItem>& file,
                          const std::optional<platform::FolderItem>& openProjectFile,
                          const ImportDialog& dialog,
                          const std::function<bool(const platform::FolderItem& file)>& open);

} // namespace ProjectFiles
