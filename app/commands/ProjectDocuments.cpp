#include "app/commands/ProjectDocuments.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "platform/Dialogs.h"

#include <string_view>

std::optional<platform::FolderItem> ChooseProjectDocument(const std::string& title,
                                                          const std::optional<platform::FolderItem>& start) {
    const auto chosen =
        platform::Dialogs().ChooseFile(title, start ? start->NativePathText() : std::string());
    if (!chosen || chosen->empty())
        return std::nullopt;
    platform::FolderItem file(*chosen);
    const std::string extension = file.NativePath().extension().string();
    // Anything else handed to the project loader would be opened as a database.
    if (!EqualsIgnoringCase(extension, kProjectDocumentExtension) || file.Name().size() <= extension.size()) {
        AppLog::Error("App", "Not a project document: " + file.Name());
        platform::Dialogs().ShowMessage(kNotAProjectDocument, file.Name());
        return std::nullopt;
    }
    return file;
}
