// Creating and opening projects: file names, the round trip of a project through its file, the
// project events, the dialogs, files that are not projects, and loading while saves run.
#include "support/OpenProjectFixture.h"

#include "core/config/AppConfig.h"
#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "model/project/ImageTasks.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/FileModes.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <fstream>

using projectfixtures::OpenProjectTest;
using Kind = GlobalDefs::EnumSubProjects;

namespace {

class ProjectCreateOpenTest : public OpenProjectTest {
protected:
    // Answers the new-project dialog with that name in the test folder.
    void ChooseNewProject(const std::string& name) {
        Manager().Shell().AskNewProject = [this, name] {
            return std::optional<ProjectManager::NewProjectChoice>({name, platform::FolderItem(Folder())});
        };
    }
    std::vector<std::string> ShownMessages() {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs->ShownDialogs())
            messages.push_back(shown.message);
        return messages;
    }
};

} // namespace

TEST_F(ProjectCreateOpenTest, ProjectNamesBecomeFileNamesEndingInOneSmallLetterExtension) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"Smith", "Smith.osd"},
                 {"Smith.OSD", "Smith.osd"},
                 {"Smith.osd.osd", "Smith.osd"},
                 {"my.osdfile", "myfile.osd"},
                 {"", ".osd"},
                 {"a.OsD.b", "a.b.osd"},
                 {"Smith.os", "Smith.os.osd"},
                 {"..osd", "..osd"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFiles::NormalizeProjectName(c.name), c.file) << c.name;
}

TEST_F(ProjectCreateOpenTest, AProjectRoundTripsThroughItsFile) {
    ChooseNewProject("Smith wedding");
    ASSERT_TRUE(Manager().NewProject());
    const auto created = Manager().CurrentProject();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Name, "Smith wedding.osd");
    EXPECT_TRUE(FileIn("Smith wedding.osd").Exists());

    AddSavedImage("IMG_0001.jpg");
    AddSavedImage("IMG_0002.jpg");
    auto album = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Album, "Ceremony");
    Manager().SubProjectList().Map()[0].push_back(album);
    Manager().SetCurrentAlbum(album);
    Manager().SaveProject("Saving");
    Manager().CloseProject();
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
    EXPECT_TRUE(Manager().Images().empty());

    ASSERT_TRUE(Manager().Open(FileIn("Smith wedding.osd"), false));
    const auto opened = Manager().CurrentProject();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, created);
    EXPECT_EQ(opened->Id(), created->Id());
    EXPECT_EQ(opened->Name, "Smith wedding.osd");
    ASSERT_EQ(Manager().Images().size(), 2u);
    EXPECT_EQ(Manager().Images()[0]->FileName(), "IMG_0001.jpg");
    EXPECT_EQ(Manager().Images()[1]->FileName(), "IMG_0002.jpg");
    ASSERT_EQ(Manager().SubProjectList().Map()[0].size(), 1u);
    EXPECT_EQ(Manager().SubProjectList().Map()[0][0]->Id(), album->Id());
    EXPECT_EQ(Manager().SubProjectList().Map()[0][0]->Name, "Ceremony");
    EXPECT_EQ(Manager().SubProjectList().Current(), nullptr);
    EXPECT_TRUE(Manager().Thumbnails().Timer().IsRunning());
    EXPECT_NE(Manager().CurrentProjectPreview(), nullptr);
    EXPECT_EQ(recentFiles, (std::vector<std::string>{"Smith wedding.osd", "Smith wedding.osd"}));
    EXPECT_TRUE(ShownMessages().empty());
}

// A photographer's projects are theirs alone, whatever the umask: the projects folder the program
// makes and a new project's file, there or in a folder of the photographer's choosing (and the
// journal the engine writes beside it), can be read by no other local user.
TEST_F(ProjectCreateOpenTest, ProjectFilesAndTheProjectsFolderAreTheUsersAlone) {
    const testsupport::ScopedUmask umask(022);
    const auto projects = AppConfig::ProjectsFolder().NativePath();
    for (auto folder = projects; folder != home.Documents(); folder = folder.parent_path())
        EXPECT_EQ(testsupport::PermissionBits(folder), 0700) << folder;
    for (const auto& folder : {projects, Folder()}) {
        Manager().Shell().AskNewProject = [&] {
            return std::optional<ProjectManager::NewProjectChoice>(
                {"Smith wedding", platform::FolderItem(folder)});
        };
        ASSERT_TRUE(Manager().NewProject());
        AddSavedImage("IMG_0001.jpg");
        Manager().SaveProject("Saving");
        EXPECT_EQ(testsupport::PermissionBits(folder / "Smith wedding.osd"), 0600) << folder;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(testsupport::PermissionBits(entry.path()) & 077, 0) << entry.path();
    }
}

TEST_F(ProjectCreateOpenTest, ProjectEventsComeInTheirOrder) {
    Create("Alpha.osd");
    Create("Beta.osd");
    EXPECT_EQ(events, (std::vector<std::string>{"4 Alpha.osd", "21 Added Alpha.osd", "4 Beta.osd",
                                                "21 Added Beta.osd"}));

    // Open unloads first, so the unloading event carries no project.
    events.clear();
    ASSERT_TRUE(Manager().Open(FileIn("Alpha.osd"), false));
    EXPECT_EQ(events, (std::vector<std::string>{"14 none", "4 Alpha.osd"}));

    // Loaded directly, the open project is announced as the one unloading.
    events.clear();
    auto beta =
        std::dynamic_pointer_cast<Project>(PersistenceManager::Instance().GetProject(FileIn("Beta.osd")));
    ASSERT_TRUE(Manager().LoadProject(beta));
    EXPECT_EQ(events, (std::vector<std::string>{"14 Alpha.osd", "4 Beta.osd"}));
    EXPECT_EQ(Manager().CurrentProject(), beta);
}

TEST_F(ProjectCreateOpenTest, LoadingTheOpenProjectAgainSavesItEmptiesTheHistoryAndFiresNothing) {
    const auto project = Create("Alpha.osd");
    Execute(FileIn("Alpha.osd"), "UPDATE Project SET LastModified = '2001-01-01 00:00:00'");
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    History::SetTarget(page, false);
    History::Record();
    events.clear();

    auto again =
        std::dynamic_pointer_cast<Project>(PersistenceManager::Instance().GetProject(FileIn("Alpha.osd")));
    EXPECT_TRUE(Manager().LoadProject(again));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Manager().CurrentProject(), project);
    EXPECT_NE(Text(FileIn("Alpha.osd"), "SELECT LastModified FROM Project"), "2001-01-01 00:00:00");
    EXPECT_EQ(History::Target(), nullptr);
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_TRUE(History::BackgroundSaveEnabled());
}

TEST_F(ProjectCreateOpenTest, NewProjectReplacesAnExistingFileOfItsName) {
    Create("Smith.osd");
    AddSavedImage("IMG_0001.jpg");
    Create("Other.osd");

    ChooseNewProject("Smith.OSD");
    ASSERT_TRUE(Manager().NewProject());
    EXPECT_EQ(Manager().CurrentProject()->Name, "Smith.osd");
    EXPECT_EQ(Text(FileIn("Smith.osd"), "SELECT COUNT(*) FROM Images"), "0");
    EXPECT_EQ(Text(FileIn("Smith.osd"), "SELECT COUNT(*) FROM Project"), "1");
}

TEST_F(ProjectCreateOpenTest, ANameThatIsNoSingleFileNameInTheFolderCreatesAndDeletesNothing) {
    // A project file beside the chosen folder, which "../Victim" would name.
    const auto victim = home.Documents() / "Victim.osd";
    std::ofstream(victim) << "not to be deleted";
    std::filesystem::create_directories(Folder() / "Taken.osd");
    const auto open = Create("Open.osd");

    for (const std::string name : {"../Victim", "../Victim.osd", "sub/Smith", "Taken", "Open"}) {
        ChooseNewProject(name);
        EXPECT_FALSE(Manager().NewProject()) << name;
        EXPECT_EQ(Manager().CurrentProject(), open) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(victim));
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "Taken.osd"));
    EXPECT_EQ(Text(FileIn("Open.osd"), "SELECT COUNT(*) FROM Project"), "1");
    const auto messages = ShownMessages();
    ASSERT_EQ(messages.size(), 5u);
    for (const auto& message : messages)
        EXPECT_EQ(message.rfind(std::string(ProjectManager::kCouldNotCreateNewProject) + "\n\n", 0), 0u)
            << message;
}

TEST_F(ProjectCreateOpenTest, ACancelledDialogChangesNothing) {
    const auto open = Create("Open.osd");
    events.clear();
    EXPECT_FALSE(Manager().NewProject());
    EXPECT_FALSE(Manager().Open());
    EXPECT_EQ(Manager().CurrentProject(), open);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(SettingsManager::Instance().GetPreference(ProjectManager::kProjectOpenLastLocationKey).ToText(),
              "");
}

TEST_F(ProjectCreateOpenTest, TheOpenDialogStartsInTheLastFolderUsedAndRemembersIt) {
    Create("Alpha.osd");
    Create("Beta.osd");
    std::vector<std::string> starts;
    Manager().Shell().ChooseProjectFile = [&](const std::string& title,
                                              const std::optional<platform::FolderItem>& start) {
        EXPECT_EQ(title, "Open Project");
        starts.push_back(start ? start->NativePathText() : "none");
        return std::optional<platform::FolderItem>(FileIn("Alpha.osd"));
    };
    ASSERT_TRUE(Manager().Open());
    ASSERT_TRUE(Manager().Open());
    EXPECT_EQ(Manager().CurrentProject()->Name, "Alpha.osd");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], home.Documents().string());
    EXPECT_EQ(starts[1], Folder().string());
}

TEST_F(ProjectCreateOpenTest, ARefusedFileIsShownWithItsReasonAndTheOpenProjectStays) {
    const auto open = Create("Open.osd");
    // A project of forty photographs, its file then cut to `kept` of its bytes.
    const auto cutShort = [this, &open](const std::filesystem::path& file,
                                        const std::function<std::size_t(std::size_t)>& kept) {
        Create(file.filename().string());
        for (int i = 0; i < 40; ++i)
            AddSavedImage("IMG_" + std::to_string(1000 + i) + ".jpg");
        Manager().SaveProject("Saving");
        Manager().LoadProject(open);
        testsupport::Connections()->CloseAllDatabaseConnections();
        auto bytes = testsupport::ReadFile(file);
        bytes.resize(kept(bytes.size()));
        testsupport::WriteFile(file, bytes);
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"Notes.osd",
         [](const std::filesystem::path& file) {
             testsupport::WriteFile(file, "plain text, not a database");
         },
         DatabaseManager::kProjectFileUnreadable},
        {"Random.osd",
         [](const std::filesystem::path& file) {
             std::string bytes(8192, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
             testsupport::WriteFile(file, bytes);
         },
         DatabaseManager::kProjectFileUnreadable},
        {"Other key.osd",
         [](const std::filesystem::path& file) {
             platform::SQLiteDatabase db(testsupport::Connections(), file, "another installation's key");
             ASSERT_TRUE(db.CreateDatabaseFile());
             ASSERT_TRUE(db.SQLExecute("CREATE TABLE Project (Id TEXT)"));
         },
         DatabaseManager::kProjectFileUnreadable},
        {"Cut.osd",
         [this, &open](const std::filesystem::path& file) {
             Create(file.filename().string());
             Manager().LoadProject(open);
             testsupport::Connections()->CloseAllDatabaseConnections();
             auto bytes = testsupport::ReadFile(file);
             bytes.resize(bytes.size() - 100);
             testsupport::WriteFile(file, bytes);
         },
         DatabaseManager::kProjectFileDamaged},
        // A copy or a download that stopped short: half of the file, or all but its last page.
        {"Half.osd",
         [&](const std::filesystem::path& file) {
             cutShort(file, [](std::size_t size) { return size / 2; });
         },
         DatabaseManager::kProjectFileDamaged},
        {"Last page cut.osd",
         [&](const std::filesystem::path& file) {
             cutShort(file, [](std::size_t size) { return size - 4096; });
         },
         DatabaseManager::kProjectFileDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = FileIn(c.name);
        c.make(file.NativePath());
        ASSERT_EQ(Manager().CurrentProject(), open);
        testsupport::Connections()->CloseAllDatabaseConnections();
        const auto bytes = testsupport::ReadFile(file.NativePath());
        events.clear();
        const auto shownBefore = dialogs->ShownDialogs().size();

        for (const bool skipVersionCheck : {false, true}) {
            EXPECT_FALSE(Manager().Open(file, skipVersionCheck));
            EXPECT_EQ(Manager().CurrentProject(), open);
            EXPECT_EQ(DatabaseManager::Instance().ProjectDataFile(), open->ProjectDbFile);
        }
        EXPECT_TRUE(events.empty());
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), shownBefore + 2);
        EXPECT_EQ(shown.back().message,
                  "The project file " + file.NativePathText() + " could not be opened.");
        EXPECT_EQ(shown.back().explanation, c.reason);
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_EQ(testsupport::ReadFile(file.NativePath()), bytes);
    }
}

// A project file that cannot be written to, or that lies in a folder where no journal can be made,
// is refused with what to do instead of the database's words, and the open project stays.
TEST_F(ProjectCreateOpenTest, AFileOrFolderThatTakesNoWriteIsRefusedWithWhatToDo) {
    const auto open = Create("Open.osd");
    std::filesystem::create_directory(Folder() / "Locked");
    const auto inLockedFolder = platform::FolderItem(Folder() / "Locked" / "Shelf.osd");
    Manager().AddProject("Shelf.osd", inLockedFolder);
    Create("Sealed.osd");
    Manager().LoadProject(open);
    testsupport::Connections()->CloseAllDatabaseConnections();
    for (const auto& [file, locked] : {std::pair{FileIn("Sealed.osd"), FileIn("Sealed.osd").NativePath()},
                                       std::pair{inLockedFolder, Folder() / "Locked"}}) {
        SCOPED_TRACE(file.NativePathText());
        const testsupport::ScopedImmutable immutable(locked);
        if (!immutable.Held())
            GTEST_SKIP() << "files cannot be made immutable here";
        const auto bytes = testsupport::ReadFile(file.NativePath());
        EXPECT_FALSE(Manager().Open(file, false));
        EXPECT_EQ(Manager().CurrentProject(), open);
        const auto shown = dialogs->ShownDialogs();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().message,
                  "The project file " + file.NativePathText() + " could not be opened.");
        EXPECT_EQ(shown.back().explanation, DatabaseManager::kProjectFileReadOnly);
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_EQ(testsupport::ReadFile(file.NativePath()), bytes);
    }
    // Writable again, it opens.
    EXPECT_TRUE(Manager().Open(FileIn("Sealed.osd"), false));
}

// The first page carries the key check; a larger project keeps its schema on several pages, which
// opening reads. One bit changed in any page after the first is damage, never taken for a file of
// another installation's key, and the file is left as it was.
TEST_F(ProjectCreateOpenTest, OneBitChangedInAnyLaterPageIsToldAsDamage) {
    Create("Open.osd");
    Create("Flipped.osd");
    for (int i = 0; i < 40; ++i)
        AddSavedImage("IMG_" + std::to_string(1000 + i) + ".jpg");
    Manager().SaveProject("Saving");
    Manager().Open(FileIn("Open.osd"), false);
    testsupport::Connections()->CloseAllDatabaseConnections();
    const std::string sound = testsupport::ReadFile(FileIn("Flipped.osd").NativePath());
    constexpr std::size_t kPage = 4096;
    ASSERT_GT(sound.size() / kPage, 8u);
    for (std::size_t page = 1; page < sound.size() / kPage; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        std::string flipped = sound;
        flipped[page * kPage + kPage / 2] ^= 0x10;
        testsupport::WriteFile(FileIn("Flipped.osd").NativePath(), flipped);
        EXPECT_EQ(DatabaseManager::Instance().ProjectFileProblem(FileIn("Flipped.osd")),
                  DatabaseManager::kProjectFileDamaged);
        testsupport::Connections()->CloseAllDatabaseConnections();
        EXPECT_EQ(testsupport::ReadFile(FileIn("Flipped.osd").NativePath()), flipped);
    }
}

TEST_F(ProjectCreateOpenTest, AFileOfTheEarlierVersionGoesToTheImport) {
    Create("Old.osd");
    const auto open = Create("Open.osd");
    DatabaseManager::Instance().SetSchemaVersion(FileIn("Old.osd"), DatabaseKeys::ProjectKey(), 24);
    std::vector<std::string> imported;
    Manager().Shell().ImportProject = [&](const platform::FolderItem& file) {
        imported.push_back(file.Name());
        return true;
    };

    EXPECT_TRUE(Manager().Open(FileIn("Old.osd"), false));
    EXPECT_EQ(imported, std::vector<std::string>{"Old.osd"});
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{ProjectManager::kImportPreviousVersion});
    EXPECT_EQ(Manager().CurrentProject(), open);
}

TEST_F(ProjectCreateOpenTest, ADatabaseWithoutItsTablesIsShownAndLeavesNoProjectOpen) {
    Create("Broken.osd");
    Create("Open.osd");
    Execute(FileIn("Broken.osd"), "DROP TABLE CanvasText");
    auto broken =
        std::dynamic_pointer_cast<Project>(PersistenceManager::Instance().GetProject(FileIn("Broken.osd")));
    ASSERT_NE(broken, nullptr);

    EXPECT_FALSE(Manager().LoadProject(broken));
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
    EXPECT_EQ(
        ShownMessages(),
        std::vector<std::string>{"The database for project Broken.osd is not valid and will be removed from "
                                 "the list.  Please contact Orvix Support."});
    EXPECT_TRUE(History::BackgroundSaveEnabled());
}

TEST_F(ProjectCreateOpenTest, LoadingWaitsForTheBackgroundSavesOfTheProjectBefore) {
    Create("Beta.osd");
    Create("Alpha.osd");
    auto album = std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Album, "Saved late");
    History::SetTarget(album, false);
    History::Record();
    History::StartBackgroundSave();
    const auto save = History::SaveThread();
    ASSERT_NE(save, nullptr);

    ASSERT_TRUE(Manager().Open(FileIn("Beta.osd"), false));
    EXPECT_FALSE(save->IsRunning());
    EXPECT_EQ(History::SaveThread(), nullptr);
    EXPECT_EQ(Text(FileIn("Beta.osd"), "SELECT COUNT(*) FROM ProjectItem"), "0");
    EXPECT_TRUE(History::BackgroundSaveEnabled());
}

TEST_F(ProjectCreateOpenTest, AddProjectRefusesAFileThatExists) {
    const auto open = Create("Open.osd");
    EXPECT_THROW(Manager().AddProject("Open.osd", FileIn("Open.osd")), FException);
    EXPECT_EQ(Manager().CurrentProject(), open);
    EXPECT_EQ(Text(FileIn("Open.osd"), "SELECT COUNT(*) FROM Project"), "1");
}

TEST_F(ProjectCreateOpenTest, ProjectNameExistsLooksInTheFolderNewProjectsGoTo) {
    SettingsManager::Instance().SetPreference(ProjectManager::kNewProjectLocationKey,
                                              Variant(Folder().string()));
    EXPECT_FALSE(ProjectFiles::ProjectNameExists(SettingsManager::Instance(), "Smith"));
    Create("Smith.osd");
    EXPECT_TRUE(ProjectFiles::ProjectNameExists(SettingsManager::Instance(), "Smith"));
    EXPECT_TRUE(ProjectFiles::ProjectNameExists(SettingsManager::Instance(), "Smith.OSD"));
    EXPECT_FALSE(ProjectFiles::ProjectNameExists(SettingsManager::Instance(), "../Shoots/Smith"));
}

namespace {

TEST_F(ProjectCreateOpenTest, ProjectFromImageFilesImportsThemOrIsDeletedAgain) {
    std::vector<std::string> imported;
    ProjectImageFiles::Services services;
    services.ImportFiles = [&](const std::vector<platform::FolderItem>& files,
                               GlobalDefs::EnumImportBehaviorType behavior, bool, bool favourites) {
        EXPECT_EQ(behavior, GlobalDefs::EnumImportBehaviorType::AddNew);
        EXPECT_TRUE(favourites);
        for (const auto& file : files)
            imported.push_back(file.Name());
        return true;
    };
    ProjectImageFiles::Register(services);
    const std::vector<platform::FolderItem> photos{platform::FolderItem("/shoot/a.jpg"),
                                                   platform::FolderItem("/shoot/b.jpg")};

    Manager().CreateProjectFromImageFiles("", FileIn("Nothing.osd"), photos, true);
    EXPECT_FALSE(FileIn("Nothing.osd").Exists());
    EXPECT_TRUE(imported.empty());

    Manager().CreateProjectFromImageFiles("Shoot", FileIn("Shoot.osd"), photos, true);
    EXPECT_EQ(imported, (std::vector<std::string>{"a.jpg", "b.jpg"}));
    ASSERT_NE(Manager().CurrentProject(), nullptr);
    EXPECT_TRUE(FileIn("Shoot.osd").Exists());

    // An import that fails takes its new project with it.
    services.ImportFiles = [](const std::vector<platform::FolderItem>&, GlobalDefs::EnumImportBehaviorType,
                              bool, bool) -> bool { throw FException("disk full"); };
    ProjectImageFiles::Register(services);
    EXPECT_THROW(Manager().CreateProjectFromImageFiles("Broken", FileIn("Broken.osd"), photos, false),
                 FException);
    EXPECT_FALSE(FileIn("Broken.osd").Exists());
    EXPECT_EQ(Manager().CurrentProject(), nullptr);

    // An import the photographer cancelled or closed leaves no half-made project behind.
    services.ImportFiles = [](const std::vector<platform::FolderItem>&, GlobalDefs::EnumImportBehaviorType,
                              bool, bool) { return false; };
    ProjectImageFiles::Register(services);
    Manager().CreateProjectFromImageFiles("Halfway", FileIn("Halfway.osd"), photos, false);
    EXPECT_FALSE(FileIn("Halfway.osd").Exists());
    EXPECT_EQ(Manager().CurrentProject(), nullptr);
    ProjectImageFiles::Register({});
}

} // namespace
