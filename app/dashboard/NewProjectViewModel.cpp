#include "app/dashboard/NewProjectViewModel.h"

#include "core/config/AppConfig.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "model/project/Project.h"
#include "model/project/ProjectFiles.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"

#include <filesystem>

namespace {

// Paths as written, without "." and ".." steps or a trailing separator; letter case counts, as
// it does for the file system.
std::filesystem::path Normal(const std::filesystem::path& path) {
    auto normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

bool SamePath(const platform::FolderItem& a, const platform::FolderItem& b) {
    return Normal(a.NativePath()) == Normal(b.NativePath());
}

} // namespace

NewProjectViewModel::NewProjectViewModel()
    : mFolder(
          SettingsManager::Instance().GetSavedFolder(kLocationKey, platform::SpecialFolders::Documents())) {
    AppLog::Info(this, mFolder ? mFolder->NativePathText() : std::string());
}

bool NewProjectViewModel::Refuse(std::string message) {
    mError = std::move(message);
    return false;
}

bool NewProjectViewModel::Validate() {
    mError.clear();
    // The name makes the project's file: blanks around it would stay in the file's name.
    mFileName = Extensions::TrimmedName(mFileName);
    if (mFileName.empty() || !mFolder)
        return Refuse(kInvalidNameOrDestination);
    const auto name = ProjectFiles::NormalizeProjectName(mFileName);
    // A name that is nothing but the extension would make a hidden file without a name; one with
    // a path separator would put the file somewhere else than the folder shown.
    if (name == ProjectManager::kProjectFileExtension || !platform::FolderItem::IsSingleComponent(name))
        return Refuse(Extensions::ReplaceFirst(kInvalidProjectName, "{0}", mFileName));

    // Only the earlier version's folder itself is reserved; asking where it lies creates nothing.
    const auto reserved = AppConfig::ProjectsFolderPath();
    if (reserved && SamePath(*mFolder, *reserved))
        return Refuse(
            Extensions::ReplaceFirst(kV6ProjectDirectoryConflict, "{0}", mFolder->NativePathText()));

    const platform::FolderItem target(mFolder->NativePath() / name);
    if (target.Exists()) {
        const auto question = Extensions::ReplaceFirst(kOverwritePrompt, "{0}", name);
        if (platform::Dialogs().Ask(question, kOverwriteExplanation, {kCancel, kReplace}) != 1)
            return Refuse(kNewProjectCancelled);
    }

    const auto& open = ProjectManager::Instance().CurrentProject();
    if (open && open->ProjectDbFile && SamePath(*open->ProjectDbFile, target) &&
        !DatabaseManager::Instance().ProjectFileGone())
        return Refuse(Extensions::ReplaceFirst(kProjectIsInUse, "{0}", open->ProjectDbFile->Name()));
    return true;
}

void NewProjectViewModel::SetDefaultFileLocation() {
    if (mFolder)
        SettingsManager::Instance().SetPreference(kLocationKey, mFolder->NativePathText());
}
