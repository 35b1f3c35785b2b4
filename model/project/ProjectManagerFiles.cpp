// Creating and opening projects: the new-project and open dialogs, project files, and loading a
// project record into the manager.
#include "model/project/ProjectManager.h"

#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "core/types/Date.h"
#include "core/types/FException.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

// The keyword catalogue and the image groups of the project whose database was just loaded; the
// catalogue first, so that the images read next find their keywords in it.
void RefreshCatalogue() {
    KeywordManager::Instance().Refresh();
    ImageGroupManager::Instance().Refresh();
}

void Fire(std::shared_ptr<EventObject> e) {
    auto* bus = EventManager::Current();
    if (!bus)
        throw FException("ProjectManager: there is no event bus to announce the project on");
    bus->FireEvent(e);
}

ProjectFileInfo FileInfo(const Project& project) {
    ProjectFileInfo info;
    info.ProjectDbFile = project.ProjectDbFile;
    info.Id = project.Id();
    info.Name = project.Name;
    info.Desc = project.Desc;
    info.Thumb = project.Thumb;
    return info;
}

std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

// Background saves of the undo history stay off while a project loads and come back on however
// the load ends; the suspension also waits for the saves still running.
class BackgroundSavesSuspended {
public:
    BackgroundSavesSuspended() { History::SuspendBackgroundSave(); }
    ~BackgroundSavesSuspended() { History::ResumeBackgroundSave(); }
    BackgroundSavesSuspended(const BackgroundSavesSuspended&) = delete;
    BackgroundSavesSuspended& operator=(const BackgroundSavesSuspended&) = delete;
};

// The sub-projects of the open project database by kind.
std::shared_ptr<ProjectManager::SubProjectMapping> ReadSubProjectMap() {
    auto map = std::make_shared<ProjectManager::SubProjectMapping>();
    for (auto& [type, items] : PersistenceManager::Instance().GetProjectItemMap())
        for (auto& item : items)
            if (auto subProject = std::dynamic_pointer_cast<ProjectItem>(item))
                (*map)[type].push_back(std::move(subProject));
    return map;
}

} // namespace

std::string ProjectManager::NormalizeProjectName(const std::string& name) const {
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

platform::FolderItem ProjectManager::ProjectFileIn(const platform::FolderItem& folder,
                                                   const std::string& name) const {
    // A typed name is never a path: "../x" or "a/b" would place the file, and delete whatever had
    // its name, outside the folder the photographer chose.
    auto file = folder.Child(NormalizeProjectName(name));
    if (!file)
        throw FException("The project name \"" + name + "\" cannot be used as a file name.");
    if (file->IsFolder())
        throw FException("A folder named " + file->Name() + " is in the way of the project file.");
    return *file;
}

bool ProjectManager::ProjectNameExists(const std::string& name) const {
    const auto folder = SettingsManager::Instance().GetSavedFolder(kNewProjectLocationKey,
                                                                   platform::SpecialFolders::Documents());
    if (!folder)
        return false;
    const auto file = folder->Child(NormalizeProjectName(name));
    return file && file->Exists();
}

bool ProjectManager::NewProject() {
    try {
        const auto choice = Shell.AskNewProject ? Shell.AskNewProject() : std::nullopt;
        if (!choice)
            return false;
        const auto file = ProjectFileIn(choice->Folder, choice->Name);
        if (mCurrentProject && mCurrentProject->ProjectDbFile == file)
            throw FException("The project " + file.Name() + " is open.");
        if (file.Exists()) {
            auto existing = file;
            if (!existing.Delete())
                throw FException("Could not delete the existing file " + file.NativePathText());
        }
        AddProject(file.Name(), file, false);
        return true;
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(std::string(kCouldNotCreateNewProject) + "\n\n" + e.what());
        return false;
    }
}

void ProjectManager::AddProject(const std::string& name, const platform::FolderItem& file, bool saveCurrent) {
    // A second project row in an existing file would make it open as whichever row comes first.
    if (file.Exists())
        throw FException("The project file " + file.NativePathText() + " already exists.");
    if (mCurrentProject && saveCurrent)
        SaveProject("Saving");
    UnloadProject();

    auto project = std::make_shared<Project>(name);
    project->LastModified = Date::Now();
    project->ProjectDbFile = file;
    auto& databases = DatabaseManager::Instance();
    databases.SetProjectDataFile(file);
    project->Save(false, false);
    // The summary reads the project's file, so the project becomes current once the file exists.
    SetCurrentProject(project);
    const auto info = FileInfo(*project);
    databases.LoadProjectDatabase(&info);

    Images.clear();
    RefreshCatalogue();
    SetSubProjectMap(ReadSubProjectMap());
    if (Shell.AddRecentFile)
        Shell.AddRecentFile(file);

    Fire(std::make_shared<ProjectLoadedEvent>(project));
    Fire(std::make_shared<ProjectsChangedEvent>(GlobalDefs::EnumChangeType::Added, project));
}

void ProjectManager::CreateProjectFromImageFiles(const std::string& name, const platform::FolderItem& file,
                                                 const std::vector<platform::FolderItem>& files,
                                                 bool markAsFavourites, bool saveCurrent) {
    if (name.empty())
        return;
    AddProject(name, file, saveCurrent);
    try {
        const auto& import = ProjectImageFiles::Current().ImportFiles;
        if (!import)
            throw FException("No image import is available");
        import(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, markAsFavourites);
    } catch (...) {
        // A project that never got its pictures is not left behind as an empty file.
        DeleteProject(CurrentProject());
        throw;
    }
    if (const auto& preview = CurrentProjectPreview())
        preview->UpdateImages();
}

bool ProjectManager::Open() {
    auto& settings = SettingsManager::Instance();
    const auto start =
        settings.GetSavedFolder(kProjectOpenLastLocationKey, platform::SpecialFolders::Documents());
    const auto file = Shell.ChooseProjectFile ? Shell.ChooseProjectFile(kOpenProject, start) : std::nullopt;
    if (!file)
        return false;
    if (const auto folder = file->Parent())
        settings.SetPreference(kProjectOpenLastLocationKey, Variant(folder->NativePathText()));
    return Open(*file, false);
}

bool ProjectManager::Open(const platform::FolderItem& file, bool skipVersionCheck) {
    try {
        if (!skipVersionCheck) {
            const int version =
                DatabaseManager::Instance().GetSchemaVersion(file, DatabaseKeys::ProjectKey());
            if (version < kFirstOpenableSchema) {
                platform::Dialogs().ShowMessage(kImportPreviousVersion);
                return Shell.ImportProject ? Shell.ImportProject(file) : false;
            }
        }
        auto project = std::dynamic_pointer_cast<Project>(PersistenceManager::Instance().GetProject(file));
        if (!project)
            return false;
        UnloadProject();
        if (!LoadProject(project))
            return false;
        if (Shell.AddRecentFile)
            Shell.AddRecentFile(file);
        if (Shell.RefreshSubProjectsMenu)
            Shell.RefreshSubProjectsMenu();
        return true;
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        return false;
    }
}

bool ProjectManager::LoadProject(std::shared_ptr<Project> project) {
    if (!project) {
        AppLog::Error(this, "LoadProject: no project was given");
        return false;
    }
    const BackgroundSavesSuspended suspended;
    if (mCurrentProject) {
        SaveProject("Saving");
        History::SetTarget(nullptr, false);
        if (mCurrentProject->Id() == project->Id())
            return true;
    }

    Fire(std::make_shared<ProjectUnloadingEvent>(mCurrentProject));
    if (mCurrentProject)
        SetCurrentProject<Project>(nullptr);
    SetCurrentSubproject(nullptr);
    ThumbLoadTimer.SetMode(platform::Timer::Mode::Off);
    ThumbLoadTimerIndex = 0;

    const auto info = FileInfo(*project);
    const bool loaded = DatabaseManager::Instance().LoadProjectDatabase(&info);
    if (!loaded) {
        platform::Dialogs().ShowMessage(Replace(kInvalidProjectDatabase, "{0}", project->Name));
        return false;
    }

    SetCurrentProject(project);
    project->LastModified = Date::Now();
    project->Save(false, false);
    RefreshCatalogue();

    auto& persistence = PersistenceManager::Instance();
    Images.clear();
    for (auto& record : persistence.GetProjectImages(*project, false))
        if (auto image = std::dynamic_pointer_cast<Image>(record))
            Images.push_back(std::move(image));
    StartThumbLoading();

    SetSubProjectMap(ReadSubProjectMap());

    Fire(std::make_shared<ProjectLoadedEvent>(project));
    return true;
}
