// The walk through a photographer's folders: depth first in name order, links followed but no
// folder entered twice, unreadable and special entries passed over.
#include "platform/FolderWalk.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FolderWalk : public testing::Test {
protected:
    FolderWalk() {
        for (const char* file : {"shoot/b.jpg", "shoot/a.jpg", "shoot/day1/c.jpg", "shoot/day1/deep/d.jpg",
                                 "shoot/z.jpg", "elsewhere/e.jpg"}) {
            fs::create_directories((Root() / file).parent_path());
            testsupport::WriteFile(Root() / file, "x");
        }
    }
    fs::path Root() const { return home.Root(); }
    // The paths visited, relative to the root.
    std::vector<std::string> Walk(bool subFolders) const {
        std::vector<std::string> visited;
        platform::WalkFiles(platform::FolderItem(Root() / "shoot"), subFolders,
                            [&](const platform::WalkedFile& file) {
                                EXPECT_EQ(file.Path().filename().string(), file.Name());
                                EXPECT_EQ(file.Identity(), platform::IdentityOf(file.Path()));
                                visited.push_back(file.Path().lexically_relative(Root()).string());
                                return true;
                            });
        return visited;
    }

    testsupport::TempHome home;
};

} // namespace

TEST_F(FolderWalk, VisitsFilesDepthFirstInNameOrder) {
    EXPECT_EQ(Walk(true), (std::vector<std::string>{"shoot/a.jpg", "shoot/b.jpg", "shoot/day1/c.jpg",
                                                    "shoot/day1/deep/d.jpg", "shoot/z.jpg"}));
    EXPECT_EQ(Walk(false), (std::vector<std::string>{"shoot/a.jpg", "shoot/b.jpg", "shoot/z.jpg"}));
}

TEST_F(FolderWalk, FollowsLinksButEntersNoFolderTwice) {
    // A card reader's folder linked back into itself, a link to another folder, a link to a file,
    // a link leading nowhere and a pipe.
    fs::create_directory_symlink(Root() / "shoot", Root() / "shoot/day1/loop");
    fs::create_directory_symlink(Root() / "elsewhere", Root() / "shoot/linked");
    fs::create_symlink(Root() / "elsewhere/e.jpg", Root() / "shoot/e-link.jpg");
    fs::create_symlink(Root() / "missing.jpg", Root() / "shoot/broken.jpg");
    ASSERT_EQ(::mkfifo((Root() / "shoot/pipe.jpg").c_str(), 0600), 0);

    EXPECT_EQ(Walk(true), (std::vector<std::string>{"shoot/a.jpg", "shoot/b.jpg", "shoot/day1/c.jpg",
                                                    "shoot/day1/deep/d.jpg", "shoot/e-link.jpg",
                                                    "shoot/linked/e.jpg", "shoot/z.jpg"}));
    EXPECT_EQ(platform::IdentityOf(Root() / "shoot/e-link.jpg"),
              platform::IdentityOf(Root() / "elsewhere/e.jpg"));
}

TEST_F(FolderWalk, EndsWhenTheVisitorSaysSo) {
    int visits = 0;
    platform::WalkFiles(platform::FolderItem(Root() / "shoot"), true,
                        [&](const platform::WalkedFile&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
    platform::WalkFiles(platform::FolderItem(Root() / "missing"), true, [&](const platform::WalkedFile&) {
        ADD_FAILURE() << "a missing folder holds no file";
        return true;
    });
}
