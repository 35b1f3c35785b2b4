// A file kept open is still read where its folder was moved and after it was deleted, and a file
// made since under its old name is not taken for it; letting go of it keeps the locks a database
// connection of the process holds on the same file.
#include "platform/KeptOpenFile.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(KeptOpenFile, TheFileIsReadWhereverItWentAndAFileOfItsOldNameIsNotIt) {
    testsupport::TempHome home;
    const auto folder = home.Root() / "Smith Wedding";
    std::filesystem::create_directories(folder);
    const auto file = folder / "Wedding.osd";
    testsupport::WriteFile(file, "the project as it was saved");
    const platform::KeptOpenFile kept(file);
    ASSERT_TRUE(kept.Kept());
    EXPECT_TRUE(kept.IsAt(file));

    const auto moved = home.Root() / "Smith Wedding (moved)";
    std::filesystem::rename(folder, moved);
    EXPECT_FALSE(kept.IsAt(file));
    EXPECT_TRUE(kept.IsAt(moved / "Wedding.osd"));
    EXPECT_EQ(testsupport::ReadFile(kept.ReadablePath()), "the project as it was saved");

    std::filesystem::create_directories(folder);
    testsupport::WriteFile(file, "another project");
    EXPECT_FALSE(kept.IsAt(file));
    std::filesystem::remove_all(moved);
    EXPECT_EQ(testsupport::ReadFile(kept.ReadablePath()), "the project as it was saved");
    EXPECT_FALSE(platform::KeptOpenFile(home.Root() / "missing.osd").Kept());
}

TEST(KeptOpenFile, LettingGoOfItKeepsTheProcesssLocksOnTheFile) {
    testsupport::TempHome home;
    const auto file = home.Root() / "Wedding.osd";
    testsupport::WriteFile(file, "the project as it was saved");
    const int connection = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(connection, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    ASSERT_EQ(::fcntl(connection, F_SETLK, &lock), 0);
    { const platform::KeptOpenFile kept(file); }
    // Another process finds the lock still held.
    const pid_t child = ::fork();
    if (child == 0) {
        const int other = ::open(file.c_str(), O_RDWR);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_len = 1;
        std::_Exit(::fcntl(other, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock went with the kept file";
    ::close(connection);
}
