#include "model/project/ProjectFiles.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"
#include "platform/db/SqlConnectionPool.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace ProjectFiles {
namespace {

// The log has always named the project manager for this work.
constexpr const char* kLogSender = "ProjectManager";

constexpr std::string_view kProjectExtension = kProjectFileExtension;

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
std::filesystem::path ImportTarget(const ImportDestination& destination) {
    const auto fileName = NormalizeProjectName(destination.Name);
    const std::filesystem::path component(fileName);
    const auto stem = fileName.substr(0, fileName.size() - kProjectExtension.size());
    const bool oneComponent = component.has_filename() && component.filename() == component &&
                              fileName.find('/') == std::string::npos &&
                              fileName.find('\\') == std::string::npos;
    if (!oneComponent || stem.empty() || stem == "." || stem == "..")
        throw FException(WithFirstArgument(kInvalidProjectName, destination.Name));
    return destination.Folder.NativePath() / component;
}

} // namespace

std::string NormalizeProjectName(const std::string& name) {
    static const std::string extension = kProjectFileExtension;
    std::string result;
    result.reserve(name.size() + extension.size());
    for (std::size_t i = 0; i < name.size();) {
        const bool isExtension =
            name.size() - i >= extension.size() &&
            std::equal(extension.begin(), extension.end(), name.begin() + static_cast<std::ptrdiff_t>(i),
                       [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       });
        if (isExtension) {
            i += extension.size();
        } else {
            result += name[i];
            ++i;
        }
    }
    return result + extension;
}

platform::FolderItem ProjectFileIn(const platform::FolderItem& folder, const std::string& name) {
    // A typed name is never a path: "../x" or "a/b" would place the file, and delete whatever had
    // its name, outside the folder the photographer chose.
    auto file = folder.Child(NormalizeProjectName(name));
    if (!file)
        throw FException("The project name \"" + name + "\" cannot be used as a file name.");
    if (file->IsFolder())
        throw FException("A folder named " + file->Name() + " is in the way of the project file.");
    return *file;
}

bool ProjectNameExists(SettingsManager& settings, const std::string& name) {
    const auto folder =
        settings.GetSavedFolder(kNewProjectLocationKey, platform::SpecialFolders::Documents());
    if (!folder)
        return false;
    const auto file = folder->Child(NormalizeProjectName(name));
    return file && file->Exists();
}

void MakeFolderOf(const platform::FolderItem& file) {
    const auto folder = file.Parent();
    if (!folder || folder->Exists())
        return;
    std::error_code error;
    std::filesystem::create_directories(folder->NativePath(), error);
    if (error)
        throw FException("The folder " + folder->NativePathText() + " cannot be made: " + error.message());
    AppLog::Info(kLogSender, "Made the folder " + folder->NativePathText());
}

std::optional<ImportDestination> FreeDestination(SettingsManager& settings,
                                                 const std::vector<platform::FolderItem>& folders,
                                                 const std::string& name) {
    std::vector<std::optional<platform::FolderItem>> candidates(folders.begin(), folders.end());
    const auto documents = platform::SpecialFolders::Documents();
    candidates.push_back(settings.GetSavedFolder(kNewProjectLocationKey, documents));
    candidates.push_back(documents);
    candidates.push_back(documents ? documents->Parent() : std::nullopt);
    const auto folder = std::find_if(candidates.begin(), candidates.end(), [](const auto& candidate) {
        return candidate && candidate->IsFolder();
    });
    if (folder == candidates.end())
        return std::nullopt;
    const auto fileName = NormalizeProjectName(name);
    const auto stem = fileName.substr(0, fileName.size() - kProjectExtension.size());
    // A name taken by another file would be replaced only at the photographer's word: it is not
    // the one proposed.
    const auto taken = [&](const std::string& candidate) {
        const auto file = (*folder)->Child(NormalizeProjectName(candidate));
        return file && file->Exists();
    };
    std::string free = stem;
    for (int number = 2; taken(free); ++number)
        free = stem + " " + std::to_string(number);
    return ImportDestination{**folder, free};
}

bool ImportEarlierVersion(SettingsManager& settings, platform::SqlConnectionPool& connections,
                          const std::optional<platform::FolderItem>& file,
                          const std::optional<platform::FolderItem>& openProjectFile,
                          const ImportDialog& dialog,
                          const std::function<bool(const platform::FolderItem& file)>& open) {
    // The program always hands both in; one missing is a fault of its wiring, not of the file.
    if (!dialog)
        throw FException("ImportEarlierVersion: no new-project dialog was given.");
    if (!open)
        throw FException("ImportEarlierVersion: no way to open the copy was given.");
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
        const auto proposed =
            FreeDestination(settings, {}, file->NativePath().stem().string() + kImportNameSuffix);
        if (!proposed)
            throw FException("There is no folder to propose for the copy.");
        destination = dialog(*proposed, kImportProject);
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
        if (openProjectFile && SameFile(target, openProjectFile->NativePath())) {
            platform::Dialogs().ShowMessage(kImportOverOpenProject);
            return false;
        }
        // A connection kept on a file of the same name would keep reading the replaced file.
        connections.CloseDatabaseConnections(target);
        std::string error;
        if (!FileCopy::CopyThroughTemporary(file->NativePath(), target, error,
                                            platform::FileAccess::OwnerOnly))
            throw FException(error);
        AppLog::Info(kLogSender, "Imported " + file->NativePathText() + " as " + target.string());
        return open(platform::FolderItem(target));
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(e.what());
        return false;
    }
}

} // namespace ProjectFiles
