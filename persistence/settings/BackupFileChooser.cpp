#include "persistence/settings/BackupFileChooser.h"

#include <mutex>

namespace BackupFileChooser {

namespace {
std::mutex gMutex;
Chooser gChooser;
} // namespace

std::optional<platform::FolderItem> Choose(const Request& request) {
    Chooser chooser;
    {
        std::lock_guard guard(gMutex);
        chooser = gChooser;
    }
    return chooser ? chooser(request) : std::nullopt;
}

void Register(Chooser chooser) {
    std::lock_guard guard(gMutex);
    gChooser = std::move(chooser);
}

} // namespace BackupFileChooser
