#pragma once
// The save and open dialogs of the user-data backup. Windows live above this library: the
// interface registers a chooser; without one every request counts as cancelled.
#include "platform/FolderItem.h"

#include <functional>
#include <optional>
#include <string>

namespace BackupFileChooser {

struct Request {
    enum class Kind { Save, Open };
    Kind kind = Kind::Save;
    std::string actionButtonCaption;
    std::string title;
    std::string promptText;
    std::string suggestedFileName;
    std::optional<platform::FolderItem> initialDirectory; // none: the dialog chooses
};

// The chosen file, or nullopt when the user cancels.
using Chooser = std::function<std::optional<platform::FolderItem>(const Request&)>;

std::optional<platform::FolderItem> Choose(const Request& request);
// nullptr: no dialogs.
void Register(Chooser chooser);

} // namespace BackupFileChooser
