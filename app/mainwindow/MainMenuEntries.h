#pragma once
// The entries of the main menu bar (MainMenuBar) by name, as the main window offers them: one
// accessor per entry, named exactly as the entry, 71 in all, from the bar's last menu to its first,
// each menu or submenu followed by its own entries from last to first. Each reads the owner's own
// menu bar, raises FException when the owner has none, and answers the entry of that name anywhere
// below the bar, or nothing when no entry has it. Main thread only.
#include "platform/MenuBar.h"

#include <memory>
#include <string>

class MainMenuEntries {
public:
    virtual ~MainMenuEntries() = default;

    // The owner's own menu bar; nothing when it has none.
    virtual std::shared_ptr<platform::MenuBar> OwnMenuBar() const = 0;

    virtual std::shared_ptr<platform::MenuItem> DebugMenu() const { return Entry("DebugMenu"); }
    virtual std::shared_ptr<platform::MenuItem> DirectMenu() const { return Entry("DirectMenu"); }
    virtual std::shared_ptr<platform::MenuItem> DebugDirectCreateOrder() const {
        return Entry("DebugDirectCreateOrder");
    }
    virtual std::shared_ptr<platform::MenuItem> HelpMenu() const { return Entry("HelpMenu"); }
    virtual std::shared_ptr<platform::MenuItem> HelpLogOut() const { return Entry("HelpLogOut"); }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeperator10() const {
        return Entry("UntitledSeperator10");
    }
    virtual std::shared_ptr<platform::MenuItem> HelpSyncPrintSizes() const {
        return Entry("HelpSyncPrintSizes");
    }
    virtual std::shared_ptr<platform::MenuItem> HelpCheckforupdates() const {
        return Entry("HelpCheckforupdates");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeperator1() const {
        return Entry("UntitledSeperator1");
    }
    virtual std::shared_ptr<platform::MenuItem> HelpContactSupport() const {
        return Entry("HelpContactSupport");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator0() const {
        return Entry("UntitledSeparator0");
    }
    virtual std::shared_ptr<platform::MenuItem> HelpAbout() const { return Entry("HelpAbout"); }
    virtual std::shared_ptr<platform::MenuItem> HelpTutorials() const { return Entry("HelpTutorials"); }
    virtual std::shared_ptr<platform::MenuItem> OrvixDirectMenu() const { return Entry("OrvixDirectMenu"); }
    virtual std::shared_ptr<platform::MenuItem> MyOrdersHelp() const { return Entry("MyOrdersHelp"); }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator8() const {
        return Entry("UntitledSeparator8");
    }
    virtual std::shared_ptr<platform::MenuItem> MyOrdersProductPricing() const {
        return Entry("MyOrdersProductPricing");
    }
    virtual std::shared_ptr<platform::MenuItem> MyOrdersClientInvoice() const {
        return Entry("MyOrdersClientInvoice");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator7() const {
        return Entry("UntitledSeparator7");
    }
    virtual std::shared_ptr<platform::MenuItem> ViewUploadManager() const {
        return Entry("ViewUploadManager");
    }
    virtual std::shared_ptr<platform::MenuItem> OrvixDirectCheckOrdersMenu() const {
        return Entry("OrvixDirectCheckOrdersMenu");
    }
    virtual std::shared_ptr<platform::MenuItem> OrvixDirectOrderGallery() const {
        return Entry("OrvixDirectOrderGallery");
    }
    virtual std::shared_ptr<platform::MenuItem> OrvixDirectOrderAlbum() const {
        return Entry("OrvixDirectOrderAlbum");
    }
    virtual std::shared_ptr<platform::MenuItem> ViewMenu() const { return Entry("ViewMenu"); }
    virtual std::shared_ptr<platform::MenuItem> ViewShowDashboard() const {
        return Entry("ViewShowDashboard");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator10() const {
        return Entry("UntitledSeparator10");
    }
    virtual std::shared_ptr<platform::MenuItem> ViewSizes() const { return Entry("ViewSizes"); }
    virtual std::shared_ptr<platform::MenuItem> ViewGuides() const { return Entry("ViewGuides"); }
    virtual std::shared_ptr<platform::MenuItem> ViewWarnings() const { return Entry("ViewWarnings"); }
    virtual std::shared_ptr<platform::MenuItem> ViewFileNames() const { return Entry("ViewFileNames"); }
    virtual std::shared_ptr<platform::MenuItem> Images() const { return Entry("Images"); }
    virtual std::shared_ptr<platform::MenuItem> ImagesNewProjectFromImages() const {
        return Entry("ImagesNewProjectFromImages");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesFindImages() const { return Entry("ImagesFindImages"); }
    virtual std::shared_ptr<platform::MenuItem> ImagesCopyListForLightroom() const {
        return Entry("ImagesCopyListForLightroom");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesDeleteUnusedImages() const {
        return Entry("ImagesDeleteUnusedImages");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesExportListOfImagesInAlbum() const {
        return Entry("ImagesExportListOfImagesInAlbum");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesExportImagesInAlbum() const {
        return Entry("ImagesExportImagesInAlbum");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator9() const {
        return Entry("UntitledSeparator9");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesWriteMetaData() const {
        return Entry("ImagesWriteMetaData");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesReadMetaData() const {
        return Entry("ImagesReadMetaData");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator4() const {
        return Entry("UntitledSeparator4");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesRebuildProxyImages() const {
        return Entry("ImagesRebuildProxyImages");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesReSyncImages() const {
        return Entry("ImagesReSyncImages");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesAddAndUpdateImages() const {
        return Entry("ImagesAddAndUpdateImages");
    }
    virtual std::shared_ptr<platform::MenuItem> ImagesAddImagesToProject() const {
        return Entry("ImagesAddImagesToProject");
    }
    virtual std::shared_ptr<platform::MenuItem> EditMenu() const { return Entry("EditMenu"); }
    virtual std::shared_ptr<platform::MenuItem> EditImportUserData() const {
        return Entry("EditImportUserData");
    }
    virtual std::shared_ptr<platform::MenuItem> EditExportUserData() const {
        return Entry("EditExportUserData");
    }
    virtual std::shared_ptr<platform::MenuItem> EditAlbumSize() const { return Entry("EditAlbumSize"); }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator1() const {
        return Entry("UntitledSeparator1");
    }
    virtual std::shared_ptr<platform::MenuItem> EditDeleteImage() const { return Entry("EditDeleteImage"); }
    virtual std::shared_ptr<platform::MenuItem> EditDuplicateDZ() const { return Entry("EditDuplicateDZ"); }
    virtual std::shared_ptr<platform::MenuItem> EditDuplicateSpread() const {
        return Entry("EditDuplicateSpread");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator2() const {
        return Entry("UntitledSeparator2");
    }
    virtual std::shared_ptr<platform::MenuItem> EditChooseEditor() const { return Entry("EditChooseEditor"); }
    virtual std::shared_ptr<platform::MenuItem> EditImageExternally() const {
        return Entry("EditImageExternally");
    }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator3() const {
        return Entry("UntitledSeparator3");
    }
    virtual std::shared_ptr<platform::MenuItem> EditRedo() const { return Entry("EditRedo"); }
    virtual std::shared_ptr<platform::MenuItem> EditUndo() const { return Entry("EditUndo"); }
    virtual std::shared_ptr<platform::MenuItem> FileMenu() const { return Entry("FileMenu"); }
    // The quit entry; FException when the entry of that name is not the quit command.
    virtual std::shared_ptr<platform::MenuItem> FileQuit() const;
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator() const {
        return Entry("UntitledSeparator");
    }
    virtual std::shared_ptr<platform::MenuItem> FileSaveProject() const { return Entry("FileSaveProject"); }
    virtual std::shared_ptr<platform::MenuItem> UntitledSeparator5() const {
        return Entry("UntitledSeparator5");
    }
    virtual std::shared_ptr<platform::MenuItem> FileNew() const { return Entry("FileNew"); }
    virtual std::shared_ptr<platform::MenuItem> FileNewGalleryZudodadu() const {
        return Entry("FileNewGalleryZudodadu");
    }
    virtual std::shared_ptr<platform::MenuItem> FileNewBlogCollage() const {
        return Entry("FileNewBlogCollage");
    }
    virtual std::shared_ptr<platform::MenuItem> FileNewImageBrander() const {
        return Entry("FileNewImageBrander");
    }
    virtual std::shared_ptr<platform::MenuItem> FileNewAlbumBuilder() const {
        return Entry("FileNewAlbumBuilder");
    }
    virtual std::shared_ptr<platform::MenuItem> FileNewProject() const { return Entry("FileNewProject"); }
    virtual std::shared_ptr<platform::MenuItem> FileOpen() const { return Entry("FileOpen"); }

protected:
    // The entry of that name below the owner's bar; FException without a bar.
    std::shared_ptr<platform::MenuItem> Entry(const std::string& name) const;
};
