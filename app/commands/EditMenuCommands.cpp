#include "app/commands/EditMenuCommands.h"

#include "album/designer/AlbumZudodaduView.h"
#include "app/App.h"
#include "app/commands/CommandEvents.h"
#include "app/mainwindow/MainFrame.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/databases/DatabaseManager.h"

namespace {

// The main window's album designer while a project and an album are open; nothing otherwise.
std::shared_ptr<AlbumZudodaduView> AlbumDesigner(const ProjectManager& projects) {
    const auto main = MainFrame::Current();
    if (!projects.CurrentProject() || !projects.CurrentAlbum() || !main)
        return nullptr;
    return std::dynamic_pointer_cast<AlbumZudodaduView>(
        main->GetModuleView(GlobalDefs::EnumModuleView::AlbumZudodadu));
}

} // namespace

bool EditMenuCommands::_EditUndo_Action() {
    FireCommand(mBus, App::kEditUndo);
    return true;
}

bool EditMenuCommands::_EditRedo_Action() {
    FireCommand(mBus, App::kEditRedo);
    return true;
}

bool EditMenuCommands::_EditImageExternally_Action() {
    FireCommand(mBus, App::kEditImageExternally);
    return true;
}

bool EditMenuCommands::_EditDeleteImage_Action() {
    FireCommand(mBus, App::kEditDeleteImage);
    return true;
}

bool EditMenuCommands::_EditChooseEditor_Action() {
    mApp.ChooseEditor();
    return true;
}

bool EditMenuCommands::_EditDuplicateSpread_Action() {
    if (const auto designer = AlbumDesigner(mProjects))
        designer->Actions().DuplicateSpread();
    return true;
}

bool EditMenuCommands::_EditDuplicateDZ_Action() {
    if (const auto designer = AlbumDesigner(mProjects))
        designer->Actions().DuplicateDropZone();
    return true;
}

bool EditMenuCommands::_EditAlbumSize_Action() {
    MainTopBar::Instance().HandleCreateAlbum(false);
    return true;
}

bool EditMenuCommands::_EditExportUserData_Action() {
    DatabaseManager::Instance().ExportUserData(std::nullopt);
    return true;
}

bool EditMenuCommands::_EditImportUserData_Action() {
    DatabaseManager::Instance().ImportUserData(std::nullopt);
    return true;
}
