// Importing a project file of the earlier version: the copy is made under the name the dialog
// confirms, opened (and so migrated), and the picked file keeps its bytes; refusals say why and
// write nothing.
#include "support/FreshSingletons.h"
#include "support/LegacyProjectDatabase.h"
#include "support/ProjectFileFixture.h"

#include "core/events/EventManager.h"
#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Destination = ProjectManager::ImportDestination;

class ProjectImportTest : public projectfixtures::ProjectFileTest {
protected:
    ProjectImportTest() {
        std::filesystem::create_directories(Picked());
        std::filesystem::create_directories(Chosen());
        Manager().Shell().ImportDestinationDialog = [this](const Destination& offered,
                                                           const std::string& header) {
            proposed.push_back(offered.Name);
            proposedFolders.push_back(offered.Folder.NativePath());
            headers.push_back(header);
            if (!answer)
                return std::optional<Destination>();
            return std::optional<Destination>(
                Destination{platform::FolderItem(answer->folder), answer->name.value_or(offered.Name)});
        };
        // Stands in for opening without the version check: the load migrates the file.
        Manager().Shell().OpenProjectFile = [this](const platform::FolderItem& file) {
            opened.push_back(file.NativePath());
            ProjectFileInfo info;
            info.ProjectDbFile = file;
            return DatabaseManager::Instance().LoadProjectDatabase(&info);
        };
    }

    static ProjectManager& Manager() { return ProjectManager::Instance(); }
    std::filesystem::path Picked() const { return home.Documents() / "Old"; }
    std::filesystem::path Chosen() const { return home.Documents() / "New"; }

    // The earlier version's project file, and its bytes as written.
    std::filesystem::path EarlierProject(const std::string& fileName = "Smith Wedding.osd") {
        const auto file = Picked() / fileName;
        testsupport::WriteFirstReleaseProject(testsupport::Connections(), file);
        return file;
    }
    static int Version(const std::filesystem::path& file) {
        return DatabaseManager::Instance().GetSchemaVersion(platform::FolderItem(file),
                                                            DatabaseKeys::ProjectKey());
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs->ShownDialogs())
            messages.push_back(shown.message);
        return messages;
    }
    std::size_t FilesIn(const std::filesystem::path& folder) const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    struct Answer {
        std::filesystem::path folder;
        std::optional<std::string> name; // the proposed name when not given
    };
    std::optional<Answer> answer = Answer{Chosen(), std::nullopt};
    std::vector<std::string> proposed;
    std::vector<std::filesystem::path> proposedFolders;
    std::vector<std::string> headers;
    std::vector<std::filesystem::path> opened;
    testsupport::ScopedDialogs dialogs;
    testsupport::FreshSingletons singletons;
};

TEST_F(ProjectImportTest, EarlierFileIsCopiedUnderItsUpgradeNameOpenedAndMigratedWithTheSourceUntouched) {
    const auto source = EarlierProject();
    const auto before = testsupport::ReadFile(source);

    ASSERT_TRUE(Manager().ImportProject(platform::FolderItem(source)));

    EXPECT_EQ(proposed, std::vector<std::string>{"Smith Wedding v7 Upgrade"});
    EXPECT_EQ(headers, std::vector<std::string>{"IMPORT V6 PROJECT"});
    const auto copy = Chosen() / "Smith Wedding v7 Upgrade.osd";
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{copy});
    EXPECT_EQ(Version(copy), DatabaseManager::kProjectSchemaVersion);
    EXPECT_EQ(Text(platform::FolderItem(copy), "SELECT Name FROM Project"), "Smith wedding");
    EXPECT_EQ(testsupport::ReadFile(source), before);
    EXPECT_EQ(Version(source), 1);
    EXPECT_EQ(FilesIn(Picked()), 1u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ProjectImportTest, FilesThatAreNotProjectFilesOfOursAreRefusedBeforeTheDialog) {
    const auto missing = Picked() / "Gone.osd";
    const auto bak = Picked() / "Smith.osd.bak";
    const auto plain = Picked() / "Smith";
    testsupport::WriteFile(bak, "x");
    testsupport::WriteFile(plain, "x");
    const std::string invalid = ProjectManager::kInvalidImportFormat;
    const struct {
        std::optional<platform::FolderItem> file;
        std::vector<std::string> messages;
    } cases[] = {
        {std::nullopt, {}},
        {platform::FolderItem(missing), {"Could not find " + missing.string()}},
        {platform::FolderItem(bak), {invalid}},
        {platform::FolderItem(plain), {invalid}},
    };
    std::size_t shown = 0;
    for (const auto& c : cases) {
        EXPECT_FALSE(Manager().ImportProject(c.file));
        const auto messages = Messages();
        EXPECT_EQ(
            std::vector<std::string>(messages.begin() + static_cast<std::ptrdiff_t>(shown), messages.end()),
            c.messages);
        shown = messages.size();
    }
    EXPECT_TRUE(proposed.empty());
    EXPECT_EQ(FilesIn(Chosen()), 0u);
}

TEST_F(ProjectImportTest, ExtensionInCapitalsIsAccepted) {
    const auto source = EarlierProject("Jones.OSD");
    ASSERT_TRUE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(proposed, std::vector<std::string>{"Jones v7 Upgrade"});
    EXPECT_TRUE(std::filesystem::exists(Chosen() / "Jones v7 Upgrade.osd"));
}

TEST_F(ProjectImportTest, CancellingTheDialogWritesNothing) {
    const auto source = EarlierProject();
    answer.reset();
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(FilesIn(Chosen()), 0u);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ProjectImportTest, TypedNameBecomesOneProjectFileName) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"A.osd copy", "A copy.osd"},
                 {"Smith", "Smith.osd"},
                 {"x.OSD.osd", "x.osd"},
                 {"A..osdosd", "A.osd.osd"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFiles::NormalizeProjectName(c.name), c.file) << c.name;

    const auto source = EarlierProject();
    answer->name = "A.osd copy";
    ASSERT_TRUE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{Chosen() / "A copy.osd"});
}

TEST_F(ProjectImportTest, NameThatLeavesTheChosenFolderIsRefused) {
    const auto source = EarlierProject();
    for (const char* name : {"../Escaped", "sub/Name", ".osd", "..", ""}) {
        answer->name = name;
        EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source))) << name;
    }
    EXPECT_EQ(FilesIn(Chosen()), 0u);
    EXPECT_FALSE(std::filesystem::exists(home.Documents() / "Escaped.osd"));
    EXPECT_TRUE(opened.empty());
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "\"../Escaped\" cannot be used as a project file name.");
}

// The copy is proposed in the folder new projects go to while it is there, else in the Documents
// folder, under a name no file there has.
TEST_F(ProjectImportTest, TheCopyIsProposedInAFolderThatIsThereUnderAFreeName) {
    const auto source = EarlierProject();
    answer.reset();
    Manager().Settings().SetPreference(ProjectFiles::kNewProjectLocationKey, Variant(Chosen().string()));
    testsupport::WriteFile(Chosen() / "Smith Wedding v7 Upgrade.osd", "an older copy");
    testsupport::WriteFile(Chosen() / "Smith Wedding v7 Upgrade 2.osd", "another");
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));
    std::filesystem::remove_all(Chosen());
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(proposed, (std::vector<std::string>{"Smith Wedding v7 Upgrade 3", "Smith Wedding v7 Upgrade"}));
    EXPECT_EQ(proposedFolders, (std::vector<std::filesystem::path>{Chosen(), home.Documents()}));
}

TEST_F(ProjectImportTest, AnExistingFileOfTheNameIsReplacedByTheCopy) {
    const auto source = EarlierProject();
    const auto target = Chosen() / "Smith Wedding v7 Upgrade.osd";
    testsupport::WriteFile(target, "an older copy");
    Manager().Shell().OpenProjectFile = [](const platform::FolderItem&) { return true; };

    ASSERT_TRUE(Manager().ImportProject(platform::FolderItem(source)));

    EXPECT_EQ(testsupport::ReadFile(target), testsupport::ReadFile(source));
    EXPECT_EQ(FilesIn(Chosen()), 1u); // no temporary file left beside it
}

TEST_F(ProjectImportTest, TheCopyNeverReplacesThePickedFileOrTheOpenProject) {
    const auto source = EarlierProject();
    const auto before = testsupport::ReadFile(source);
    answer = Answer{Picked(), "Smith Wedding"};
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(testsupport::ReadFile(source), before);

    auto open = NewProjectFile("Current");
    Manager().SetCurrentProject(open);
    const auto openBefore = testsupport::ReadFile(open->ProjectDbFile->NativePath());
    answer = Answer{Folder(), "Current"};
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(testsupport::ReadFile(open->ProjectDbFile->NativePath()), openBefore);

    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Messages(), (std::vector<std::string>{ProjectManager::kImportOverSource,
                                                    ProjectManager::kImportOverOpenProject}));
}

TEST_F(ProjectImportTest, FailuresAfterTheDialogShowTheirMessageAndGiveFalse) {
    const auto source = EarlierProject();
    Manager().Shell().OpenProjectFile = [](const platform::FolderItem&) { return false; };
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));

    Manager().Shell().OpenProjectFile = [](const platform::FolderItem&) -> bool {
        throw FException("disk full");
    };
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"disk full"});
}

TEST_F(ProjectImportTest, FailuresBeforeTheCopyShowCouldNotCreate) {
    const auto source = EarlierProject();
    Manager().Shell().ImportDestinationDialog = [](const Destination&,
                                                   const std::string&) -> std::optional<Destination> {
        throw FException("no screen");
    };
    EXPECT_FALSE(Manager().ImportProject(platform::FolderItem(source)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Could not create the specified project.\n\nno screen"});
    EXPECT_EQ(FilesIn(Chosen()), 0u);
}

} // namespace

namespace {

TEST_F(ProjectImportTest, AnImportWithoutItsDialogOrOpenerIsAWiringFaultNotAMessage) {
    const auto source = EarlierProject();
    const auto dialog = Manager().Shell().ImportDestinationDialog;
    Manager().Shell().OpenProjectFile = nullptr;
    EXPECT_THROW(Manager().ImportProject(platform::FolderItem(source)), FException);
    Manager().Shell().OpenProjectFile = [](const platform::FolderItem&) { return true; };
    Manager().Shell().ImportDestinationDialog = nullptr;
    EXPECT_THROW(Manager().ImportProject(platform::FolderItem(source)), FException);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(proposed.empty());
    EXPECT_EQ(FilesIn(Chosen()), 0u);
    Manager().Shell().ImportDestinationDialog = dialog;
}

TEST_F(ProjectImportTest, OpeningAnEarlierFileImportsItAndOpensTheCopy) {
    const auto source = EarlierProject();
    const auto before = testsupport::ReadFile(source);
    // The manager as the program has it: opening goes through the import and opens the copy.
    auto dialog = Manager().Shell().ImportDestinationDialog;
    ProjectManager::Reset();
    Manager().Shell().ImportDestinationDialog = dialog;

    EventManager bus;

    ASSERT_TRUE(Manager().Open(platform::FolderItem(source), false));

    const auto copy = Chosen() / "Smith Wedding v7 Upgrade.osd";
    ASSERT_NE(Manager().CurrentProject(), nullptr);
    ASSERT_TRUE(Manager().CurrentProject()->ProjectDbFile.has_value());
    EXPECT_EQ(Manager().CurrentProject()->ProjectDbFile->NativePath(), copy);
    EXPECT_EQ(Manager().CurrentProject()->Name, "Smith wedding");
    EXPECT_EQ(Version(copy), DatabaseManager::kProjectSchemaVersion);
    EXPECT_EQ(testsupport::ReadFile(source), before);
}

} // namespace
