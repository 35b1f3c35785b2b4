// The commands of the File, Edit and View menus. Commands on what the photographer is editing
// are not carried out here: they are announced on the event bus under the caption of their item,
// and the view that can carry them out listens for that text.
#include "album/designer/AlbumZudodaduView.h"
#include "app/App.h"
#include "app/commands/CommandEvents.h"
#include "app/mainwindow/MainFrame.h"
#include "core/events/EventId.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"

namespace {

constexpr const char* kSaving = "Saving";

// A switch stored as a preference: a missing value reads as off, so the first use stores on.
void TogglePreference(::EventManager& bus, const char* key, std::int32_t announcement) {
    auto& settings = SettingsManager::Instance();
    const Variant stored = settings.GetPreference(key);
    settings.SetPreference(key, Variant(!(!stored.IsNil() && stored.ToBoolean())));
    bus.FireEvent(std::make_shared<EventObject>(EventId(announcement)));
}

bool RequestSubProject(::EventManager& bus, GlobalDefs::EnumSubProjects kind) {
    bus.FireEvent(std::make_shared<NewProjectSubItemRequestedEvent>(kind, nullptr));
    return true;
}

// The main window's album designer while a project and an album are open; nothing otherwise.
std::shared_ptr<AlbumZudodaduView> AlbumDesigner() {
    const auto& projects = ProjectManager::Instance();
    const auto main = MainFrame::Current();
    if (!projects.CurrentProject() || !projects.CurrentAlbum() || !main)
        return nullptr;
    return std::dynamic_pointer_cast<AlbumZudodaduView>(
        main->GetModuleView(GlobalDefs::EnumModuleView::AlbumZudodadu));
}

} // namespace

bool App::_FileOpen_Action() {
    // The extra windows close whether or not a project is then chosen.
    CloseExtraneousWindows();
    ProjectManager::Instance().Open();
    return false;
}

bool App::_FileNewProject_Action() {
    ProjectManager::Instance().SaveProject(kSaving);
    // A cancelled new project leaves the extra windows open.
    if (MainTopBar::Instance().NewProject())
        CloseExtraneousWindows();
    return true;
}

bool App::_FileNewAlbumBuilder_Action() {
    return RequestSubProject(EventManager(), GlobalDefs::EnumSubProjects::Album);
}

bool App::_FileNewBlogCollage_Action() {
    return RequestSubProject(EventManager(), GlobalDefs::EnumSubProjects::BlogCollage);
}

bool App::_FileNewImageBrander_Action() {
    return RequestSubProject(EventManager(), GlobalDefs::EnumSubProjects::ImageBrander);
}

bool App::_FileNewGalleryZudodadu_Action() {
    return RequestSubProject(EventManager(), GlobalDefs::EnumSubProjects::Gallery);
}

bool App::_FileSaveProject_Action() {
    ProjectManager::Instance().SaveProject(kSaving);
    return true;
}

bool App::_FileQuit_Action() {
    CloseExtraneousWindows();
    // Saved before the quit request, so the shutdown finds nothing unsaved.
    ProjectManager::Instance().SaveProject(kSaving);
    platform::Application::Quit(0);
    return true;
}

bool App::_EditUndo_Action() {
    FireCommand(EventManager(), kEditUndo);
    return true;
}

bool App::_EditRedo_Action() {
    FireCommand(EventManager(), kEditRedo);
    return true;
}

bool App::_EditImageExternally_Action() {
    FireCommand(EventManager(), kEditImageExternally);
    return true;
}

bool App::_EditDeleteImage_Action() {
    FireCommand(EventManager(), kEditDeleteImage);
    return true;
}

bool App::_EditChooseEditor_Action() {
    ChooseEditor();
    return true;
}

bool App::_EditDuplicateSpread_Action() {
    if (const auto designer = AlbumDesigner())
        designer->DuplicateSpread();
    return true;
}

bool App::_EditDuplicateDZ_Action() {
    if (const auto designer = AlbumDesigner())
        designer->DuplicateDropZone();
    return true;
}

bool App::_EditAlbumSize_Action() {
    MainTopBar::Instance().HandleCreateAlbum(false);
    return true;
}

bool App::_EditExportUserData_Action() {
    DatabaseManager::Instance().ExportUserData(std::nullopt);
    return true;
}

bool App::_EditImportUserData_Action() {
    DatabaseManager::Instance().ImportUserData(std::nullopt);
    return true;
}

bool App::_ViewFileNames_Action() {
    TogglePreference(EventManager(), "ViewFileNames", EventIds::kFileNamesToggled);
    return true;
}

bool App::_ViewWarnings_Action() {
    TogglePreference(EventManager(), "HideWarnings", EventIds::kWarningsToggled);
    return true;
}

bool App::_ViewGuides_Action() {
    FireCommand(EventManager(), kViewGuides);
    return true;
}

bool App::_ViewSizes_Action() {
    SetShowGDSizes(!ShowGDSizes());
    return true;
}

bool App::_ViewShowDashboard_Action() {
    ShowDashboard(false);
    return true;
}

bool App::_ViewUploadManager_Action() {
    ShowOrvixDirectUploader();
    return false;
}
