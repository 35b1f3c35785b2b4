// Importing a project file written by the earlier version: the file is copied under a new name
// and the copy is opened (and so migrated); the earlier version can go on editing its own file.
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/FileCopy.h"
#include "platform/Dialogs.h"
#include "platform/db/SqlConnection.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view kProjectExtension = ProjectManager::kProjectFileExtension;

std::string WithFirstArgument(std::string text, const std::string& argument) {
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, argument);
    return text;
}

// The text after the last dot of the file's name; empty when there is none.
std::string Extension(const std::filesystem::path& file) {
    const auto name = file.filename().string();
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Whether two paths name one file, also through links, or one place where no file is yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
        return std::filesystem::equivalent(a, b, error);
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

// The copy's place: the file name stays one component inside the chosen folder.
std::filesystem::path ImportTarget(const ProjectManager::ImportDestination& destination) {
    const auto fileName = ProjectManager::Instance().NormalizeProjectName(destination.Name);
    const std::filesystem::path component(fileName);
    const auto stem = fileName.substr(0, fileName.size() - kProjectExtension.size());
    const bool oneComponent = component.has_filename() && component.filename() == component &&
                              fileName.find('/') == std::string::npos &&
                              fileName.find('\\') == std::string::npos;
    if (!oneComponent || stem.empty() || stem == "." || stem == "..")
        throw FException(WithFirstArgument(ProjectManager::kInvalidProjectName, destination.Name));
    return destination.Folder.NativePath() / component;
}

} // namespace

bool ProjectManager::ImportProject(const std::optional<platform::FolderItem>& file) {
    if (!file)
        return false;
    std::optional<ImportDestination> destination;
    try {
        if (!file->Exists()) {
            platform::Dialogs().ShowMessage(WithFirstArgument(kCouldNotFindFile, file->NativePathText()));
            return false;
        }
        if (!EqualsIgnoringCase(Extension(file->NativePath()), "osd")) {
            platform::Dialogs().ShowMessage(kInvalidImportFormat);
            return false;
        }
        if (!ImportDestinationDialog)
            throw FException("No new-project dialog is available.");
        if (!OpenProjectFile)
            throw FException("Opening projects is not available.");
        destination =
            ImportDestinationDialog(file->NativePath().stem().string() + kImportNameSuffix, kImportProject);
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(std::string(kCouldNotCreateNewProject) + "\n\n" + e.what());
        return false;
    }
    if (!destination)
        return false;

    try {
        const auto target = ImportTarget(*destination);
        // Replacing the picked file would lose the only copy the earlier version can still open;
        // replacing the open project would pull its file away from under the open connections.
        if (SameFile(target, file->NativePath())) {
            platform::Dialogs().ShowMessage(kImportOverSource);
            return false;
        }
        const auto& open = mCurrentProject ? mCurrentProject->ProjectDbFile : std::nullopt;
        if (open && SameFile(target, open->NativePath())) {
            platform::Dialogs().ShowMessage(kImportOverOpenProject);
            return false;
        }
        // A connection kept on a file of the same name would keep reading the replaced file.
        platform::CloseDatabaseConnections(target);
        std::string error;
        if (!FileCopy::CopyThroughTemporary(file->NativePath(), target, error))
            throw FException(error);
        AppLog::Info(this, "Imported " + file->NativePathText() + " as " + target.string());
        return OpenProjectFile(platform::FolderItem(target));
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(e.what());
        return false;
    }
}
