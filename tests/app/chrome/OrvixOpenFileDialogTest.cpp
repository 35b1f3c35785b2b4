// The project open dialog offers folders and the files whose extension is one of its filter's,
// letter case ignored, and answers nothing the filter refuses.
#include "app/chrome/OrvixOpenFileDialog.h"

#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class OrvixOpenFileDialogTest : public testing::Test {
protected:
    platform::FolderItem File(const std::string& name) {
        fs::create_directories(home.Documents());
        std::ofstream(home.Documents() / name) << "x";
        return platform::FolderItem(home.Documents() / name);
    }

    testsupport::TempHome home;
    testsupport::ScopedDialogs dialogs;
};

TEST_F(OrvixOpenFileDialogTest, FilesAreOfferedByTheirRealExtensionIgnoringCase) {
    const struct {
        const char* filter;
        const char* name;
        bool offered;
    } cases[] = {
        {".OSD", "Wedding.OSD", true},      {".OSD", "wedding.osd", true}, {".OSD", "Wedding.OsD", true},
        {".osd", "Wedding.osd.zip", false}, {".osd", "notes.txt", false},  {".osd", "backuposd", false},
        {".osd", "Smith.xosd", false},      {".osd", ".osd", false},       {".osd;.osa", "App.osa", true},
        {".osd; .osa", "App.OSA", true},    {"osd", "Wedding.osd", true},  {".jpeg", "Photo.JPEG", true},
        {".jpeg", "Photo.jpg", false},      {"", "notes.txt", true},       {";", "notes.txt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.name);
        OrvixOpenFileDialog dialog;
        dialog.SetCustomFilter(c.filter);
        EXPECT_EQ(dialog.FilterItem(File(c.name)), !c.offered);
    }
}

TEST_F(OrvixOpenFileDialogTest, FoldersAreAlwaysOffered) {
    fs::create_directories(home.Documents() / "Archive.osd");
    fs::create_directories(home.Documents() / "Shoots");
    OrvixOpenFileDialog dialog;
    dialog.SetCustomFilter(".osd");
    EXPECT_FALSE(dialog.FilterItem(platform::FolderItem(home.Documents() / "Archive.osd")));
    EXPECT_FALSE(dialog.FilterItem(platform::FolderItem(home.Documents() / "Shoots")));
}

TEST_F(OrvixOpenFileDialogTest, OnlyAnOfferedFileIsAnswered) {
    OrvixOpenFileDialog dialog;
    dialog.AddType({"Orvix Software Database", "*.OSD"});
    dialog.SetCustomFilter(".OSD");
    dialog.SetWindowTitle("Open Project");
    dialog.SetInitialDirectory(platform::FolderItem(home.Documents()));

    const auto project = File("Smith.OSD");
    dialogs->QueueFile(project.NativePathText());
    dialog.ShowDialog();
    ASSERT_EQ(dialog.FileCount(), 1u);
    EXPECT_EQ(dialog.Files(0), project);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().message, "Open Project");
    EXPECT_EQ(shown.front().buttons, std::vector<std::string>{".OSD"});

    const auto notes = File("notes.txt");
    dialogs->QueueFile(notes.NativePathText());
    dialog.ShowDialog();
    EXPECT_EQ(dialog.FileCount(), 0u);
    EXPECT_EQ(dialog.RefusedItem(), notes);

    // A folder is offered to move through, not answered as a choice.
    dialogs->QueueFile(home.Documents().string());
    dialog.ShowDialog();
    EXPECT_EQ(dialog.FileCount(), 0u);

    dialogs->QueueFile(std::nullopt);
    dialog.ShowDialog();
    EXPECT_EQ(dialog.FileCount(), 0u);
    EXPECT_FALSE(dialog.RefusedItem());
}

} // namespace
