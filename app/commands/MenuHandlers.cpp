// The binding of the menu bar's items to the application object's handlers, and the rules that
// decide before the menus are shown which items are enabled and shown.
#include "app/App.h"
#include "app/mainwindow/MainMenuBar.h"
#include "model/project/ProjectManager.h"

void App::AddMenuHandlers() {
    struct Binding {
        const char* name;
        bool (App::*handler)();
    };
    static const Binding kBindings[] = {
        {"FileOpen", &App::_FileOpen_Action},
        {"FileNewProject", &App::_FileNewProject_Action},
        {"FileNewAlbumBuilder", &App::_FileNewAlbumBuilder_Action},
        {"FileNewImageBrander", &App::_FileNewImageBrander_Action},
        {"FileNewBlogCollage", &App::_FileNewBlogCollage_Action},
        {"FileNewGalleryZudodadu", &App::_FileNewGalleryZudodadu_Action},
        {"FileSaveProject", &App::_FileSaveProject_Action},
        {"FileQuit", &App::_FileQuit_Action},
        {"EditUndo", &App::_EditUndo_Action},
        {"EditRedo", &App::_EditRedo_Action},
        {"EditImageExternally", &App::_EditImageExternally_Action},
        {"EditChooseEditor", &App::_EditChooseEditor_Action},
        {"EditDuplicateSpread", &App::_EditDuplicateSpread_Action},
        {"EditDuplicateDZ", &App::_EditDuplicateDZ_Action},
        {"EditDeleteImage", &App::_EditDeleteImage_Action},
        {"EditAlbumSize", &App::_EditAlbumSize_Action},
        {"EditExportUserData", &App::_EditExportUserData_Action},
        {"EditImportUserData", &App::_EditImportUserData_Action},
        {"ImagesAddImagesToProject", &App::_ImagesAddImagesToProject_Action},
        {"ImagesAddAndUpdateImages", &App::_ImagesAddAndUpdateImages_Action},
        {"ImagesReSyncImages", &App::_ImagesReSyncImages_Action},
        {"ImagesRebuildProxyImages", &App::_ImagesRebuildProxyImages_Action},
        {"ImagesReadMetaData", &App::_ImagesReadMetaData_Action},
        {"ImagesWriteMetaData", &App::_ImagesWriteMetaData_Action},
        {"ImagesExportImagesInAlbum", &App::_ImagesExportImagesInAlbum_Action},
        {"ImagesExportListOfImagesInAlbum", &App::_ImagesExportListOfImagesInAlbum_Action},
        {"ImagesDeleteUnusedImages", &App::_ImagesDeleteUnusedImages_Action},
        {"ImagesCopyListForLightroom", &App::_ImagesCopyListForLightroom_Action},
        {"ImagesFindImages", &App::_ImagesFindImages_Action},
        {"ViewFileNames", &App::_ViewFileNames_Action},
        {"ViewWarnings", &App::_ViewWarnings_Action},
        {"ViewGuides", &App::_ViewGuides_Action},
        {"ViewSizes", &App::_ViewSizes_Action},
        {"ViewShowDashboard", &App::_ViewShowDashboard_Action},
        {"OrvixDirectOrderAlbum", &App::_OrvixDirectOrderAlbum_Action},
        {"OrvixDirectOrderGallery", &App::_OrvixDirectOrderGallery_Action},
        {"OrvixDirectCheckOrdersMenu", &App::_OrvixDirectCheckOrdersMenu_Action},
        {"ViewUploadManager", &App::_ViewUploadManager_Action},
        {"MyOrdersClientInvoice", &App::_MyOrdersClientInvoice_Action},
        {"MyOrdersProductPricing", &App::_MyOrdersProductPricing_Action},
        {"MyOrdersHelp", &App::_MyOrdersHelp_Action},
        {"HelpTutorials", &App::_HelpTutorials_Action},
        {"HelpAbout", &App::_HelpAbout_Action},
        {"HelpContactSupport", &App::_HelpContactSupport_Action},
        {"HelpCheckforUpdates", &App::_HelpCheckforUpdates_Action},
        {"HelpSyncPrintSizes", &App::_HelpSyncPrintSizes_Action},
        {"HelpLogOut", &App::_HelpLogOut_Action},
#if ORVIX_DEBUG_OUTPUT
        {"DebugDirectCreateOrder", &App::_DebugDirectCreateOrder_Action},
#endif
    };
    if (!MenuBar)
        return;
    // The bar raises the application's enabling event before it shows or consults its items.
    MenuBar->SetEnableMenuItems([this] { Event_EnableMenuItems(); });
    for (const auto& binding : kBindings)
        MenuBar->AddHandler(binding.name, [this, handler = binding.handler] { return (this->*handler)(); });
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
