// Writing the open project back to its file, the five-minute autosave, and unloading.
#include "model/project/ProjectManager.h"

#include "core/log/AppLog.h"
#include "core/types/Date.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "platform/Dialogs.h"

#include <exception>

namespace {

// The progress window of a save, closed on every way out of the save.
class ProgressWindow {
public:
    ProgressWindow(const ProjectManager::ProjectShell& shell, const std::string& text) {
        if (shell.ShowProgress)
            mClose = shell.ShowProgress(text);
    }
    ~ProgressWindow() { Close(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Close() {
        if (auto close = std::move(mClose)) {
            mClose = nullptr;
            close();
        }
    }

private:
    std::function<void()> mClose;
};

} // namespace

ProjectManager::AutosavePause::AutosavePause(ProjectManager& manager)
    : mManager(manager), mMode(manager.AutosaveTimer.GetMode()) {
    mManager.AutosaveTimer.SetMode(platform::Timer::Mode::Off);
}

ProjectManager::AutosavePause::~AutosavePause() {
    mManager.AutosaveTimer.SetMode(mMode);
}

void ProjectManager::SaveProject(const std::string& caption) {
    const auto project = mCurrentProject;
    if (!project)
        return;
    try {
        ProgressWindow progress(Shell, caption + ": " + project->Name);
        project->LastModified = Date::Now();
        AppLog::StartTimer("Saving project");
        project->Save(false, false);
        AppLog::LogTimer("Saving project", 0);
        AppLog::StartTimer("Saving subprojects");
        SaveSubProjects();
        AppLog::LogTimer("Saving subprojects", 0);
        progress.Close();
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(e.what());
    }
}

void ProjectManager::SaveSubProjects() {
    for (const auto& item : {CurrentAlbum(), CurrentCollage(), CurrentBrander(), CurrentGallery()})
        if (item)
            item->Save(false);
}

void ProjectManager::Autosave() {
    AppLog::StartTimer("Autosave");
    SaveProject("Autosaving");
    AppLog::LogTimer("Autosave", 0);
}

void ProjectManager::UnloadProject() {
    ModuleManager::Instance().IsolateModule(GlobalDefs::EnumModuleView::ProjectHome);
    if (mCurrentProject)
        SetCurrentProject<Project>(nullptr);
    SetCurrentSubproject(nullptr);
    if (Shell.StopImageFlagsTask)
        Shell.StopImageFlagsTask();

    // Nothing of the unloaded project may outlive it: its images would be taken for the next
    // project's by Id lookups and thumbnail ticks, its sub-projects and dragged items could be
    // dropped into the next project, and an undo would write its pages into the next file.
    Images.clear();
    SetSubProjectMap(std::make_shared<SubProjectMapping>());
    DraggedImages.clear();
    DraggedImageFrame = {};
    ThumbLoadTimer.SetMode(platform::Timer::Mode::Off);
    ThumbLoadTimerIndex = 0;
    History::SetTarget(nullptr, false);
}
