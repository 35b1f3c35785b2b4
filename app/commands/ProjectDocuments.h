#pragma once
// The open dialog of the File menu's Open command.
#include "platform/FolderItem.h"

#include <optional>
#include <string>

inline constexpr const char* kProjectDocumentExtension = ".osd";
inline constexpr const char* kNotAProjectDocument =
    "Only Orvix Software Database files (.osd) can be opened.";

// Asks for a project document, starting in `start`; only a file whose name ends in ".osd"
// (letter case ignored) is answered, anything else is refused with a message and logged, and
// counts as cancelled.
std::optional<platform::FolderItem> ChooseProjectDocument(const std::string& title,
                                                          const std::optional<platform::FolderItem>& start);
