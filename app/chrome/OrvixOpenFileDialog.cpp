#include "app/chrome/OrvixOpenFileDialog.h"

#include "core/types/TextCompare.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <string_view>

namespace {

// The entries of a filter text, each without its leading ".", empty entries left out.
std::vector<std::string> FilterEntries(std::string_view filter) {
    std::vector<std::string> entries;
    while (true) {
        const auto semicolon = filter.find(';');
        std::string_view entry = filter.substr(0, semicolon);
        while (!entry.empty() && entry.front() == ' ')
            entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ')
            entry.remove_suffix(1);
        if (!entry.empty() && entry.front() == '.')
            entry.remove_prefix(1);
        if (!entry.empty())
            entries.emplace_back(entry);
        if (semicolon == std::string_view::npos)
            return entries;
        filter.remove_prefix(semicolon + 1);
    }
}

} // namespace

bool OrvixOpenFileDialog::FilterItem(const platform::FolderItem& item) const {
    if (item.IsFolder())
        return false;
    const auto entries = FilterEntries(mCustomFilter);
    if (entries.empty())
        return false;
    // A name that is only a dot and letters (".osd") has no extension.
    std::string extension = item.NativePath().filename().extension().string();
    if (extension.empty())
        return true;
    extension.erase(0, 1);
    return std::none_of(entries.begin(), entries.end(), [&extension](const std::string& entry) {
        return EqualsIgnoringCase(entry, extension);
    });
}

void OrvixOpenFileDialog::ShowDialog() {
    mFiles.clear();
    mRefusedItem.reset();
    std::vector<std::string> extensions;
    for (const auto& type : mTypes) {
        // "*.OSD" lists files ending in ".OSD"; the platform matches without regard to case.
        std::string_view pattern = type.Extension;
        if (!pattern.empty() && pattern.front() == '*')
            pattern.remove_prefix(1);
        if (!pattern.empty())
            extensions.emplace_back(pattern);
    }
    const auto chosen = platform::Dialogs().ChooseFile(
        mWindowTitle, mInitialDirectory ? mInitialDirectory->NativePathText() : std::string(), extensions);
    if (!chosen || chosen->empty())
        return;
    platform::FolderItem item(*chosen);
    if (FilterItem(item) || (item.IsFolder() && !mAllowFolderSelection)) {
        mRefusedItem = std::move(item);
        return;
    }
    mFiles.push_back(std::move(item));
}
