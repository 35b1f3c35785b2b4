// The main menu: its items with their captions, shortcuts and initial states, the binding of
// every command item to its handler, and the rules that enable and show items.
#include "MenuTestFixture.h"

#include "model/project/History.h"
#include "model/project/ModuleManager.h"
#include "online/update/SimpleUpdater.h"
#include "persistence/engine/PersistenceManager.h"

#include <functional>
#include <iterator>
#include <set>

namespace {

struct Expected {
    const char* name;
    const char* parent;
    const char* caption;
    const char* keys = ""; // as the desktop shows them
    bool visible = true;
    bool autoEnable = true;
};

const Expected kItems[] = {
    {"FileMenu", "", "File"},
    {"FileOpen", "FileMenu", "Open"},
    {"FileNewProject", "FileMenu", "New Project", "Ctrl+N"},
    {"FileNew", "FileMenu", "New Subproject", "", false, false},
    {"FileNewAlbumBuilder", "FileNew", "Vevez Uruduve"},
    {"FileNewImageBrander", "FileNew", "Image Brander"},
    {"FileNewBlogCollage", "FileNew", "Blog Collage"},
    {"FileNewGalleryZudodadu", "FileNew", "Zivurad Adaverov"},
    {"FileSaveProject", "FileMenu", "Save", "Ctrl+S"},
    {"FileQuit", "FileMenu", "Quit", "Ctrl+Q"},
    {"EditMenu", "", "Edit"},
    {"EditUndo", "EditMenu", "Undo"},
    {"EditRedo", "EditMenu", "Redo"},
    {"EditImageExternally", "EditMenu", "Edit Image Externally"},
    {"EditChooseEditor", "EditMenu", "Choose External Editor"},
    {"EditDuplicateSpread", "EditMenu", "Duplicate Spread"},
    {"EditDuplicateDZ", "EditMenu", "Duplicate Drop Zone"},
    {"EditDeleteImage", "EditMenu", "Delete Image", "", false},
    {"EditAlbumSize", "EditMenu", "Album Size Settings"},
    {"EditExportUserData", "EditMenu", "Export User Data"},
    {"EditImportUserData", "EditMenu", "Import User Data"},
    {"Images", "", "Images"},
    {"ImagesAddImagesToProject", "Images", "Add Images To Current Project"},
    {"ImagesAddAndUpdateImages", "Images", "Add & Update Images"},
    {"ImagesReSyncImages", "Images", "Re-Sync Images"},
    {"ImagesRebuildProxyImages", "Images", "Rebuild Project Images"},
    {"ImagesReadMetaData", "Images", "Read Ratings And Keywords From Files"},
    {"ImagesWriteMetaData", "Images", "Write Ratings And Keywords To Files"},
    {"ImagesExportImagesInAlbum", "Images", "Export Images In Use"},
    {"ImagesExportListOfImagesInAlbum", "Images", "Export List Of Images In Use"},
    {"ImagesDeleteUnusedImages", "Images", "Delete Unused Images"},
    {"ImagesCopyListForLightroom", "Images", "Copy List For Lightroom"},
    {"ImagesFindImages", "Images", "Find Images"},
    {"ImagesNewProjectFromImages", "Images", "New Project From Images"},
    {"ViewMenu", "", "View"},
    {"ViewFileNames", "ViewMenu", "Toggle File Names"},
    {"ViewWarnings", "ViewMenu", "Toggle Warnings"},
    {"ViewGuides", "ViewMenu", "Toggle Guides"},
    {"ViewSizes", "ViewMenu", "Toggle Visible Sizes", "", true, false},
    {"ViewShowDashboard", "ViewMenu", "Show Dashboard"},
    {"OrvixDirectMenu", "", "My Orders"},
    {"OrvixDirectOrderAlbum", "OrvixDirectMenu", "Order Current Album"},
    {"OrvixDirectOrderGallery", "OrvixDirectMenu", "Order Current Gallery", "", true, false},
    {"OrvixDirectCheckOrdersMenu", "OrvixDirectMenu", "Check Orders"},
    {"ViewUploadManager", "OrvixDirectMenu", "Upload Manager"},
    {"MyOrdersClientInvoice", "OrvixDirectMenu", "Client Invoice Form"},
    {"MyOrdersProductPricing", "OrvixDirectMenu", "Product Pricing"},
    {"MyOrdersHelp", "OrvixDirectMenu", "My Orders Help"},
    {"HelpMenu", "", "Help"},
    {"HelpTutorials", "HelpMenu", "Tutorials"},
    {"HelpAbout", "HelpMenu", "About"},
    {"HelpContactSupport", "HelpMenu", "Contact Support"},
    {"HelpCheckforupdates", "HelpMenu", "Check for Updates"},
    {"HelpSyncPrintSizes", "HelpMenu", "Update Print Size Library"},
    {"HelpLogOut", "HelpMenu", "Log Out"},
    {"DebugMenu", "", "Debug"},
    {"DirectMenu", "DebugMenu", "Orvix Direct", "", false},
    {"DebugDirectCreateOrder", "DirectMenu", "Create Order"},
    {"UntitledSeparator5", "FileMenu", "-"},
    {"UntitledSeparator", "FileMenu", "-"},
    {"UntitledSeparator3", "EditMenu", "-"},
    {"UntitledSeparator2", "EditMenu", "-"},
    {"UntitledSeparator1", "EditMenu", "-"},
    {"UntitledSeparator4", "Images", "-"},
    {"UntitledSeparator9", "Images", "-"},
    {"UntitledSeparator10", "ViewMenu", "-"},
    {"UntitledSeparator7", "OrvixDirectMenu", "-"},
    {"UntitledSeparator8", "OrvixDirectMenu", "-"},
    {"UntitledSeparator0", "HelpMenu", "-"},
    {"UntitledSeperator1", "HelpMenu", "-"},
    {"UntitledSeperator10", "HelpMenu", "-"},
};

// Every item below the menus, depth first.
void Walk(const platform::MenuItem& item, const std::function<void(const platform::MenuItem&)>& visit) {
    for (const auto& child : item.Children()) {
        visit(*child);
        Walk(*child, visit);
    }
}

using MainMenu = MenuTest;

TEST_F(MainMenu, EveryItemHasItsCaptionPlaceShortcutAndInitialState) {
    // Every entry of the bar is in the table, and no name is used twice.
    std::set<std::string> names;
    int entries = 0;
    for (const auto& menu : app.MenuBar()->Menus()) {
        ++entries;
        names.insert(menu->Name());
        Walk(*menu, [&](const platform::MenuItem& item) {
            ++entries;
            names.insert(item.Name());
        });
    }
    EXPECT_EQ(entries, 71);
    EXPECT_EQ(names.size(), 71u);
    EXPECT_EQ(std::size(kItems), 71u);
    for (const auto& expected : kItems) {
        SCOPED_TRACE(expected.name);
        const auto item = Item(expected.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Text(), expected.caption);
        EXPECT_EQ(item->Visible(), expected.visible);
        EXPECT_EQ(item->AutoEnable(), expected.autoEnable);
        if (*expected.parent) {
            const auto& siblings = Item(expected.parent)->Children();
            EXPECT_NE(std::find(siblings.begin(), siblings.end(), item), siblings.end());
        }
        if (const auto shown = app.MenuBar()->Native(expected.name); shown && *expected.parent) {
            EXPECT_EQ(shown->keys, expected.keys);
        }
    }
    EXPECT_EQ(Item("FileQuit")->ItemKind(), platform::MenuItem::Kind::Quit);
    EXPECT_TRUE(app.MenuBar()->Native("FileQuit")->quitCommand);
    // Undo and Redo have no shortcut; only three items do.
    int withShortcut = 0;
    Walk(*Item("FileMenu"),
         [&](const platform::MenuItem& item) { withShortcut += !item.Shortcut().empty(); });
    EXPECT_EQ(withShortcut, 3);
    EXPECT_TRUE(Item("EditUndo")->Shortcut().empty());
}

TEST_F(MainMenu, TheMenusStandInTheirOrderWithSeparatorsWhereTheyBelong) {
    EXPECT_EQ(MainMenuBar::Instance(), app.MenuBar()); // one bar for the run, built once
    std::vector<std::string> menus;
    std::vector<std::string> captions;
    for (const auto& menu : app.MenuBar()->Menus()) {
        menus.push_back(menu->Name());
        captions.push_back(menu->Text());
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"FileMenu", "EditMenu", "Images", "ViewMenu",
                                               "OrvixDirectMenu", "HelpMenu", "DebugMenu"}));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"File", "Edit", "Images", "View", "My Orders", "Help", "Debug"}));
    const auto entries = [this](const std::string& menu) {
        std::vector<std::string> texts;
        for (const auto& item : Item(menu)->Children())
            texts.push_back(item->IsSeparator() ? "-" + item->Name() : item->Name());
        return texts;
    };
    EXPECT_EQ(entries("FileMenu"),
              (std::vector<std::string>{"FileOpen", "FileNewProject", "FileNew", "-UntitledSeparator5",
                                        "FileSaveProject", "-UntitledSeparator", "FileQuit"}));
    EXPECT_EQ(entries("HelpMenu"),
              (std::vector<std::string>{"HelpTutorials", "HelpAbout", "-UntitledSeparator0",
                                        "HelpContactSupport", "-UntitledSeperator1", "HelpCheckforupdates",
                                        "HelpSyncPrintSizes", "-UntitledSeperator10", "HelpLogOut"}));
    // Names one letter apart name different entries.
    EXPECT_NE(Item("UntitledSeparator1"), Item("UntitledSeperator1"));
    EXPECT_EQ(Item("UntitledSeparator10")->Text(), "-");
    EXPECT_NE(Item("UntitledSeparator10"), Item("UntitledSeperator10"));
}

TEST_F(MainMenu, EveryCommandItemIsBoundToItsHandler) {
    std::vector<std::string> unbound;
    int commands = 0;
    for (const auto& menu : app.MenuBar()->Menus())
        Walk(*menu, [&](const platform::MenuItem& item) {
            if (item.IsSeparator() || item.Count() > 0)
                return;
            ++commands;
            if (!app.MenuBar()->HasHandler(item.Name()))
                unbound.push_back(item.Name());
        });
    EXPECT_EQ(unbound, ORVIX_DEBUG_OUTPUT ? std::vector<std::string>{}
                                          : std::vector<std::string>{"DebugDirectCreateOrder"});
    // The debug menu's entry has its handler only in builds made for debugging; elsewhere it stays
    // out of reach under the hidden menu.
    EXPECT_EQ(commands, 49);
    EXPECT_EQ(app.MenuBar()->HandlerCount(), static_cast<std::size_t>(ORVIX_DEBUG_OUTPUT ? 49 : 48));
    // Menu titles and the submenu of new sub-projects have none, and do nothing when chosen.
    EXPECT_FALSE(app.MenuBar()->HasHandler("FileNew"));
    EXPECT_FALSE(app.MenuBar()->Choose("FileMenu"));
}

// An application that has already started an installation: the check asks and does nothing more.
class InstallingApplication final : public SimpleUpdater::IApplication {
public:
    std::string CurrentVersion() const override { return "7.0.0"; }
    bool QuitBecauseUpdate() const override {
        ++asked;
        return true;
    }
    void SetQuitBecauseUpdate(bool) override {}
    void Quit() override {}
    platform::Size MainWindowSize() const override { return {1600, 1000}; }
    mutable int asked = 0;
};

TEST_F(MainMenu, CheckForUpdatesRunsItsHandlerThoughTheNamesDifferInCase) {
    EXPECT_EQ(Item("HelpCheckforupdates"), Item("HelpCheckforUpdates"));
    auto updating = std::make_shared<InstallingApplication>();
    SimpleUpdater::SetApplication(updating);
    EXPECT_TRUE(app.MenuBar()->Choose("HelpCheckforupdates"));
    SimpleUpdater::SetApplication(nullptr);
    EXPECT_GT(updating->asked, 0);
}

TEST_F(MainMenu, TheDebugMenusEntryIsHiddenAndRunsItsHandlerOnlyInBuildsMadeForDebugging) {
    ASSERT_NE(Item("DebugDirectCreateOrder"), nullptr);
    EXPECT_FALSE(Item("DirectMenu")->Visible());
    EXPECT_EQ(app.MenuBar()->HasHandler("DebugDirectCreateOrder"), static_cast<bool>(ORVIX_DEBUG_OUTPUT));
    EXPECT_FALSE(app.MenuBar()->Choose("DebugDirectCreateOrder"));
}

TEST_F(MainMenu, TheAccessorsFindTheItemsOfTheApplicationsBar) {
    EXPECT_EQ(MainMenuBar::FileNew(), Item("FileNew"));
    EXPECT_EQ(MainMenuBar::OrvixDirectOrderGallery(), Item("OrvixDirectOrderGallery"));
    app.SetMenuBar(nullptr);
    EXPECT_EQ(MainMenuBar::FileNew(), nullptr);
}

struct State {
    bool enabled;
    bool visible;
};

std::map<std::string, State> States(App& app, const std::vector<std::string>& names) {
    app.MenuBar()->Refresh();
    std::map<std::string, State> states;
    for (const auto& name : names) {
        const auto item = app.MenuBar()->Find(name);
        states[name] = {item->Enabled(), item->Visible()};
    }
    return states;
}

const std::vector<std::string> kProjectBound = {"ImagesAddImagesToProject",
                                                "ImagesAddAndUpdateImages",
                                                "ImagesDeleteUnusedImages",
                                                "ImagesExportImagesInAlbum",
                                                "ImagesExportListOfImagesInAlbum",
                                                "ImagesRebuildProxyImages",
                                                "ImagesReSyncImages",
                                                "ImagesReadMetaData",
                                                "ImagesWriteMetaData"};

const std::vector<std::string> kAlwaysEnabled = {"FileOpen",
                                                 "FileNewProject",
                                                 "FileSaveProject",
                                                 "FileQuit",
                                                 "EditChooseEditor",
                                                 "EditExportUserData",
                                                 "EditImportUserData",
                                                 "ImagesFindImages",
                                                 "ImagesNewProjectFromImages",
                                                 "ViewFileNames",
                                                 "ViewWarnings",
                                                 "ViewShowDashboard",
                                                 "OrvixDirectCheckOrdersMenu",
                                                 "ViewUploadManager",
                                                 "MyOrdersClientInvoice",
                                                 "MyOrdersProductPricing",
                                                 "MyOrdersHelp",
                                                 "HelpTutorials",
                                                 "HelpAbout",
                                                 "HelpContactSupport",
                                                 "HelpCheckforupdates",
                                                 "HelpSyncPrintSizes"};

TEST_F(MainMenu, WithNoProjectOpenOnlyTheProjectFreeItemsAreEnabled) {
    const auto copyList = Listen(std::string(App::kImagesCopyListForLightroom));
    for (const auto& [name, state] : States(app, kProjectBound))
        EXPECT_FALSE(state.enabled) << name;
    for (const auto& [name, state] : States(app, kAlwaysEnabled))
        EXPECT_TRUE(state.enabled) << name;
    const auto states =
        States(app, {"FileNew", "EditAlbumSize", "ViewSizes", "OrvixDirectOrderAlbum",
                     "OrvixDirectOrderGallery", "ImagesCopyListForLightroom", "EditDeleteImage",
                     "EditDuplicateDZ", "EditDuplicateSpread", "EditUndo", "EditRedo"});
    for (const auto& [name, state] : states)
        EXPECT_FALSE(state.enabled) << name;
    EXPECT_FALSE(states.at("FileNew").visible);
    EXPECT_FALSE(states.at("OrvixDirectOrderAlbum").visible);
    EXPECT_FALSE(states.at("OrvixDirectOrderGallery").visible);
}

TEST_F(MainMenu, AnOpenProjectEnablesTheProjectItemsAndTheSubProjectDecidesTheRest) {
    OpenProject();
    for (const auto& [name, state] : States(app, kProjectBound))
        EXPECT_TRUE(state.enabled) << name;
    auto states = States(app, {"FileNew", "OrvixDirectOrderAlbum", "OrvixDirectOrderGallery",
                               "ImagesCopyListForLightroom", "EditAlbumSize", "ViewSizes"});
    EXPECT_TRUE(states.at("FileNew").enabled && states.at("FileNew").visible);
    EXPECT_FALSE(states.at("OrvixDirectOrderAlbum").visible || states.at("OrvixDirectOrderGallery").visible);
    EXPECT_FALSE(states.at("ImagesCopyListForLightroom").enabled);
    EXPECT_FALSE(states.at("EditAlbumSize").enabled || states.at("ViewSizes").enabled);

    OpenSubProject(GlobalDefs::EnumSubProjects::Album);
    states = States(app, {"OrvixDirectOrderAlbum", "OrvixDirectOrderGallery", "EditAlbumSize", "ViewSizes"});
    EXPECT_TRUE(states.at("OrvixDirectOrderAlbum").enabled && states.at("OrvixDirectOrderAlbum").visible);
    EXPECT_FALSE(states.at("OrvixDirectOrderGallery").enabled ||
                 states.at("OrvixDirectOrderGallery").visible);
    EXPECT_TRUE(states.at("EditAlbumSize").enabled);
    EXPECT_FALSE(states.at("ViewSizes").enabled);

    OpenSubProject(GlobalDefs::EnumSubProjects::Gallery);
    states = States(app, {"OrvixDirectOrderAlbum", "OrvixDirectOrderGallery", "EditAlbumSize", "ViewSizes"});
    EXPECT_FALSE(states.at("OrvixDirectOrderAlbum").enabled || states.at("OrvixDirectOrderAlbum").visible);
    EXPECT_TRUE(states.at("OrvixDirectOrderGallery").enabled && states.at("OrvixDirectOrderGallery").visible);
    EXPECT_FALSE(states.at("EditAlbumSize").enabled);
    EXPECT_TRUE(states.at("ViewSizes").enabled);
}

// Undo and Redo are offered while the design module shown has a step of its history to take,
// under their own captions; not over the project home, nor once the view has gone.
TEST_F(MainMenu, UndoAndRedoAreOfferedOnlyWhileTheModuleShownHasAStepToTake) {
    OpenProject();
    const auto undoRedo = [this] {
        const auto states = States(app, {"EditUndo", "EditRedo"});
        EXPECT_EQ(Item("EditUndo")->Text(), "Undo");
        EXPECT_EQ(Item("EditRedo")->Text(), "Redo");
        return std::pair{states.at("EditUndo").enabled, states.at("EditRedo").enabled};
    };
    auto undo = Listen(std::string(App::kEditUndo));
    auto redo = Listen(std::string(App::kEditRedo));
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::ImageBrander);
    const auto edited = std::make_shared<ProjectItem>(PersistenceManager::Instance(),
                                                      GlobalDefs::EnumSubProjects::ImageBrander, "Web");
    History::SetTarget(edited, false);
    EXPECT_EQ(undoRedo(), std::pair(false, false)) << "nothing done yet";
    History::Record();
    EXPECT_EQ(undoRedo(), std::pair(true, false));
    History::Undo();
    EXPECT_EQ(undoRedo(), std::pair(false, true));
    History::Redo();
    EXPECT_EQ(undoRedo(), std::pair(true, false));

    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::ProjectHome);
    EXPECT_EQ(undoRedo(), std::pair(false, false)) << "no design module shows";
    ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::ImageBrander);
    undo.reset();
    redo.reset();
    EXPECT_EQ(undoRedo(), std::pair(false, false)) << "the view has gone";
    History::Reset();
    ModuleManager::Reset();
}

TEST_F(MainMenu, ItemsOfViewCommandsAreEnabledOnlyWhileALiveViewListens) {
    OpenProject();
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"EditDeleteImage", App::kEditDeleteImage},
        {"EditImageExternally", App::kEditImageExternally},
        {"ViewGuides", App::kViewGuides},
        {"ImagesCopyListForLightroom", App::kImagesCopyListForLightroom}};
    for (const auto& [name, caption] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(States(app, {name}).at(name).enabled);
        auto view = Listen(std::string(caption));
        EXPECT_TRUE(States(app, {name}).at(name).enabled);
        view.reset(); // the view has gone; its registration no longer counts
        EXPECT_FALSE(States(app, {name}).at(name).enabled);
    }
    // Delete Image is never shown, whatever its state.
    auto view = Listen(std::string(App::kEditDeleteImage));
    EXPECT_FALSE(States(app, {"EditDeleteImage"}).at("EditDeleteImage").visible);
}

} // namespace
