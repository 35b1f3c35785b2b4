// The main window's accessors of the menu bar's entries: one per entry, named as the entry; and
// the bar the main window shows.
#include "MenuTestFixture.h"

#include "app/chrome/RecentFilesMenu.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "app/mainwindow/MainMenuEntries.h"
#include "core/types/FException.h"
#include "platform/GuiSession.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// A window whose own bar the test sets.
class Window final : public MainMenuEntries {
public:
    std::shared_ptr<platform::MenuBar> OwnMenuBar() const override { return bar; }
    std::shared_ptr<platform::MenuBar> bar;
};

using Accessor = std::shared_ptr<platform::MenuItem> (MainMenuEntries::*)() const;

struct Named {
    const char* name;
    Accessor accessor;
};

const Named kAccessors[] = {
    {"DebugMenu", &MainMenuEntries::DebugMenu},
    {"DirectMenu", &MainMenuEntries::DirectMenu},
    {"DebugDirectCreateOrder", &MainMenuEntries::DebugDirectCreateOrder},
    {"HelpMenu", &MainMenuEntries::HelpMenu},
    {"HelpLogOut", &MainMenuEntries::HelpLogOut},
    {"UntitledSeperator10", &MainMenuEntries::UntitledSeperator10},
    {"HelpSyncPrintSizes", &MainMenuEntries::HelpSyncPrintSizes},
    {"HelpCheckforupdates", &MainMenuEntries::HelpCheckforupdates},
    {"UntitledSeperator1", &MainMenuEntries::UntitledSeperator1},
    {"HelpContactSupport", &MainMenuEntries::HelpContactSupport},
    {"UntitledSeparator0", &MainMenuEntries::UntitledSeparator0},
    {"HelpAbout", &MainMenuEntries::HelpAbout},
    {"HelpTutorials", &MainMenuEntries::HelpTutorials},
    {"OrvixDirectMenu", &MainMenuEntries::OrvixDirectMenu},
    {"MyOrdersHelp", &MainMenuEntries::MyOrdersHelp},
    {"UntitledSeparator8", &MainMenuEntries::UntitledSeparator8},
    {"MyOrdersProductPricing", &MainMenuEntries::MyOrdersProductPricing},
    {"MyOrdersClientInvoice", &MainMenuEntries::MyOrdersClientInvoice},
    {"UntitledSeparator7", &MainMenuEntries::UntitledSeparator7},
    {"ViewUploadManager", &MainMenuEntries::ViewUploadManager},
    {"OrvixDirectCheckOrdersMenu", &MainMenuEntries::OrvixDirectCheckOrdersMenu},
    {"OrvixDirectOrderGallery", &MainMenuEntries::OrvixDirectOrderGallery},
    {"OrvixDirectOrderAlbum", &MainMenuEntries::OrvixDirectOrderAlbum},
    {"ViewMenu", &MainMenuEntries::ViewMenu},
    {"ViewShowDashboard", &MainMenuEntries::ViewShowDashboard},
    {"UntitledSeparator10", &MainMenuEntries::UntitledSeparator10},
    {"ViewSizes", &MainMenuEntries::ViewSizes},
    {"ViewGuides", &MainMenuEntries::ViewGuides},
    {"ViewWarnings", &MainMenuEntries::ViewWarnings},
    {"ViewFileNames", &MainMenuEntries::ViewFileNames},
    {"Images", &MainMenuEntries::Images},
    {"ImagesNewProjectFromImages", &MainMenuEntries::ImagesNewProjectFromImages},
    {"ImagesFindImages", &MainMenuEntries::ImagesFindImages},
    {"ImagesCopyListForLightroom", &MainMenuEntries::ImagesCopyListForLightroom},
    {"ImagesDeleteUnusedImages", &MainMenuEntries::ImagesDeleteUnusedImages},
    {"ImagesExportListOfImagesInAlbum", &MainMenuEntries::ImagesExportListOfImagesInAlbum},
    {"ImagesExportImagesInAlbum", &MainMenuEntries::ImagesExportImagesInAlbum},
    {"UntitledSeparator9", &MainMenuEntries::UntitledSeparator9},
    {"ImagesWriteMetaData", &MainMenuEntries::ImagesWriteMetaData},
    {"ImagesReadMetaData", &MainMenuEntries::ImagesReadMetaData},
    {"UntitledSeparator4", &MainMenuEntries::UntitledSeparator4},
    {"ImagesRebuildProxyImages", &MainMenuEntries::ImagesRebuildProxyImages},
    {"ImagesReSyncImages", &MainMenuEntries::ImagesReSyncImages},
    {"ImagesAddAndUpdateImages", &MainMenuEntries::ImagesAddAndUpdateImages},
    {"ImagesAddImagesToProject", &MainMenuEntries::ImagesAddImagesToProject},
    {"EditMenu", &MainMenuEntries::EditMenu},
    {"EditImportUserData", &MainMenuEntries::EditImportUserData},
    {"EditExportUserData", &MainMenuEntries::EditExportUserData},
    {"EditAlbumSize", &MainMenuEntries::EditAlbumSize},
    {"UntitledSeparator1", &MainMenuEntries::UntitledSeparator1},
    {"EditDeleteImage", &MainMenuEntries::EditDeleteImage},
    {"EditDuplicateDZ", &MainMenuEntries::EditDuplicateDZ},
    {"EditDuplicateSpread", &MainMenuEntries::EditDuplicateSpread},
    {"UntitledSeparator2", &MainMenuEntries::UntitledSeparator2},
    {"EditChooseEditor", &MainMenuEntries::EditChooseEditor},
    {"EditImageExternally", &MainMenuEntries::EditImageExternally},
    {"UntitledSeparator3", &MainMenuEntries::UntitledSeparator3},
    {"EditRedo", &MainMenuEntries::EditRedo},
    {"EditUndo", &MainMenuEntries::EditUndo},
    {"FileMenu", &MainMenuEntries::FileMenu},
    {"FileQuit", &MainMenuEntries::FileQuit},
    {"UntitledSeparator", &MainMenuEntries::UntitledSeparator},
    {"FileSaveProject", &MainMenuEntries::FileSaveProject},
    {"UntitledSeparator5", &MainMenuEntries::UntitledSeparator5},
    {"FileNew", &MainMenuEntries::FileNew},
    {"FileNewGalleryZudodadu", &MainMenuEntries::FileNewGalleryZudodadu},
    {"FileNewBlogCollage", &MainMenuEntries::FileNewBlogCollage},
    {"FileNewImageBrander", &MainMenuEntries::FileNewImageBrander},
    {"FileNewAlbumBuilder", &MainMenuEntries::FileNewAlbumBuilder},
    {"FileNewProject", &MainMenuEntries::FileNewProject},
    {"FileOpen", &MainMenuEntries::FileOpen},
};

class MainMenuEntriesTest : public testing::Test {
protected:
    MainMenuEntriesTest() {
        platform::EnsureGuiApplication();
        window.bar = std::make_shared<MainMenuBar>();
    }
    Window window;
};

TEST_F(MainMenuEntriesTest, EachOfTheSeventyOneAccessorsAnswersTheEntryOfItsName) {
    EXPECT_EQ(std::size(kAccessors), 71u);
    for (const auto& [name, accessor] : kAccessors) {
        SCOPED_TRACE(name);
        const auto entry = (window.*accessor)();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name(), name);
    }
    // The File menu's first separator, and two separators one letter apart.
    EXPECT_EQ(window.UntitledSeparator5(), window.FileMenu()->Children().at(3));
    EXPECT_NE(window.UntitledSeparator1(), window.UntitledSeperator1());
    EXPECT_EQ(window.FileQuit()->ItemKind(), platform::MenuItem::Kind::Quit);
}

TEST_F(MainMenuEntriesTest, AWindowWithoutABarRaisesAndAMissingEntryIsNothing) {
    window.FileQuit()->SetName("Renamed");
    EXPECT_EQ(window.FileQuit(), nullptr);
    window.bar->Find("FileOpen")->SetName("FileQuit");
    EXPECT_THROW(window.FileQuit(), FException); // not the quit command
    window.bar.reset();
    EXPECT_THROW(window.DebugMenu(), FException);
}

} // namespace

namespace {

class MainWindowMenuTest : public MenuTest {
protected:
    ~MainWindowMenuTest() override { MainFrame::ReleaseInstance(); }
};

TEST_F(MainWindowMenuTest, TheMainWindowShowsTheApplicationsBarWithoutItsDebugMenu) {
    app.Event_Open();
    const auto main = MainFrame::Instance();
    EXPECT_EQ(main->OwnMenuBar(), app.MenuBar());
    EXPECT_FALSE(main->DebugMenu()->Visible());
    const auto shown = app.MenuBar()->Native("DebugMenu");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->visible);
    EXPECT_TRUE(app.MenuBar()->Native("HelpMenu")->visible);
    // The window puts its recent-projects submenu second in the File menu, before the separator.
    ASSERT_TRUE(app.RecentFiles());
    EXPECT_EQ(Item("FileMenu")->Children().at(1), app.RecentFiles()->Submenu());
    EXPECT_EQ(main->UntitledSeparator5(), Item("FileMenu")->Children().at(4));
}

} // namespace
