#pragma once
// The application's menu bar: File, Edit, Images, View, My Orders and Help (and Debug in builds
// made for debugging), with the item names, captions, shortcuts, auto-enable flags and initial
// visibility of the program's menus. Made on first use and kept for the run; start-up assigns
// it to the application object (App::MenuBar) and binds the handlers. Main thread only.
//
// The accessors find an item by name anywhere in the application object's bar; each answers
// nothing when there is no application object, no bar or no item of that name.
#include "platform/MenuBar.h"

#include <memory>
#include <string>

class MainMenuBar {
public:
    static std::shared_ptr<platform::MenuBar> Instance();
    // Forgets the bar, so that the next Instance builds a new one (tests).
    static void Reset();

    static std::shared_ptr<platform::MenuItem> Item(const std::string& name);

    static std::shared_ptr<platform::MenuItem> FileMenu() { return Item("FileMenu"); }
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

private:
    static std::shared_ptr<platform::MenuBar> Build();
};
