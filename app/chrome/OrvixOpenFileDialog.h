#pragma once
// The open dialog through which the photographer picks a project file: the system's open dialog
// with a filter, set as text, that offers only folders and files with one of the listed
// extensions, whatever the system makes of the dialog's file types. A choice the filter refuses
// (typed in by name, say) is not answered. Main thread only; shown through platform::Dialogs, so
// tests answer it from a script.
#include "platform/FolderItem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class OrvixOpenFileDialog {
public:
    // A kind of file offered: its caption and its name pattern ("*.OSD").
    struct FileType {
        std::string Name;
        std::string Extension;
    };

    const std::string& WindowTitle() const { return mWindowTitle; }
    void SetWindowTitle(std::string title) { mWindowTitle = std::move(title); }
    // Kept for the callers that word a prompt; the system's file chooser shows only the title.
    const std::string& PromptText() const { return mPromptText; }
    void SetPromptText(std::string prompt) { mPromptText = std::move(prompt); }
    const std::optional<platform::FolderItem>& InitialDirectory() const { return mInitialDirectory; }
    void SetInitialDirectory(std::optional<platform::FolderItem> folder) {
        mInitialDirectory = std::move(folder);
    }
    bool AllowFolderSelection() const { return mAllowFolderSelection; }
    void SetAllowFolderSelection(bool allow) { mAllowFolderSelection = allow; }
    bool MultipleSelection() const { return mMultipleSelection; }
    void SetMultipleSelection(bool multiple) { mMultipleSelection = multiple; }
    // The accepted extensions: ".osd", or several separated by ";" (".osd;.osa"), each with or
    // without its dot; empty accepts every file.
    const std::string& CustomFilter() const { return mCustomFilter; }
    void SetCustomFilter(std::string filter) { mCustomFilter = std::move(filter); }

    void AddType(FileType type) { mTypes.push_back(std::move(type)); }
    void ClearTypes() { mTypes.clear(); }
    std::size_t CountTypes() const { return mTypes.size(); }
    const FileType& GetType(std::size_t index) const { return mTypes.at(index); }

    // True when the item is not offered. Folders are always offered, so the user can move
    // through them; a file is offered when CustomFilter is empty or its extension (what follows
    // the last "." of its name, a leading "." not counting) equals one of the entries, letter
    // case ignored.
    bool FilterItem(const platform::FolderItem& item) const;

    // Shows the dialog modally and keeps what was chosen: the chosen file when the filter offers
    // it (and it is no folder unless folders may be chosen), else nothing. Cancelling chooses
    // nothing.
    void ShowDialog();
    std::size_t FileCount() const { return mFiles.size(); }
    const platform::FolderItem& Files(std::size_t index) const { return mFiles.at(index); }
    // The item the user chose that the dialog refused, for the caller to explain; nothing when
    // the choice was answered or cancelled.
    const std::optional<platform::FolderItem>& RefusedItem() const { return mRefusedItem; }

private:
    std::string mWindowTitle;
    std::string mPromptText;
    std::optional<platform::FolderItem> mInitialDirectory;
    bool mAllowFolderSelection = false;
    bool mMultipleSelection = false;
    std::string mCustomFilter;
    std::vector<FileType> mTypes;
    std::vector<platform::FolderItem> mFiles;
    std::optional<platform::FolderItem> mRefusedItem;
};
