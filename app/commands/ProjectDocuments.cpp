#include "app/commands/ProjectDocuments.h"

#include "app/chrome/OrvixOpenFileDialog.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "platform/Dialogs.h"

#include <string_view>

bool IsProjectDocument(const platform::FolderItem& file) {
    const std::string name = file.Name();
    const std::string_view extension = ProjectFiles::kProjectFileExtension;
    return name.size() > extension.size() && file.Exists() && !file.IsFolder() &&
           EqualsIgnoringCase(std::string_view(name).substr(name.size() - extension.size()), extension);
}

std::optional<platform::FolderItem> ChooseProjectDocument(const std::string& title,
                                                          const std::optional<platform::FolderItem>& start) {
    OrvixOpenFileDialog dialog;
    dialog.AddType({kProjectDocumentType, "*.OSD"});
    dialog.SetCustomFilter(".OSD");
    dialog.SetInitialDirectory(start);
    dialog.SetWindowTitle(title);
    dialog.ShowDialog();
    std::optional<platform::FolderItem> file;
    if (dialog.FileCount() >= 1)
        file = dialog.Files(0);
    else if (dialog.RefusedItem())
        file = dialog.RefusedItem();
    if (!file)
        return std::nullopt;
    if (!IsProjectDocument(*file)) {
        AppLog::Error("App", "Not a project document: " + file->Name());
        platform::Dialogs().ShowMessage(kNotAProjectDocument, file->Name());
        return std::nullopt;
    }
    return file;
}
