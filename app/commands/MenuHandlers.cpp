// The binding of the menu bar's items to the handlers of the menus' command objects, and the
// rules that decide before the menus are shown which items are enabled and shown.
#include "app/App.h"
#include "app/commands/MainMenuCommands.h"
#include "app/mainwindow/MainMenuBar.h"
#include "model/project/History.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"

#include <cstddef>
#include <tuple>

namespace {

// A menu item's name and the handler of its command on the menu's command object.
template <class Commands> struct Binding {
    const char* name;
    bool (Commands::*handler)();
};

template <class Commands, std::size_t N>
void Bind(platform::MenuBar& bar, Commands& commands, const Binding<Commands> (&bindings)[N]) {
    for (const auto& binding : bindings)
        bar.AddHandler(binding.name,
                       [&commands, handler = binding.handler] { return (commands.*handler)(); });
}

} // namespace

void App::AddMenuHandlers() {
    static const Binding<FileMenuCommands> kFile[] = {
        {"FileOpen", &FileMenuCommands::_FileOpen_Action},
        {"FileNewProject", &FileMenuCommands::_FileNewProject_Action},
        {"FileNewAlbumBuilder", &FileMenuCommands::_FileNewAlbumBuilder_Action},
        {"FileNewImageBrander", &FileMenuCommands::_FileNewImageBrander_Action},
        {"FileNewBlogCollage", &FileMenuCommands::_FileNewBlogCollage_Action},
        {"FileNewGalleryZudodadu", &FileMenuCommands::_FileNewGalleryZudodadu_Action},
        {"FileSaveProject", &FileMenuCommands::_FileSaveProject_Action},
        {"FileQuit", &FileMenuCommands::_FileQuit_Action},
    };
    static const Binding<EditMenuCommands> kEdit[] = {
        {"EditUndo", &EditMenuCommands::_EditUndo_Action},
        {"EditRedo", &EditMenuCommands::_EditRedo_Action},
        {"EditImageExternally", &EditMenuCommands::_EditImageExternally_Action},
        {"EditChooseEditor", &EditMenuCommands::_EditChooseEditor_Action},
        {"EditDuplicateSpread", &EditMenuCommands::_EditDuplicateSpread_Action},
        {"EditDuplicateDZ", &EditMenuCommands::_EditDuplicateDZ_Action},
        {"EditDeleteImage", &EditMenuCommands::_EditDeleteImage_Action},
        {"EditAlbumSize", &EditMenuCommands::_EditAlbumSize_Action},
        {"EditExportUserData", &EditMenuCommands::_EditExportUserData_Action},
        {"EditImportUserData", &EditMenuCommands::_EditImportUserData_Action},
    };
    static const Binding<ImagesMenuCommands> kImages[] = {
        {"ImagesAddImagesToProject", &ImagesMenuCommands::_ImagesAddImagesToProject_Action},
        {"ImagesAddAndUpdateImages", &ImagesMenuCommands::_ImagesAddAndUpdateImages_Action},
        {"ImagesReSyncImages", &ImagesMenuCommands::_ImagesReSyncImages_Action},
        {"ImagesRebuildProxyImages", &ImagesMenuCommands::_ImagesRebuildProxyImages_Action},
        {"ImagesReadMetaData", &ImagesMenuCommands::_ImagesReadMetaData_Action},
        {"ImagesWriteMetaData", &ImagesMenuCommands::_ImagesWriteMetaData_Action},
        {"ImagesExportImagesInAlbum", &ImagesMenuCommands::_ImagesExportImagesInAlbum_Action},
        {"ImagesExportListOfImagesInAlbum", &ImagesMenuCommands::_ImagesExportListOfImagesInAlbum_Action},
        {"ImagesDeleteUnusedImages", &ImagesMenuCommands::_ImagesDeleteUnusedImages_Action},
        {"ImagesCopyListForLightroom", &ImagesMenuCommands::_ImagesCopyListForLightroom_Action},
        {"ImagesFindImages", &ImagesMenuCommands::_ImagesFindImages_Action},
        {"ImagesNewProjectFromImages", &ImagesMenuCommands::_ImagesNewProjectFromImages_Action},
    };
    static const Binding<ViewMenuCommands> kView[] = {
        {"ViewFileNames", &ViewMenuCommands::_ViewFileNames_Action},
        {"ViewWarnings", &ViewMenuCommands::_ViewWarnings_Action},
        {"ViewGuides", &ViewMenuCommands::_ViewGuides_Action},
        {"ViewSizes", &ViewMenuCommands::_ViewSizes_Action},
        {"ViewShowDashboard", &ViewMenuCommands::_ViewShowDashboard_Action},
    };
    static const Binding<MyOrdersMenuCommands> kMyOrders[] = {
        {"OrvixDirectOrderAlbum", &MyOrdersMenuCommands::_OrvixDirectOrderAlbum_Action},
        {"OrvixDirectOrderGallery", &MyOrdersMenuCommands::_OrvixDirectOrderGallery_Action},
        {"OrvixDirectCheckOrdersMenu", &MyOrdersMenuCommands::_OrvixDirectCheckOrdersMenu_Action},
        {"ViewUploadManager", &MyOrdersMenuCommands::_ViewUploadManager_Action},
        {"MyOrdersClientInvoice", &MyOrdersMenuCommands::_MyOrdersClientInvoice_Action},
        {"MyOrdersProductPricing", &MyOrdersMenuCommands::_MyOrdersProductPricing_Action},
        {"MyOrdersHelp", &MyOrdersMenuCommands::_MyOrdersHelp_Action},
    };
    static const Binding<HelpMenuCommands> kHelp[] = {
        {"HelpTutorials", &HelpMenuCommands::_HelpTutorials_Action},
        {"HelpAbout", &HelpMenuCommands::_HelpAbout_Action},
        {"HelpContactSupport", &HelpMenuCommands::_HelpContactSupport_Action},
        {"HelpCheckforUpdates", &HelpMenuCommands::_HelpCheckforUpdates_Action},
        {"HelpSyncPrintSizes", &HelpMenuCommands::_HelpSyncPrintSizes_Action},
        {"HelpLogOut", &HelpMenuCommands::_HelpLogOut_Action},
    };
    if (!mMenuBar)
        return;
    // The bar raises the application's enabling event before it shows or consults its items.
    mMenuBar->SetEnableMenuItems([this] { Event_EnableMenuItems(); });
    auto& commands = *mMenuCommands;
    Bind(*mMenuBar, commands.File, kFile);
    Bind(*mMenuBar, commands.Edit, kEdit);
    Bind(*mMenuBar, commands.Images, kImages);
    Bind(*mMenuBar, commands.View, kView);
    Bind(*mMenuBar, commands.MyOrders, kMyOrders);
    Bind(*mMenuBar, commands.Help, kHelp);
    // The debug menu and its test order exist only in builds made for debugging.
#if ORVIX_DEBUG_OUTPUT
    static const Binding<DebugMenuCommands> kDebug[] = {
        {"DebugDirectCreateOrder", &DebugMenuCommands::_DebugDirectCreateOrder_Action},
    };
    Bind(*mMenuBar, commands.Debug, kDebug);
#endif
}

void App::Event_EnableMenuItems() {
    const auto& projects = ProjectManager::Instance();
    const bool projectOpen = projects.CurrentProject() != nullptr;
    const bool album = projects.CurrentAlbum() != nullptr;
    const bool gallery = projects.CurrentGallery() != nullptr;
    const auto& bus = EventManager();
    const auto listens = [&bus](const char* caption) {
        return bus.CheckForHandlers(EventId(std::string(caption)));
    };

    // Undo and Redo reach the design view shown, which edits the history's target: they are
    // offered only while a design module shows and that history has a step to take. Its steps
    // carry no name a photographer reads, so the items keep their captions.
    const auto shown = ModuleManager::Instance().ActiveModule();
    const bool designShown =
        shown != GlobalDefs::EnumModuleView::ProjectHome && shown != GlobalDefs::EnumModuleView::GetStarted;
    for (const auto& [name, caption, can] : {std::tuple{"EditUndo", kEditUndo, History::CanUndo()},
                                             std::tuple{"EditRedo", kEditRedo, History::CanRedo()}})
        if (const auto item = mMenuBar ? mMenuBar->Find(name) : nullptr)
            item->SetEnabled(designShown && can && listens(caption));
    MainMenuBar::EditDeleteImage()->SetEnabled(listens(kEditDeleteImage));
    MainMenuBar::EditImageExternally()->SetEnabled(listens(kEditImageExternally));
    // Both act on the album designer's own selection.
    MainMenuBar::EditDuplicateDZ()->SetEnabled(projectOpen && album);
    MainMenuBar::EditDuplicateSpread()->SetEnabled(projectOpen && album);
    MainMenuBar::EditAlbumSize()->SetEnabled(album);

    for (const auto& item :
         {MainMenuBar::ImagesAddImagesToProject(), MainMenuBar::ImagesAddAndUpdateImages(),
          MainMenuBar::ImagesDeleteUnusedImages(), MainMenuBar::ImagesExportImagesInAlbum(),
          MainMenuBar::ImagesExportListOfImagesInAlbum(), MainMenuBar::ImagesRebuildProxyImages(),
          MainMenuBar::ImagesReSyncImages(), MainMenuBar::ImagesReadMetaData(),
          MainMenuBar::ImagesWriteMetaData()})
        item->SetEnabled(projectOpen);
    MainMenuBar::ImagesCopyListForLightroom()->SetEnabled(projectOpen &&
                                                          listens(kImagesCopyListForLightroom));

    MainMenuBar::ViewGuides()->SetEnabled(listens(kViewGuides));
    MainMenuBar::ViewSizes()->SetEnabled(gallery);

    const auto showAndEnable = [](const std::shared_ptr<platform::MenuItem>& item, bool on) {
        item->SetVisible(on);
        item->SetEnabled(on);
    };
    showAndEnable(MainMenuBar::OrvixDirectOrderAlbum(), album);
    showAndEnable(MainMenuBar::OrvixDirectOrderGallery(), gallery);
    showAndEnable(MainMenuBar::FileNew(), projectOpen);
}
