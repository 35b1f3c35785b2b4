#include "platform/InstanceLock.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether a separate process could take the lock: the child tries and reports by its exit code.
bool AnotherProcessCanTake(const std::string& name) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::InstanceLock lock(name);
        ::_exit(lock.TryEnter() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(InstanceLock, OneHolderAtATimeAcrossObjectsAndProcesses) {
    testsupport::TempHome home;
    platform::InstanceLock first("OrvixTestInstance");
    platform::InstanceLock second("OrvixTestInstance");
    ASSERT_TRUE(first.TryEnter());
    EXPECT_TRUE(first.TryEnter()); // taking a held lock again keeps it
    EXPECT_FALSE(second.TryEnter());
    EXPECT_FALSE(AnotherProcessCanTake("OrvixTestInstance"));
    EXPECT_TRUE(AnotherProcessCanTake("OrvixOtherInstance"));
    EXPECT_EQ(std::filesystem::path(platform::InstanceLock::LockFilePath("OrvixTestInstance")).parent_path(),
              home.Runtime());

    first.Leave();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(AnotherProcessCanTake("OrvixTestInstance"));
    EXPECT_TRUE(second.TryEnter());
}

TEST(InstanceLock, TheLockEndsWithItsHolderHoweverItEnds) {
    testsupport::TempHome home;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        platform::InstanceLock lock("OrvixTestInstance");
        const char held = lock.TryEnter() ? 1 : 0;
        [[maybe_unused]] const auto written = ::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    platform::InstanceLock lock("OrvixTestInstance");
    EXPECT_FALSE(lock.TryEnter());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(lock.TryEnter());
    ::close(ready[0]);
    ::close(ready[1]);
}

// Without a runtime folder (a session started without one), the lock is in the user's own cache
// folder: a file of that name another user made in the shared temporary folder, and holds, keeps
// nobody from starting the program.
TEST(InstanceLock, ALockFileAnotherUserLeftInTheSharedTemporaryFolderDoesNotStopTheProgram) {
    testsupport::TempHome home;
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto cache = saved("XDG_CACHE_HOME");
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("XDG_CACHE_HOME");
    const auto planted = std::filesystem::temp_directory_path() /
                         ("OrvixPlantedInstance-" + std::to_string(::getuid()) + ".lock");
    const int other = ::open(planted.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    platform::InstanceLock lock("OrvixPlantedInstance");
    EXPECT_TRUE(lock.TryEnter());
    EXPECT_EQ(std::filesystem::path(platform::InstanceLock::LockFilePath("OrvixPlantedInstance")).parent_path(),
              home.Root() / ".cache");
    EXPECT_EQ(std::filesystem::status(home.Root() / ".cache").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_FALSE(AnotherProcessCanTake("OrvixPlantedInstance"));

    ::close(other);
    std::filesystem::remove(planted);
    if (cache)
        ::setenv("XDG_CACHE_HOME", cache->c_str(), 1);
}

TEST(InstanceLock, LeavingALockNotHeldIsAnIllegalLocking) {
    testsupport::TempHome home;
    platform::InstanceLock holder("OrvixTestInstance");
    platform::InstanceLock refused("OrvixTestInstance");
    ASSERT_TRUE(holder.TryEnter());
    ASSERT_FALSE(refused.TryEnter());
    EXPECT_THROW(refused.Leave(), platform::IllegalLockingException);
    // The holder's lock is untouched by the failed release.
    EXPECT_TRUE(holder.IsHeld());
    EXPECT_FALSE(platform::InstanceLock("OrvixTestInstance").TryEnter());
}

TEST(InstanceLock, ANameIsOneFileNameComponent) {
    for (const char* name : {"", ".", "..", "../escape", "a/b", "with space"})
        EXPECT_THROW(platform::InstanceLock{name}, std::invalid_argument) << name;
}
