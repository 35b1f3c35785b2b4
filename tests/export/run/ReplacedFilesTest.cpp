// The question before an export replaces files already in its folder, and the words of an export
// whose files could not be written.
#include "export/run/ReplacedFiles.h"
#include "export/run/ExportFailures.h"

#include "core/log/AppLog.h"
#include "support/FileModes.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ReplacedFilesTest : public testing::Test {
protected:
    ReplacedFilesTest() {
        fs::create_directories(first / "jpg-80-2048px");
        fs::create_directories(second);
    }
    static void Put(const fs::path& file) { std::ofstream(file) << "another album's page"; }
    std::vector<platform::FolderItem> Files(const fs::path& folder,
                                            const std::vector<std::string>& names) const {
        std::vector<platform::FolderItem> files;
        for (const auto& name : names)
            files.emplace_back(folder / name);
        return files;
    }

    testsupport::TempHome home;
    testsupport::ScopedDialogs dialogs;
    fs::path first = home.Root() / "Print";
    fs::path second = home.Root() / "Print B";
};

TEST_F(ReplacedFilesTest, NothingIsAskedWhenNoFileOfTheExportIsThere) {
    Put(first / "unrelated.jpg");
    EXPECT_EQ(ReplacedFiles::Ask(platform::FolderItem(first), Files(first, {"Cover.jpg", "001-002.jpg"})),
              ReplacedFiles::Answer::Replace);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(ReplacedFilesTest, TheQuestionCountsTheFilesNamesTheFirstFiveAndMapsEachButton) {
    const std::vector<std::string> names = {"Cover.jpg",
                                            "001-002.jpg",
                                            "003-004.jpg",
                                            "005-006.jpg",
                                            "007-008.jpg",
                                            "009-010.jpg",
                                            "jpg-80-2048px/portrait.jpg",
                                            "new.jpg"};
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        Put(first / names[i]);
    const struct {
        int button;
        ReplacedFiles::Answer answer;
    } cases[] = {{0, ReplacedFiles::Answer::Cancel},
                 {1, ReplacedFiles::Answer::ChooseAnotherFolder},
                 {2, ReplacedFiles::Answer::Replace}};
    for (const auto& c : cases) {
        dialogs->QueueAnswer(c.button);
        EXPECT_EQ(ReplacedFiles::Ask(platform::FolderItem(first), Files(first, names)), c.answer) << c.button;
    }
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].message, "7 files in \"" + first.string() + "\" would be replaced by this export.");
    EXPECT_EQ(shown[0].explanation, "Cover.jpg\n001-002.jpg\n003-004.jpg\n005-006.jpg\n007-008.jpg\n...and 2 "
                                    "more\n\nReplace them, choose another folder, or cancel and keep them.");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Cancel", "Choose Another Folder", "Replace"}));
    // A file in a subfolder is named by its place in the folder.
    EXPECT_EQ(
        ReplacedFiles::Existing(platform::FolderItem(first), Files(first, {"jpg-80-2048px/portrait.jpg"})),
        std::vector<std::string>{"jpg-80-2048px/portrait.jpg"});
}

TEST_F(ReplacedFilesTest, AnotherFolderIsAskedForUntilOneTakesTheFilesOrTheQuestionIsCancelled) {
    Put(first / "Cover.jpg");
    const auto filesIn = [this](const platform::FolderItem& folder) {
        return Files(folder.NativePath(), {"Cover.jpg"});
    };
    struct Case {
        std::vector<int> buttons;
        std::vector<std::optional<fs::path>> chooser; // what the chooser answers, in turn
        std::optional<fs::path> result;
        int chosen; // chooser shown
    };
    const Case cases[] = {
        {{1}, {second}, second, 1},             // another folder, without such files: no question
        {{1, 1}, {first, second}, second, 2},   // the same folder again is asked about again
        {{1}, {std::nullopt}, std::nullopt, 1}, // the chooser cancelled
        {{0}, {}, std::nullopt, 0},             // Cancel
        {{2}, {}, first, 0},                    // Replace
    };
    for (const auto& c : cases) {
        for (const int button : c.buttons)
            dialogs->QueueAnswer(button);
        int chosen = 0;
        const auto result = ReplacedFiles::Confirm(
            platform::FolderItem(first),
            [&]() -> std::optional<platform::FolderItem> {
                const auto answer = c.chooser.at(static_cast<std::size_t>(chosen++));
                return answer ? std::optional(platform::FolderItem(*answer)) : std::nullopt;
            },
            filesIn);
        SCOPED_TRACE(testing::PrintToString(c.buttons));
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(result ? std::optional(result->NativePath()) : std::nullopt, c.result);
    }
}

TEST_F(ReplacedFilesTest, AFailureSummarySaysWhyInTheFolderTermsAndWhereTheLogIs) {
    const auto log = AppLog::LogFile().NativePathText();
    const auto summary = ExportFailures::Describe(
        2, 3, ExportFailures::Reason(platform::FolderItem(first), "003.jpg", "SaveFile failed"));
    EXPECT_EQ(summary.Message,
              "2 of 3 files could not be written. The first, \"003.jpg\", failed: SaveFile failed");
    EXPECT_EQ(summary.Explanation, "The application log lists each one with the reason: " + log);

    EXPECT_EQ(ExportFailures::Reason(platform::FolderItem(home.Root() / "gone"), "001.jpg", "x"),
              "The folder \"" + (home.Root() / "gone").string() + "\" does not exist.");
    const testsupport::ScopedImmutable locked(first);
    if (!locked.Held())
        GTEST_SKIP() << "the file system does not lock folders here";
    EXPECT_EQ(ExportFailures::Reason(platform::FolderItem(first), "001.jpg", "x"),
              "The folder \"" + first.string() +
                  "\" cannot be written to: choose another folder, or allow writing in it.");
}

} // namespace
