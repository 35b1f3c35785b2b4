#pragma once
// Which files the program opens as projects: the File menu's Open command and the documents the
// desktop hands to the application.
#include "model/project/ProjectFiles.h"
#include "platform/FolderItem.h"

#include <optional>
#include <string>

inline constexpr const char* kProjectDocumentType = "Orvix Software Database";
inline constexpr const char* kNotAProjectDocument =
    "Only Orvix Software Database files (.osd) can be opened.";

// An existing file, not a folder, whose name ends in ".osd" (letter case ignored) after a name of
// its own. Anything else handed to the project loader would be opened as a database.
bool IsProjectDocument(const platform::FolderItem& file);

// Asks for a project document in the project open dialog, starting in `start`; only a file whose name ends in
// ".osd" (letter case ignored) is answered, anything else is refused with a message and logged, and counts as
// cancelled.
std::optional<platform::FolderItem> ChooseProjectDocument(const std::string& title,
                                                          const std::optional<platform::FolderItem>& start);
