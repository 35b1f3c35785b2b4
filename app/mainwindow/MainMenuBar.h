#pragma once
// The application's one menu bar: File, Edit, Images, View, My Orders, Help and Debug, built once
// from fixed tables. Every menu, submenu, item and separator carries a name unique within the
// bar: the key under which the application object registers the item's handler, under which
// other parts find the item to enable, show or extend it, and under which the main window's
// accessors (MainMenuEntries) return it. One instance serves the whole run: start-up makes it the
// application's bar (App::MenuBar) and binds the handlers; the main window shows the same bar and
// hides the Debug menu before it first shows itself. After its constructor the bar itself changes
// nothing. Main thread only.
#include "platform/MenuBar.h"

#include <memory>
#include <string>

class MainMenuBar : public platform::MenuBar {
public:
    // Builds the seven menus in bar order.
    MainMenuBar();
    virtual ~MainMenuBar() = default;

    // The shared bar, built by the first call.
    static std::shared_ptr<MainMenuBar> Instance();
    // Forgets the shared bar, so that the next Instance builds a new one (tests).
    static void Reset();

    // Each builder appends its menu to the bar with its entries. A parent the builder has not
    // appended itself raises FException, leaving the bar partly built.
    virtual void FileMenu();
    virtual void EditMenu();
    virtual void Images();
    virtual void ViewMenu();
    virtual void OrvixDirectMenu();
    virtual void HelpMenu();
    virtual void DebugMenu();

    // The entry of that name in the application object's bar, where the application's enabling
    // rules find what they enable and show; nothing without an application object, a bar or an
    // entry of that name.
    static std::shared_ptr<platform::MenuItem> Item(const std::string& name);

    static std::shared_ptr<platform::MenuItem> FileNew() { return Item("FileNew"); }
    static std::shared_ptr<platform::MenuItem> EditAlbumSize() { return Item("EditAlbumSize"); }
    static std::shared_ptr<platform::MenuItem> EditDeleteImage() { return Item("EditDeleteImage"); }
    static std::shared_ptr<platform::MenuItem> EditDuplicateDZ() { return Item("EditDuplicateDZ"); }
    static std::shared_ptr<platform::MenuItem> EditDuplicateSpread() { return Item("EditDuplicateSpread"); }
    static std::shared_ptr<platform::MenuItem> EditImageExternally() { return Item("EditImageExternally"); }
    static std::shared_ptr<platform::MenuItem> ImagesAddImagesToProject() {
        return Item("ImagesAddImagesToProject");
    }
    static std::shared_ptr<platform::MenuItem> ImagesAddAndUpdateImages() {
        return Item("ImagesAddAndUpdateImages");
    }
    static std::shared_ptr<platform::MenuItem> ImagesReSyncImages() { return Item("ImagesReSyncImages"); }
    static std::shared_ptr<platform::MenuItem> ImagesRebuildProxyImages() {
        return Item("ImagesRebuildProxyImages");
    }
    static std::shared_ptr<platform::MenuItem> ImagesReadMetaData() { return Item("ImagesReadMetaData"); }
    static std::shared_ptr<platform::MenuItem> ImagesWriteMetaData() { return Item("ImagesWriteMetaData"); }
    static std::shared_ptr<platform::MenuItem> ImagesExportImagesInAlbum() {
        return Item("ImagesExportImagesInAlbum");
    }
    static std::shared_ptr<platform::MenuItem> ImagesExportListOfImagesInAlbum() {
        return Item("ImagesExportListOfImagesInAlbum");
    }
    static std::shared_ptr<platform::MenuItem> ImagesDeleteUnusedImages() {
        return Item("ImagesDeleteUnusedImages");
    }
    static std::shared_ptr<platform::MenuItem> ImagesCopyListForLightroom() {
        return Item("ImagesCopyListForLightroom");
    }
    static std::shared_ptr<platform::MenuItem> ViewGuides() { return Item("ViewGuides"); }
    static std::shared_ptr<platform::MenuItem> ViewSizes() { return Item("ViewSizes"); }
    static std::shared_ptr<platform::MenuItem> OrvixDirectOrderAlbum() {
        return Item("OrvixDirectOrderAlbum");
    }
    static std::shared_ptr<platform::MenuItem> OrvixDirectOrderGallery() {
        return Item("OrvixDirectOrderGallery");
    }
};
