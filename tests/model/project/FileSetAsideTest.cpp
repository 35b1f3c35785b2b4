// Replacing a file only once its replacement stands: the old file waits aside and comes back
// when the replacement fails.
#include "model/project/FileSetAside.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class FileSetAsideTest : public testing::Test {
protected:
    fs::path File() const { return home.Documents() / "Wedding.osd"; }
    void Write(const std::string& text) const {
        fs::create_directories(File().parent_path());
        std::ofstream(File()) << text;
    }
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(File().parent_path()), {}));
    }

    testsupport::TempHome home;
};

} // namespace

TEST_F(FileSetAsideTest, AFailedReplacementPutsTheOldFileBack) {
    Write("old project");
    {
        FileSetAside replaced{testsupport::Connections(), platform::FolderItem(File())};
        ASSERT_TRUE(replaced.Aside());
        EXPECT_FALSE(fs::exists(File()));
        Write("half made");
    }
    EXPECT_EQ(testsupport::ReadFile(File()), "old project");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileSetAsideTest, AKeptReplacementDropsTheOldFile) {
    Write("old project");
    {
        FileSetAside replaced{testsupport::Connections(), platform::FolderItem(File())};
        Write("new project");
        replaced.Keep();
    }
    EXPECT_EQ(testsupport::ReadFile(File()), "new project");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileSetAsideTest, ForAMissingFileNothingIsSetAsideOrRemoved) {
    fs::create_directories(File().parent_path());
    {
        FileSetAside replaced{testsupport::Connections(), platform::FolderItem(File())};
        EXPECT_FALSE(replaced.Aside());
        Write("first project");
    }
    EXPECT_EQ(testsupport::ReadFile(File()), "first project")
        << "with nothing to put back, nothing is removed";
}
