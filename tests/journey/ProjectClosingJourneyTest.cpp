// A project the photographer leaves for another keeps what was done in it: a collage with a
// photograph dragged in, then View > Show Dashboard and a double-click on another recent project.
// And a session that logs out while the project's folder is gone and the program asks what to do
// with the changes: the program ends within the time a desktop gives, keeps the changes in its own
// folder, and its next start offers them back, to be saved where the photographer chooses.
#include "JourneyFixture.h"

#include "model/project/KeptProjects.h"
#include "persistence/databases/DatabaseKeys.h"
#include "support/ColumnValues.h"

namespace journey {
namespace {

constexpr At kViewMenu{155, 8};
constexpr At kShowDashboard{215, 119};
constexpr At kSecondRecentProject{kRecentProject.x, kRecentProject.y + 40};
// The middle of the program's questions, and the save-elsewhere window's OK, where the new-project
// window has its own.
constexpr At kQuestion{800, 460};
constexpr At kSaveElsewhereOk = kNewProjectOk;

// What the query finds first in the project file, read by this process.
std::string Stored(const std::filesystem::path& project, const std::string& sql) {
    const auto found =
        testsupport::ColumnValues(project, DatabaseKeys::Derived(DatabaseKeys::ProjectKey()), sql);
    return found.empty() ? "<none>" : found.front();
}

} // namespace

TEST_F(Journey, ACollageLeftForAnotherProjectAndAProjectWhoseFolderWentAtALogoutKeepTheirChanges) {
    Mark("a project with the first card, and another");
    StartWithTheFirstCardImported();
    if (HasFatalFailure())
        return;
    Menu(kViewMenu, kShowDashboard);
    ClickAndWait(kNewProject);
    Click(kProjectName);
    desktop.Type("Other");
    Click(kNewProjectOk);
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    const auto other = home.Documents() / "Other.osd";
    ASSERT_TRUE(std::filesystem::exists(other)) << Why();

    Mark("back in the first project from the dashboard: a collage with a photograph dragged in");
    Menu(kViewMenu, kShowDashboard);
    Shot("1-dashboard");
    DoubleClickAndWait(kSecondRecentProject, 30s);
    const auto empty = MakeANewCollage("Blog");
    ASSERT_TRUE(empty && Near(empty->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "no empty collage" << Why();
    const auto dropped = DragOntoTheEmptyCollage();
    Shot("2-photograph-dragged-in");
    ASSERT_FALSE(Near(dropped->Pixel(kEmptyCollage.x, kEmptyCollage.y), kEmptyCollageGrey))
        << "the photograph did not reach the collage" << Why();

    Mark("the other project from the dashboard");
    Menu(kViewMenu, kShowDashboard);
    DoubleClickAndWait(kSecondRecentProject, 30s);
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    Shot("3-other-project");
    EXPECT_EQ(
        Stored(ProjectFile(), "SELECT count(*) FROM ImageFrame WHERE ImageId IS NOT NULL AND ImageId <> ''"),
        "1")
        << "the collage's photograph was not saved before the other project opened" << Why();

    Mark("its folder gone, Ctrl+Q, and a logout while the program asks");
    const auto moved = home.Root() / "Documents (moved)";
    // The save that meets the project's file gone logs where it looked.
    ExpectLoggedError("PROJDB: the open project's file is no longer at " + other.string());
    std::filesystem::rename(home.Documents(), moved);
    desktop.Key("ctrl+q");
    const auto question = desktop.WaitForScreen(
        [&](const Picture& screen) { return MostlyMessageGround(screen, kQuestion); }, 20s);
    GuideMessageShot("4-question", "closing-folder-gone", kQuestion);
    ASSERT_TRUE(question && MostlyMessageGround(*question, kQuestion))
        << "nothing asked about the changes the gone folder cannot take" << Why();
    EXPECT_TRUE(desktop.EndsOnTerm(5s))
        << "the program did not end within five seconds of the logout" << Why();
    const auto kept = home.AppData() / KeptProjects::kFolderName / "Other.osd";
    ASSERT_TRUE(std::filesystem::exists(kept)) << "the changes were not kept" << Why();
    EXPECT_EQ(testsupport::ReadFile(kept.string() + KeptProjects::kNoteExtension), other.string());

    Mark("the next start offers the project back");
    StartProgram();
    const auto offer = desktop.WaitForScreen(
        [&](const Picture& screen) { return MostlyMessageGround(screen, kQuestion); }, 30s);
    GuideMessageShot("5-offer", "kept-project-offered", kQuestion);
    ASSERT_TRUE(offer && MostlyMessageGround(*offer, kQuestion))
        << "the kept project was not offered" << Why();
    desktop.Key("Return"); // Save Elsewhere…
    ASSERT_TRUE(WaitForLogLine("NewProjectViewModel", 20s)) << "no window to choose the place in" << Why();
    WaitForStill(10s);
    GuideShot("6-save-elsewhere", "kept-project-save-elsewhere", kNewProjectPanel);
    // Proposed in a folder that is there: the project's own and Documents are gone, the home is not.
    Click(kSaveElsewhereOk);
    const auto saved = home.Root() / "Other.osd";
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, 20s)) << Why();
    WaitForColour(kProjectHomeGround, 0xFFFFFF);
    Shot("7-opened");
    EXPECT_EQ(Stored(saved, "SELECT Name FROM Project"), "Other.osd");
    EXPECT_FALSE(std::filesystem::exists(kept)) << "the kept project stayed once saved";
    EXPECT_TRUE(WaitForLogLine("Project File Loaded: 'Other.osd'", 20s)) << "it did not open" << Why();
}

} // namespace journey
