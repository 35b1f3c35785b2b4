#include "core/files/Extensions.h"
#include "core/files/ReplacingFile.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FolderItem;

namespace {

class ExtensionsFiles : public testing::Test {
protected:
    testsupport::TempHome home;
    fs::path Root() const { return home.Root(); }
    FolderItem Item(const fs::path& relative) const { return FolderItem(Root() / relative); }
    void Touch(const fs::path& relative) const {
        fs::create_directories((Root() / relative).parent_path());
        testsupport::WriteFile(Root() / relative, "x");
    }
};

} // namespace

TEST_F(ExtensionsFiles, PathExists) {
    Touch("shoots/a.jpg");
    Touch("x/a/b.jpg");
    EXPECT_TRUE(Extensions::PathExists((Root() / "shoots/a.jpg").string()));
    EXPECT_TRUE(Extensions::PathExists((Root() / "shoots//a.jpg").string()));
    EXPECT_FALSE(Extensions::PathExists((Root() / "shoots/b.jpg").string()));
    EXPECT_FALSE(Extensions::PathExists(""));
    EXPECT_FALSE(Extensions::PathExists("/"));
    EXPECT_FALSE(Extensions::PathExists("C:/Photos/a.jpg"));
    // ":" was the old separator; a name containing it never names a child here.
    EXPECT_FALSE(Extensions::PathExists((Root() / "x/a:b.jpg").string()));
}

TEST_F(ExtensionsFiles, PathExistsTestsAColonInANameExactly) {
    Touch("shoots/10:30.jpg");
    EXPECT_TRUE(Extensions::PathExists((Root() / "shoots/10:30.jpg").string()));
    EXPECT_FALSE(Extensions::PathExists((Root() / "shoots/10:31.jpg").string()));
}

TEST_F(ExtensionsFiles, ChildPathExists) {
    Touch("a/b/c.txt");
    EXPECT_TRUE(Extensions::ChildPathExists(Item(""), "a/b/c.txt"));
    EXPECT_FALSE(Extensions::ChildPathExists(Item(""), "a/b/d.txt"));
    EXPECT_FALSE(Extensions::ChildPathExists(Item(""), "a/../a/b"));
    EXPECT_FALSE(Extensions::ChildPathExists(std::nullopt, "a"));
    EXPECT_FALSE(Extensions::ChildPathExists(Item("missing"), "a"));
}

TEST_F(ExtensionsFiles, CreateChildPathCreatesEveryMissingFolder) {
    fs::create_directory(Root() / "a");
    const FolderItem c = Extensions::CreateChildPath(Item(""), "a/b/c");
    EXPECT_EQ(c.NativePath(), Root() / "a/b/c");
    EXPECT_TRUE(fs::is_directory(Root() / "a/b/c"));
    EXPECT_EQ(Extensions::CreateChildPath(Item(""), "a/b/c").NativePath(), c.NativePath());

    const FolderItem d = Extensions::CreateChildPath(Item(""), "p//q/");
    EXPECT_EQ(d.NativePath(), Root() / "p/q");
    EXPECT_EQ(Extensions::CreateChildPath(Item("a"), "").NativePath(), Root() / "a");
}

TEST_F(ExtensionsFiles, CreateChildPathNeverLeavesItsFolder) {
    EXPECT_ANY_THROW(Extensions::CreateChildPath(Item("a"), "../escaped"));
    EXPECT_FALSE(fs::exists(Root() / "escaped"));
}

TEST_F(ExtensionsFiles, DeleteRecursiveRemovesEverythingButNeverFollowsLinks) {
    Touch("outside/keep.txt");
    Touch("doomed/one.txt");
    Touch("doomed/sub/two.txt");
    fs::create_directory_symlink(Root() / "outside", Root() / "doomed/link-to-outside");
    EXPECT_EQ(Extensions::DeleteRecursive(Item("doomed"), false), 0);
    EXPECT_FALSE(fs::exists(Root() / "doomed"));
    EXPECT_TRUE(fs::exists(Root() / "outside/keep.txt"));
    EXPECT_EQ(Extensions::DeleteRecursive(Item("doomed"), false), 0);
    EXPECT_EQ(Extensions::DeleteRecursive(std::nullopt, false), 0);
}

// Permissions do not stop the superuser, so as root the deletion runs in a child process that
// has given up its privileges.
int AsUnprivilegedUser(const fs::path& tree, const std::function<int()>& work) {
    if (::geteuid() != 0)
        return work();
    constexpr uid_t kNobody = 65534;
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        ::lchown(entry.path().c_str(), kNobody, kNobody);
    ::chown(tree.c_str(), kNobody, kNobody);
    ::chmod(tree.parent_path().c_str(), 0755);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ExtensionsFiles, DeleteRecursiveWithAnUndeletableFile) {
    for (bool continueOnError : {true, false}) {
        Touch("d/a.txt");
        Touch("d/locked/b.txt");
        Touch("d/locked/c.txt");
        Touch("d/z/e.txt");
        ::chmod((Root() / "d/locked").c_str(), 0500); // b and c cannot be removed
        const int code = AsUnprivilegedUser(
            Root() / "d", [&] { return Extensions::DeleteRecursive(Item("d"), continueOnError); });
        EXPECT_EQ(code, platform::FileError::kAccessDenied);
        EXPECT_TRUE(fs::exists(Root() / "d/locked/b.txt"));
        EXPECT_FALSE(fs::exists(Root() / "d/a.txt"));
        EXPECT_EQ(fs::exists(Root() / "d/z"), !continueOnError) << continueOnError;
        ::chmod((Root() / "d/locked").c_str(), 0700);
        fs::remove_all(Root() / "d");
    }
}

TEST_F(ExtensionsFiles, ExtensionsAndSuffixedNames) {
    fs::create_directory(Root() / "x.y");
    struct Case {
        const char* name;
        const char* extension;
        const char* suffixed;
    };
    const Case cases[] = {{"archive.tar.gz", ".gz", "archive.tar_1.gz"},
                          {"name.", ".", "name_1."},
                          {"README", "", "README_1"},
                          {"a.jpg.jpg", ".jpg", "a_1.jpg.jpg"},
                          {"x.y", "", "x.y_1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::FileExtension(Item(c.name)), c.extension) << c.name;
        EXPECT_EQ(Extensions::SuffixedName(Item(c.name), "_1"), c.suffixed) << c.name;
    }
}

TEST_F(ExtensionsFiles, UniqueFileNamesCopiesBesideTheFile) {
    EXPECT_EQ(Extensions::UniqueFile(Item("IMG_0001.jpg"), 7, "_duplicate_").NativePath(),
              Root() / "IMG_0001.jpg");
    Touch("IMG_0001.jpg");
    EXPECT_EQ(Extensions::UniqueFile(Item("IMG_0001.jpg"), 1, "_duplicate_").Name(),
              "IMG_0001_duplicate_1.jpg");
    Touch("IMG_0001_duplicate_1.jpg");
    EXPECT_EQ(Extensions::UniqueFile(Item("IMG_0001.jpg"), 1, "_duplicate_").Name(),
              "IMG_0001_duplicate_2.jpg");
    EXPECT_FALSE(fs::exists(Root() / "IMG_0001_duplicate_2.jpg")) << "UniqueFile only names";
}

// A whole file is renamed onto the first free name, never over one taken, and nothing stands
// under a name before its file is whole.
TEST_F(ExtensionsFiles, ClaimUniqueFileNeverHandsOutANameTwice) {
    Touch("copies/IMG_0001.jpg");
    const auto files = [this] {
        return std::distance(fs::directory_iterator(Root() / "copies"), fs::directory_iterator());
    };
    std::set<fs::path> names;
    for (int i = 0; i < 5; ++i) {
        ReplacingFile file(Root() / "copies/IMG_0001.jpg");
        std::fputs("photograph", file.Stream());
        EXPECT_EQ(files(), i + 2) << "only the hidden working file is new";
        const FolderItem claimed = Extensions::ClaimUniqueFile(
            Item("copies/IMG_0001.jpg"), 1, "_duplicate_",
            [&](const FolderItem& name) { return file.CommitIfFree(name.NativePath()); });
        EXPECT_EQ(testsupport::ReadFile(claimed.NativePath()), "photograph");
        names.insert(claimed.NativePath());
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_TRUE(names.count(Root() / "copies/IMG_0001_duplicate_5.jpg"));
    EXPECT_EQ(testsupport::ReadFile(Root() / "copies/IMG_0001.jpg"), "x") << "the file first there stays";
    EXPECT_EQ(files(), 6);
}

TEST_F(ExtensionsFiles, ErrorMessages) {
    const std::pair<int, const char*> cases[] = {{0, "No Error"},         {100, "Destination does not exist"},
                                                 {101, "File not found"}, {102, "Access Denied"},
                                                 {103, "Out of memory"},  {104, "The file is in use"},
                                                 {105, "Invalid name"},   {106, "Unknown error"},
                                                 {-1, "Unknown error"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(Extensions::ErrorMessage(code), text) << code;
    FolderItem missing = Item("missing.txt");
    missing.Delete();
    EXPECT_EQ(Extensions::ErrorMessage(missing), "File not found");
}

TEST_F(ExtensionsFiles, WorkingFilesLeftByKilledWritesAreSweptAndNothingElse) {
    const struct {
        const char* name;
        bool swept;
    } cases[] = {
        {".Smith.osd.1234567.part", true},
        {".Smith.osd.a1B2c3D4e5.tmp", true},
        {".Smith.osd.a1B2c3D4e5.tmp-journal", true},
        {".Other.osd.77.part", true},
        {"Smith.osd.1234567.part", false},
        {".Smith.osd.12 34.part", false},
        {".Smith.osd..part", false},
        {".1234567.part", false},
        {".Smith.osd.1234567.part.jpg", false},
        {".Smith.osd.notes.txt", false},
        {"Smith.osd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::IsWorkingFileName(c.name), c.swept) << c.name;
        Touch(fs::path("folder") / c.name);
    }
    EXPECT_EQ(Extensions::WorkingFileName("Smith.osd", "1234567", ".part"), ".Smith.osd.1234567.part");
    EXPECT_TRUE(Extensions::IsWorkingFileName(".Smith.osd.1234567.part", "Smith.osd"));
    EXPECT_FALSE(Extensions::IsWorkingFileName(".Other.osd.77.part", "Smith.osd"));

    // Links and folders named like working files are left, and so is what a link points at.
    Touch("elsewhere/kept.part");
    fs::create_symlink(Root() / "elsewhere/kept.part", Root() / "folder/.linked.osd.1.part");
    fs::create_symlink(Root() / "elsewhere", Root() / "folder/.linked.osd.2.tmp");
    fs::create_directories(Root() / "folder/.inner.osd.3.tmp");
    Touch("folder/.inner.osd.3.tmp/.deeper.osd.4.part");

    EXPECT_EQ(Extensions::SweepWorkingFiles(Root() / "folder", "Smith.osd"), 3);
    EXPECT_FALSE(fs::exists(Root() / "folder/.Smith.osd.1234567.part"));
    EXPECT_TRUE(fs::exists(Root() / "folder/.Other.osd.77.part"));
    EXPECT_EQ(Extensions::SweepWorkingFiles(Root() / "folder"), 1);

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(Root() / "folder"))
        left.insert(entry.path().filename().string());
    std::set<std::string> expected{".linked.osd.1.part", ".linked.osd.2.tmp", ".inner.osd.3.tmp"};
    for (const auto& c : cases)
        if (!c.swept)
            expected.insert(c.name);
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(fs::exists(Root() / "elsewhere/kept.part"));
    EXPECT_TRUE(fs::exists(Root() / "folder/.inner.osd.3.tmp/.deeper.osd.4.part"));
    EXPECT_EQ(Extensions::SweepWorkingFiles(Root() / "no such folder"), 0);
}

// A write killed before its rename leaves its hidden ".part" file; the next write of that name
// takes it away, and never one a writer still fills, one of another name or a link.
TEST_F(ExtensionsFiles, AKilledWritesPartFileIsSweptAndAWriteStillRunningKeepsItsOwn) {
    fs::create_directories(Root() / "export");
    const auto target = Root() / "export/Cover.jpg";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ReplacingFile file(target);
        std::fputc('x', file.Stream());
        std::fflush(file.Stream());
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const auto partFiles = [this] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Root() / "export"))
            names.insert(entry.path().filename().string());
        return names;
    };
    ASSERT_EQ(partFiles().size(), 1U);
    const auto inFlight = *partFiles().begin();
    EXPECT_TRUE(Extensions::IsWorkingFileName(inFlight, "Cover.jpg")) << inFlight;

    Touch("export/.BackCover.jpg.77.part");
    Touch("elsewhere/kept");
    fs::create_symlink(Root() / "elsewhere/kept", Root() / "export/.Cover.jpg.88.part");
    EXPECT_EQ(ReplacingFile::SweepAbandoned(Root() / "export", "Cover.jpg"), 0);
    EXPECT_TRUE(partFiles().contains(inFlight));

    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(ReplacingFile::SweepAbandoned(Root() / "export", "Cover.jpg"), 1);
    EXPECT_EQ(partFiles(), (std::set<std::string>{".BackCover.jpg.77.part", ".Cover.jpg.88.part"}));
    EXPECT_TRUE(fs::exists(Root() / "elsewhere/kept"));
    EXPECT_FALSE(fs::exists(target));
}
