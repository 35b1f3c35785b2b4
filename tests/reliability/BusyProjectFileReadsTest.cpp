// Another process writing the project file while the photographer goes on using the program: every
// action that reads the file, from opening a sub-project to the film strip's thumbnails, either
// works from what the window holds or says that another program is using the file, and leaves the
// window as it was. None ends the program.
#include "HeldProjectFile.h"

#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/ImageRecordFiles.h"
#include "app/Version.h"
#include "app/chrome/OpenSubProjectsMenu.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/SubModuleItemDataTemplate.h"
#include "modules/chrome/SubModulePanel.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/MainThread.h"
#include "platform/MenuBar.h"
#include "platform/db/SqlConnection.h"
#include "support/CaughtExceptions.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace reliability;

namespace {

// The program's window over a project with a photograph from each of two camera bodies that both
// number their files from IMG_0001, and a sub-project of each kind.
class BusyProjectFileReads : public testing::Test {
protected:
    BusyProjectFileReads() {
        app.Register();
        app.Event_Open();
        app.SetMenuBar(MainMenuBar::Instance());
        app.AddMenuHandlers();
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
        // Every connection's own wait for the file shortened, so that a hold outlasts it at once.
        platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
        MainFrame::Instance();
        Projects().AddProject("Wedding", file);
        for (const char* body : {"CanonR5", "NikonZ6"}) {
            const auto path = home.Documents() / body / "IMG_0001.JPG";
            std::filesystem::create_directories(path.parent_path());
            testsupport::WriteFixtureJpeg(path, {});
            auto image = ImageHelper::MakeImageFromFile(PersistenceManager::Instance(),
                                                        platform::FolderItem(path.string()));
            image->Save(SaveFlags::None);
            Projects().ImageRecords().AddImage(image);
            images.push_back(image);
        }
        using Kind = GlobalDefs::EnumSubProjects;
        for (const auto kind : {Kind::Album, Kind::BlogCollage, Kind::ImageBrander, Kind::Gallery})
            Projects().AddSubProject(kind, "Ceremony");
        Projects().SaveProject("Saving");
    }
    ~BusyProjectFileReads() override {
        platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
        MainFrame::ReleaseInstance();
        DatabaseManager::ResetForTesting();
    }

    static ProjectManager& Projects() { return ProjectManager::Instance(); }
    std::shared_ptr<ProjectItem> SubProject(GlobalDefs::EnumSubProjects kind) {
        return Projects().SubProjectList().Map().at(static_cast<int>(kind)).front();
    }
    // An album open with an edit to undo.
    void EditAlbum() {
        Projects().LoadSubProject(SubProject(GlobalDefs::EnumSubProjects::Album));
        History::SetTarget(Projects().CurrentAlbum(), false);
        History::Record();
    }
    bool Choose(const std::string& item) { return app.MenuBar()->Choose(item); }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs dialogs;
    App app{testsupport::Connections()};
    const platform::FolderItem file{home.Documents() / "Wedding.osd"};
    std::vector<std::shared_ptr<Image>> images;
};

// Words of the engine or the database, never meant for the photographer.
bool SpeaksTheEnginesWords(const std::string& text) {
    for (const char* words : {"Could not connect", "BeginTransaction", "PatientSQLSelect", "GetWhere",
                              "database is locked", "ProjectDB", "SQL"})
        if (text.find(words) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST_F(BusyProjectFileReads, NoActionThatReadsTheFileEndsTheProgramOrSpeaksTheEnginesWords) {
    using Kind = GlobalDefs::EnumSubProjects;
    using Module = GlobalDefs::EnumModuleView;
    struct Action {
        std::string what;
        std::function<void()> run;
        std::function<void()> before = {};
        // What the window shows afterwards, the file being held still.
        std::function<void()> after = {};
    };
    std::vector<Action> actions;
    for (const auto& [kind, name] :
         std::vector<std::pair<Kind, const char*>>{{Kind::Album, "album"},
                                                   {Kind::BlogCollage, "collage"},
                                                   {Kind::ImageBrander, "brander"},
                                                   {Kind::Gallery, "wall gallery"}})
        actions.push_back({std::string("opening the ") + name,
                           [this, kind = kind] { Projects().LoadSubProject(SubProject(kind)); }});
    for (const auto& [module, name] :
         std::vector<std::pair<Module, const char*>>{{Module::AlbumZudodadu, "album designer"},
                                                     {Module::BlogCollage, "collage designer"},
                                                     {Module::ImageBrander, "brander"},
                                                     {Module::GalleryZudodadu, "wall"},
                                                     {Module::ProjectHome, "project home"}})
        actions.push_back({std::string("switching to the ") + name,
                           [module = module] { ModuleManager::Instance().IsolateModule(module); }});
    for (const char* item :
         {"EditUndo", "EditRedo", "FileSaveProject", "ImagesDeleteUnusedImages", "ImagesReadMetaData",
          "ImagesWriteMetaData", "ImagesFindImages", "ImagesExportListOfImagesInAlbum",
          "ImagesExportImagesInAlbum", "ImagesCopyListForLightroom", "ImagesAddImagesToProject",
          "ImagesRebuildProxyImages", "EditDuplicateSpread", "ViewShowDashboard"})
        actions.push_back(
            {std::string("the menu's ") + item, [this, item] { Choose(item); }, [this] { EditAlbum(); }});
    actions.push_back({"the image browser", [this] { app.ShowImageBrowser(images, images[0]); }});
    actions.push_back({"the keywords list", [] { KeywordManager::Instance().Refresh(); }});
    actions.push_back({"the sub-projects menu", [this] {
                           if (app.SubProjectsMenu())
                               app.SubProjectsMenu()->Refresh();
                       }});
    actions.push_back({"deleting the sub-project open",
                       [this] { Projects().DeleteSubProject(SubProject(Kind::Album)); },
                       [this] { Projects().LoadSubProject(SubProject(Kind::Album)); }});
    actions.push_back(
        {"deleting another sub-project",
         [this] { Projects().DeleteSubProject(SubProject(Kind::BlogCollage)); },
         [this] { Projects().LoadSubProject(SubProject(Kind::ImageBrander)); },
         [this] {
             EXPECT_EQ(Projects().SubProjectList().Map().at(static_cast<int>(Kind::BlogCollage)).size(), 1u)
                 << "still listed";
             EXPECT_EQ(dialogs->ShownDialogs().back().message, "\"Ceremony\" could not be deleted.");
         }});
    actions.push_back({"opening the project again", [this] { Projects().Open(file, false); }});
    actions.push_back({"the window's timers: thumbnails, autosave, retries",
                       [] { platform::RunEventsFor(std::chrono::milliseconds(300)); },
                       [this] { Projects().Open(file, false); }});

    testsupport::CaughtExceptions unhandled;
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        if (action.before)
            action.before();
        // Read on a connection opened anew, as after the program let its idle ones go.
        testsupport::Connections()->CloseAllDatabaseConnections();
        auto holder = HoldFileLocks(file.NativePath());
        const auto shownBefore = dialogs->ShownDialogs().size();
        const auto ended = unhandled.Messages().size();
        // As the window's events run it.
        platform::CallGuarded(action.run);
        EXPECT_EQ(unhandled.Messages().size(), ended)
            << (unhandled.Messages().empty() ? "" : unhandled.Messages().back());
        const auto shown = dialogs->ShownDialogs();
        for (auto i = shownBefore; i < shown.size(); ++i)
            EXPECT_FALSE(SpeaksTheEnginesWords(shown[i].message + " " + shown[i].explanation))
                << shown[i].message << " | " << shown[i].explanation;
        if (action.after)
            action.after();
        holder->Kill();
        PersistenceManager::Instance().Kept().Flush(file.NativePath());
    }
}

// The collage list opened while another program holds the file in a write transaction cannot be
// read: it says that it waits for the file, shows the collages it read last rather than none, and is
// brought up to date once the hold ends, without a word from the engine.
TEST_F(BusyProjectFileReads, AListReadDuringAHoldSaysItIsWaitingAndFillsOnceItCan) {
    using Kind = GlobalDefs::EnumSubProjects;
    for (const char* name : {"Blog 2", "Blog 3"})
        Projects().AddSubProject(Kind::BlogCollage, name);
    Projects().SaveProject("Saving");
    const auto preview = Projects().CurrentProjectPreview();
    ASSERT_TRUE(preview->UpdateSubProjects());
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<testsupport::FakeSurfaceHost>());
    const auto names = [](const SubModulePanel& panel) {
        std::vector<std::string> listed;
        for (const auto& child : panel.ScrollPanel()->Children())
            if (const auto row = std::dynamic_pointer_cast<SubModuleItemDataTemplate>(child))
                listed.push_back(row->Item()->Name);
        return listed;
    };
    const std::vector<std::string> collages{"Ceremony", "Blog 2", "Blog 3"};

    testsupport::Connections()->CloseAllDatabaseConnections();
    auto holder = HoldFile(file.NativePath(), Hold::Writing);
    EXPECT_FALSE(preview->UpdateSubProjects());
    const auto panel = std::make_shared<SubModulePanel>(Projects(), preview, Kind::BlogCollage);
    root->FlatUI()->AddChild(panel);
    ASSERT_TRUE(panel->WaitingLabel());
    EXPECT_EQ(panel->WaitingLabel()->Text(), SubModulePanel::kWaitingForProjectFile);
    EXPECT_EQ(names(*panel), collages) << "never an empty list";
    platform::RunEventsFor(std::chrono::milliseconds(SubModulePanel::kRetryMilliseconds + 300));
    EXPECT_TRUE(panel->WaitingLabel()) << "held still";

    holder->Kill();
    EXPECT_TRUE(platform::RunEventsUntil([&] { return !panel->WaitingLabel(); },
                                         std::chrono::milliseconds(3 * SubModulePanel::kRetryMilliseconds)));
    EXPECT_EQ(names(*panel), collages);
    for (const auto& shown : dialogs->ShownDialogs())
        EXPECT_FALSE(SpeaksTheEnginesWords(shown.message + " " + shown.explanation)) << shown.message;
}

// The open sub-project deleted from its module's list while another program holds the file, so
// that the one beside it cannot be read: the delete waits for the file, the neighbour's refusal
// is said, and the deleted one's page does not stay on screen as if open: the project's page that
// invites to choose a module shows instead. Once the file is free the list holds the one left.
TEST_F(BusyProjectFileReads, TheOpenSubProjectDeletedWhileItsNeighbourCannotBeReadLeavesNothingOpen) {
    using Kind = GlobalDefs::EnumSubProjects;
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<testsupport::FakeSurfaceHost>());
    testsupport::CaughtExceptions unhandled;
    for (const auto kind : {Kind::Album, Kind::BlogCollage, Kind::ImageBrander, Kind::Gallery}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Projects().AddSubProject(kind, "Reception");
        Projects().SaveProject("Saving");
        const auto& listed = Projects().SubProjectList().Map().at(static_cast<int>(kind));
        ASSERT_EQ(listed.size(), 2u);
        const auto kept = listed.front();
        const auto open = Projects().OpenSubproject();
        ASSERT_TRUE(open && open->Id() == listed.back()->Id());
        const auto preview = Projects().CurrentProjectPreview();
        ASSERT_TRUE(preview->UpdateSubProjects());
        const auto panel = std::make_shared<SubModulePanel>(Projects(), preview, kind);
        panel->SetActiveSubProject(open);
        root->FlatUI()->AddChild(panel);
        std::shared_ptr<SubModuleItemDataTemplate> row;
        for (const auto& child : panel->ScrollPanel()->Children())
            if (const auto r = std::dynamic_pointer_cast<SubModuleItemDataTemplate>(child);
                r && r->Item()->Id() == open->Id())
                row = r;
        ASSERT_TRUE(row);

        testsupport::Connections()->CloseAllDatabaseConnections();
        auto holder = HoldFileLocks(file.NativePath());
        const auto shownBefore = dialogs->ShownDialogs().size();
        dialogs->QueueAnswer(0);
        platform::CallGuarded([&] {
            row->DeleteButton()->MouseDown({{1, 1}});
            row->DeleteButton()->MouseUp({{1, 1}});
        });
        EXPECT_TRUE(unhandled.Messages().empty());
        EXPECT_TRUE(panel->Closed());
        EXPECT_GT(dialogs->ShownDialogs().size(), shownBefore + 1) << "the neighbour's refusal is not said";
        EXPECT_EQ(Projects().OpenSubproject(), nullptr) << "the deleted one is still open";
        EXPECT_EQ(ModuleManager::Instance().ActiveModule(), GlobalDefs::EnumModuleView::GetStarted);

        holder->Kill();
        PersistenceManager::Instance().Kept().Flush(file.NativePath());
        ASSERT_TRUE(preview->UpdateSubProjects());
        std::vector<std::string> left;
        for (const auto& record : preview->SubProjects())
            if (const auto item = std::dynamic_pointer_cast<ProjectItem>(record);
                item && item->ItemType == kind)
                left.push_back(item->Id().GuidString());
        EXPECT_EQ(left, std::vector<std::string>{kept->Id().GuidString()});
    }
}
