// The folder of the open project moved, renamed or deleted while the photographer works: nothing
// ends the program, nothing is made in the file's place, every change made before and after waits
// for the file, the messages say that the folder is gone, and the project can be saved where the
// photographer chooses, with every change, at a save and at the quit alike.
#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/Version.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "model/project/WritesWaiting.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/MainThread.h"
#include "platform/MenuBar.h"
#include "support/CaughtExceptions.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = GlobalDefs::EnumSubProjects;

// The program's window over a project saved in a folder of its own, with a collage; the
// photographer's answers to where the project goes when it is saved elsewhere.
class MovedProjectFolder : public testing::Test {
protected:
    MovedProjectFolder() {
        app.Register();
        app.Event_Open();
        app.SetMenuBar(MainMenuBar::Instance());
        app.AddMenuHandlers();
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
        MainFrame::Instance();
        std::filesystem::create_directories(folder);
        Projects().AddProject("Wedding", file);
        Projects().AddSubProject(Kind::BlogCollage, "Ceremony");
        Projects().SaveProject("Saving");
        Projects().Shell().ImportDestinationDialog = [this](const ProjectFiles::ImportDestination& proposed,
                                                            const std::string& header) {
            asked.push_back(header + ": " + proposed.Name);
            proposedFolders.push_back(proposed.Folder.NativePath());
            return std::optional<ProjectFiles::ImportDestination>(
                ProjectFiles::ImportDestination{platform::FolderItem(elsewhere), "Wedding"});
        };
        std::filesystem::create_directories(elsewhere);
    }
    ~MovedProjectFolder() override {
        MainFrame::ReleaseInstance();
        DatabaseManager::ResetForTesting();
    }

    static ProjectManager& Projects() { return ProjectManager::Instance(); }
    static PendingWrites& Kept() { return PersistenceManager::Instance().Kept(); }
    bool Choose(const std::string& item) { return app.MenuBar()->Choose(item); }
    // Whether a message shown since `from` says the project's folder is gone, in the
    // photographer's words, and offers to save the project elsewhere.
    bool SaidTheFolderIsGone(std::size_t from) {
        const auto shown = dialogs->ShownDialogs();
        return std::any_of(
            shown.begin() + static_cast<std::ptrdiff_t>(from), shown.end(), [&](const auto& s) {
                return s.message.find("is no longer in " + folder.string()) != std::string::npos &&
                       std::find(s.buttons.begin(), s.buttons.end(), kSaveElsewhere) != s.buttons.end();
            });
    }
    // The sub-projects of the kind the file holds, read as a fresh open reads them, with their
    // descriptions.
    static std::vector<std::string> Stored(const std::filesystem::path& project, Kind kind) {
        std::vector<std::string> found;
        Projects().CloseProject();
        EXPECT_TRUE(Projects().Open(platform::FolderItem(project), false));
        for (const auto& item : Projects().SubProjectList().Map()[static_cast<int>(kind)])
            found.push_back(item->Name + (item->Description.empty() ? "" : " (" + item->Description + ")"));
        std::sort(found.begin(), found.end());
        return found;
    }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs dialogs;
    App app{testsupport::Connections()};
    const std::filesystem::path folder = home.Documents() / "Smith Wedding";
    const platform::FolderItem file{folder / "Wedding.osd"};
    const std::filesystem::path elsewhere = home.Root() / "Safe";
    std::vector<std::string> asked;
    std::vector<std::filesystem::path> proposedFolders;
};

} // namespace

// The folder renamed with a change to the collage not saved yet; then a collage, an album from
// its wizard and a wall are added, and the project is saved (File > Save) or the program quits:
// the photographer is told that the folder is gone, saves the project elsewhere, and the file
// there holds everything, the change made before the folder moved among it.
TEST_F(MovedProjectFolder, TheProjectIsSavedElsewhereWithEveryChangeAtASaveAndAtTheQuit) {
    const struct {
        const char* what;
        std::function<void()> keep;
    } endings[] = {
        {"a save", [this] { EXPECT_TRUE(Choose("FileSaveProject")); }},
        {"the quit", [] { Projects().CloseProject(); }},
    };
    testsupport::CaughtExceptions unhandled;
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        std::filesystem::remove_all(elsewhere);
        std::filesystem::create_directories(elsewhere);
        if (!Projects().CurrentProject() || Projects().CurrentProject()->ProjectDbFile != file)
            ASSERT_TRUE(Projects().Open(file, false));
        Projects().LoadSubProject(
            Projects().SubProjectList().Map()[static_cast<int>(Kind::BlogCollage)].front());
        Projects().CurrentCollage()->Description = std::string("For the blog, ") + ending.what;
        const auto moved = home.Documents() / "Smith Wedding (moved)";
        std::filesystem::rename(folder, moved);
        const auto shownBefore = dialogs->ShownDialogs().size();

        platform::CallGuarded([] {
            Projects().AddSubProject(Kind::BlogCollage, "Reception");
            Projects().AddSubProject(Projects().SubProjectList().Make(Kind::Album, Guid(), "Smith"));
            Projects().AddSubProject(Projects().SubProjectList().Make(Kind::Gallery, Guid(), "Living room"));
        });
        EXPECT_TRUE(unhandled.Messages().empty()) << unhandled.Messages().front();
        ASSERT_TRUE(Projects().CurrentGallery());
        EXPECT_EQ(Projects().CurrentGallery()->Name, "Living room");
        EXPECT_FALSE(std::filesystem::exists(file.NativePath())) << "a project file was made in its place";
        EXPECT_TRUE(Kept().HasPending(file.NativePath())) << "the changes are not kept for the file";

        // Save Elsewhere, the first answer.
        const auto project = Projects().CurrentProject();
        dialogs->QueueAnswer(0);
        platform::CallGuarded(ending.keep);
        EXPECT_TRUE(unhandled.Messages().empty()) << unhandled.Messages().front();
        EXPECT_TRUE(SaidTheFolderIsGone(shownBefore));
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), std::string(ProjectManager::kSaveElsewhereHeader) + ": Wedding");
        const auto saved = elsewhere / "Wedding.osd";
        EXPECT_EQ(project->ProjectDbFile->NativePath(), saved);
        EXPECT_FALSE(Kept().HasPending()) << "changes still wait";

        EXPECT_EQ(Stored(saved, Kind::BlogCollage),
                  (std::vector<std::string>{"Ceremony (For the blog, " + std::string(ending.what) + ")",
                                            "Reception (Short Description)"}));
        EXPECT_EQ(Stored(saved, Kind::Album).size(), 1u);
        EXPECT_EQ(Stored(saved, Kind::Gallery).size(), 1u);
        std::filesystem::rename(moved, folder);
    }
}

// A change made while the folder is away reaches the file once the folder is back where it was,
// without a word from the photographer; and a project file deleted while it is open is never made
// again, empty, in its place: the project as it was last saved is saved elsewhere with the change.
TEST_F(MovedProjectFolder, AChangeWaitsForTheFolderToComeBackOrTheFileDeletedToBeSavedElsewhere) {
    const auto collage = Projects().SubProjectList().Map()[static_cast<int>(Kind::BlogCollage)].front();
    Projects().LoadSubProject(collage);
    const auto moved = home.Documents() / "Smith Wedding (moved)";
    std::filesystem::rename(folder, moved);
    Projects().CurrentCollage()->Description = "Back";
    Projects().SaveSubProjects();
    EXPECT_TRUE(Kept().HasPending(file.NativePath()));
    std::filesystem::rename(moved, folder);
    EXPECT_TRUE(platform::RunEventsUntil([] { return !Kept().HasPending(); },
                                         std::chrono::milliseconds(3 * PendingWrites::kRetryMilliseconds)));
    EXPECT_EQ(Stored(file.NativePath(), Kind::BlogCollage), std::vector<std::string>{"Ceremony (Back)"});

    Projects().LoadSubProject(Projects().SubProjectList().Map()[static_cast<int>(Kind::BlogCollage)].front());
    std::filesystem::remove(file.NativePath());
    Projects().CurrentCollage()->Description = "Deleted";
    dialogs->QueueAnswer(0);
    Projects().SaveProject("Saving");
    EXPECT_FALSE(std::filesystem::exists(file.NativePath())) << "a project file was made in its place";
    EXPECT_EQ(Stored(elsewhere / "Wedding.osd", Kind::BlogCollage),
              std::vector<std::string>{"Ceremony (Deleted)"});
}

// The project's file moved away and another project's file copied under its name: the path no
// longer holds the file that was opened, so a change and File > Save (and the retries after it)
// write nothing into the other project's file, byte for byte, and the photographer is told that
// the project's file is gone; Save Elsewhere then keeps the change.
TEST_F(MovedProjectFolder, ASaveIntoAnotherProjectsFileUnderTheProjectsNameIsRefused) {
    const platform::FolderItem other{home.Documents() / "Other.osd"};
    Projects().AddProject("Other", other);
    Projects().AddSubProject(Kind::BlogCollage, "Other's collage");
    Projects().SaveProject("Saving");
    ASSERT_TRUE(Projects().Open(file, false));
    Projects().LoadSubProject(Projects().SubProjectList().Map()[static_cast<int>(Kind::BlogCollage)].front());
    std::filesystem::rename(file.NativePath(), folder / "Wedding (moved).osd");
    std::filesystem::copy_file(other.NativePath(), file.NativePath());
    const auto otherBytes = testsupport::ReadFile(file.NativePath());
    const auto shownBefore = dialogs->ShownDialogs().size();

    Projects().CurrentCollage()->Description = "Replaced";
    dialogs->QueueAnswer(1); // Not Now
    EXPECT_TRUE(Choose("FileSaveProject"));
    platform::RunEventsUntil([] { return false; },
                             std::chrono::milliseconds(2 * PendingWrites::kRetryMilliseconds));
    EXPECT_TRUE(SaidTheFolderIsGone(shownBefore));
    EXPECT_TRUE(testsupport::ReadFile(file.NativePath()) == otherBytes)
        << "the other project's file was written";
    EXPECT_TRUE(Kept().HasPending(file.NativePath())) << "the change is not kept for the project";

    dialogs->QueueAnswer(0); // Save Elsewhere
    EXPECT_TRUE(Choose("FileSaveProject"));
    EXPECT_FALSE(Kept().HasPending()) << "changes still wait";
    EXPECT_TRUE(testsupport::ReadFile(file.NativePath()) == otherBytes);
    EXPECT_EQ(Stored(elsewhere / "Wedding.osd", Kind::BlogCollage),
              std::vector<std::string>{"Ceremony (Replaced)"});
    EXPECT_EQ(Stored(file.NativePath(), Kind::BlogCollage),
              std::vector<std::string>{"Other's collage (Short Description)"});
}

// Save Elsewhere proposes a folder that is there and a name no file there has: the project's own
// folder while it is there (its file deleted, or another project's file put under its name),
// else the folder new projects go to or the Documents folder; never the folder that is gone, nor
// a name whose file it would replace.
TEST_F(MovedProjectFolder, SaveElsewhereProposesAFolderThatIsThereAndAFreeName) {
    Projects().LoadSubProject(Projects().SubProjectList().Map()[static_cast<int>(Kind::BlogCollage)].front());
    const auto moved = home.Documents() / "Smith Wedding (moved)";
    struct Case {
        const char* what;
        std::function<void()> away;
        std::filesystem::path folder;
        const char* name;
    };
    const Case cases[] = {
        {"the folder moved, a project of the name in Documents",
         [&] {
             std::filesystem::rename(folder, moved);
             testsupport::WriteFile(home.Documents() / "Wedding.osd", "another project");
         },
         home.Documents(), "Wedding 2"},
        {"the file deleted", [&] { std::filesystem::remove(file.NativePath()); }, folder, "Wedding"},
        {"another project's file under its name",
         [&] {
             std::filesystem::rename(file.NativePath(), folder / "Wedding (moved).osd");
             testsupport::WriteFile(file.NativePath(), "another project");
         },
         folder, "Wedding 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Projects().CurrentProject() || Projects().CurrentProject()->ProjectDbFile != file) {
            ASSERT_TRUE(Projects().Open(file, false));
            Projects().LoadSubProject(
                Projects().SubProjectList().Map()[static_cast<int>(Kind::BlogCollage)].front());
        }
        c.away();
        Projects().CurrentCollage()->Description = c.what;
        proposedFolders.clear();
        asked.clear();
        dialogs->QueueAnswer(0); // Save Elsewhere
        EXPECT_TRUE(Choose("FileSaveProject"));
        ASSERT_EQ(proposedFolders.size(), 1u);
        EXPECT_EQ(proposedFolders[0], c.folder);
        EXPECT_EQ(asked[0], std::string(ProjectManager::kSaveElsewhereHeader) + ": " + c.name);
        // Back as it was, for the next case.
        dialogs->QueueAnswer(1); // Close Without Saving, should anything wait
        EXPECT_TRUE(Projects().CloseProject());
        dialogs->DropQueued();
        if (std::filesystem::exists(moved))
            std::filesystem::rename(moved, folder);
        if (std::filesystem::exists(folder / "Wedding (moved).osd"))
            std::filesystem::rename(folder / "Wedding (moved).osd", file.NativePath());
        if (!std::filesystem::exists(file.NativePath()))
            std::filesystem::copy_file(elsewhere / "Wedding.osd", file.NativePath());
        std::filesystem::remove(home.Documents() / "Wedding.osd");
        std::filesystem::remove(elsewhere / "Wedding.osd");
    }
}
