#include "app/commands/FileMenuCommands.h"

#include "app/App.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "core/events/EventManager.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "platform/Application.h"

namespace {

constexpr const char* kSaving = "Saving";

bool RequestSubProject(EventManager& bus, GlobalDefs::EnumSubProjects kind) {
    bus.FireEvent(std::make_shared<NewProjectSubItemRequestedEvent>(kind, nullptr));
    return true;
}

} // namespace

bool FileMenuCommands::_FileOpen_Action() {
    // The extra windows close whether or not a project is then chosen.
    mApp.CloseExtraneousWindows();
    mProjects.Open();
    return false;
}

bool FileMenuCommands::_FileNewProject_Action() {
    // The open project is closed (saved, or asked about) once the new one is chosen.
    // A cancelled new project leaves the extra windows open.
    if (MainTopBar::Instance().NewProject())
        mApp.CloseExtraneousWindows();
    return true;
}

bool FileMenuCommands::_FileNewAlbumBuilder_Action() {
    return RequestSubProject(mBus, GlobalDefs::EnumSubProjects::Album);
}

bool FileMenuCommands::_FileNewBlogCollage_Action() {
    return RequestSubProject(mBus, GlobalDefs::EnumSubProjects::BlogCollage);
}

bool FileMenuCommands::_FileNewImageBrander_Action() {
    return RequestSubProject(mBus, GlobalDefs::EnumSubProjects::ImageBrander);
}

bool FileMenuCommands::_FileNewGalleryZudodadu_Action() {
    return RequestSubProject(mBus, GlobalDefs::EnumSubProjects::Gallery);
}

bool FileMenuCommands::_FileSaveProject_Action() {
    mProjects.SaveProject(kSaving);
    return true;
}

bool FileMenuCommands::_FileQuit_Action() {
    // Work under way is asked about first, whatever window shows it (or none).
    if (auto* quit = QuitDuringWork::Current(); quit && QuitDuringWork::AtWork()) {
        quit->Asked();
        return true;
    }
    mApp.CloseExtraneousWindows();
    // The main window's close is the program's one way to end: the project saved, then noted as
    // let go of cleanly, so that its next open need not check the whole file.
    if (mApp.CloseMainWindow())
        return true;
    mProjects.CloseProject();
    platform::Application::Quit(0);
    return true;
}
