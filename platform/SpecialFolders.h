#pragma once
// The user's folders, found through the XDG base-directory variables so that a run (or a
// test) can be given a home of its own.
#include "platform/FolderItem.h"

#include <optional>

namespace platform::SpecialFolders {

// $XDG_DATA_HOME, else ~/.local/share. None when neither can be found.
std::optional<FolderItem> ApplicationData();
// $XDG_DOCUMENTS_DIR, else ~/Documents. None when neither can be found.
std::optional<FolderItem> Documents();
// $XDG_PICTURES_DIR, else ~/Pictures. None when neither can be found.
std::optional<FolderItem> Pictures();
// $XDG_MUSIC_DIR, else ~/Music. None when neither can be found.
std::optional<FolderItem> Music();
// $XDG_DESKTOP_DIR, else ~/Desktop. None when neither can be found.
std::optional<FolderItem> Desktop();
// $XDG_CONFIG_HOME, else ~/.config. None when neither can be found.
std::optional<FolderItem> Configuration();

} // namespace platform::SpecialFolders
