#include "platform/InstanceLock.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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
