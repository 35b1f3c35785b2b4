#include "core/threads/SimpleLock.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "platform/Thread.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <vector>

namespace {

class SimpleLockTest : public testing::Test {
protected:
    void TearDown() override { SimpleLock::SetWaitLimit(SimpleLock::kDefaultWaitLimit); }

    static std::vector<std::string> LinesContaining(const std::string& text) {
        std::vector<std::string> found;
        for (const auto& line : AppLog::Lines())
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    testsupport::TempHome mHome;
};

// A named thread that takes `lock`, signals, and holds it until told to leave.
class Holder {
public:
    Holder(SimpleLock& lock, std::string name) : mThread(std::move(name)) {
        mThread.Start([&lock, this](std::stop_token) {
            lock.Enter();
            mTaken.set_value();
            mRelease.get_future().wait();
            lock.Leave();
        });
        mTaken.get_future().wait();
    }
    ~Holder() {
        mReleaser.Join();
        Release();
    }
    void Release() {
        if (!mReleased.exchange(true))
            mRelease.set_value();
        mThread.Join();
    }
    // Leaves the lock after `milliseconds`, from another thread.
    void ReleaseAfter(int milliseconds) {
        mReleaser.Start([this, milliseconds](std::stop_token) {
            platform::SleepMilliseconds(milliseconds);
            Release();
        });
    }

private:
    std::promise<void> mTaken;
    std::promise<void> mRelease;
    std::atomic<bool> mReleased{false};
    platform::Thread mThread;
    platform::Thread mReleaser{"ReleaserThread"};
};

} // namespace

TEST_F(SimpleLockTest, NamesCarryTheCountOfLocksMadeBefore) {
    const int before = SimpleLock::InstanceCount();
    SimpleLock app("AppDb");
    SimpleLock project("ProjectDb");
    EXPECT_EQ(app.Name(), "AppDb" + std::to_string(before));
    EXPECT_EQ(project.Name(), "ProjectDb" + std::to_string(before + 1));
    EXPECT_EQ(SimpleLock::InstanceCount(), before + 2);
    EXPECT_FALSE(app.Locked());
    EXPECT_EQ(app.TimesLocked(), 0);
    EXPECT_EQ(app.LockingThread(), "");
}

TEST_F(SimpleLockTest, TheHolderReentersAndEachLevelNeedsItsOwnLeave) {
    SimpleLock lock("ProjectDb");
    lock.Enter();
    EXPECT_TRUE(lock.TryEnter()) << "the holder may always enter again";
    lock.Enter();
    EXPECT_EQ(lock.TimesLocked(), 3);
    EXPECT_EQ(lock.LockingThread(), "MainThread");
    lock.Leave();
    lock.Leave();
    EXPECT_TRUE(lock.Locked());
    lock.Leave();
    EXPECT_FALSE(lock.Locked());
    EXPECT_EQ(lock.LockingThread(), "MainThread") << "the last holder's name stays";
    lock.Leave(); // one Leave too many is ignored
    EXPECT_FALSE(lock.Locked());
    EXPECT_EQ(lock.TimesLocked(), 0);
}

TEST_F(SimpleLockTest, OtherThreadsCannotLeaveOrTakeAHeldLock) {
    SimpleLock lock("AppDb");
    Holder holder(lock, "HolderThread");
    lock.Leave();
    EXPECT_TRUE(lock.Locked());
    EXPECT_EQ(lock.TimesLocked(), 1);
    EXPECT_EQ(lock.LockingThread(), "HolderThread");

    EXPECT_FALSE(lock.TryEnter());
    EXPECT_EQ(LinesContaining(lock.Name() + " lock unavailable to MainThread").size(), 1u);
    EXPECT_EQ(lock.LockingThread(), "HolderThread");

    holder.Release();
    EXPECT_TRUE(lock.TryEnter());
    EXPECT_EQ(lock.LockingThread(), "MainThread");
    lock.Leave();
}

TEST_F(SimpleLockTest, ReentranceFollowsTheThreadNotItsName) {
    // Two threads that carry the same name are still two threads.
    SimpleLock lock("AppDb");
    Holder holder(lock, "SameName");
    std::atomic<bool> taken{true};
    platform::Thread twin("SameName");
    twin.Start([&](std::stop_token) { taken = lock.TryEnter(); });
    twin.Join();
    EXPECT_FALSE(taken.load());
    EXPECT_EQ(lock.TimesLocked(), 1);
}

TEST_F(SimpleLockTest, AWaiterTakesTheLockWhenTheHolderLeavesAndLogsALongWait) {
    SimpleLock lock("ProjectDb");
    Holder holder(lock, "HolderThread");
    holder.ReleaseAfter(400);
    lock.Enter();
    EXPECT_EQ(lock.LockingThread(), "MainThread");
    EXPECT_EQ(lock.TimesLocked(), 1);
    lock.Leave();

    const auto waited = LinesContaining("MainThread waited ");
    ASSERT_EQ(waited.size(), 1u);
    EXPECT_NE(waited[0].find("ms for " + lock.Name() + " lock"), std::string::npos) << waited[0];
    EXPECT_NE(waited[0].find("INFO: SimpleLock | "), std::string::npos) << waited[0];
    EXPECT_TRUE(LinesContaining("s for " + lock.Name() + " lock").size() == 1u) << "no seconds line";
}

TEST_F(SimpleLockTest, AShortWaitIsNotLogged) {
    SimpleLock lock("ProjectDb");
    Holder holder(lock, "HolderThread");
    holder.ReleaseAfter(20);
    lock.Enter();
    lock.Leave();
    EXPECT_TRUE(LinesContaining(lock.Name()).empty());
}

TEST_F(SimpleLockTest, EveryWholeSecondOfWaitingIsReported) {
    SimpleLock lock("ProjectDb");
    Holder holder(lock, "HolderThread");
    holder.ReleaseAfter(1300);
    platform::Thread waiter("WaiterThread");
    waiter.Start([&](std::stop_token) {
        lock.Enter();
        lock.Leave();
    });
    waiter.Join();

    const auto lines = LinesContaining(lock.Name() + " lock");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("WaiterThread waiting 1s for " + lock.Name() + " lock"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("WaiterThread waited 1"), std::string::npos) << lines[1];
}

TEST_F(SimpleLockTest, AtTheLimitTheWaiterFailsAndTheHolderKeepsTheLock) {
    SimpleLock::SetWaitLimit(std::chrono::milliseconds(300));
    SimpleLock lock("ProjectDb");
    Holder holder(lock, "HolderThread");

    std::string failure;
    try {
        lock.Enter();
        ADD_FAILURE() << "Enter returned without the lock";
    } catch (const FException& e) {
        failure = e.Message();
    }
    EXPECT_NE(failure.find("Lock timeout elapsed"), std::string::npos) << failure;
    EXPECT_NE(failure.find("held by HolderThread"), std::string::npos) << failure;
    EXPECT_TRUE(lock.Locked());
    EXPECT_EQ(lock.LockingThread(), "HolderThread");
    EXPECT_EQ(lock.TimesLocked(), 1);
    EXPECT_FALSE(LinesContaining("ERROR: FException | Lock timeout elapsed").empty());

    holder.Release();
    EXPECT_FALSE(lock.Locked()) << "the holder's own Leave still frees it";
}

TEST_F(SimpleLockTest, ExcludesOtherThreadsWhileHeld) {
    SimpleLock lock("AppDb");
    int counter = 0; // deliberately unsynchronised: only the lock guards it
    int inside = 0;
    std::atomic<bool> overlapped{false};
    std::vector<std::unique_ptr<platform::Thread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(std::make_unique<platform::Thread>("Worker" + std::to_string(t)));
        threads.back()->Start([&](std::stop_token) {
            for (int i = 0; i < 500; ++i) {
                SimpleLock::Hold outer(lock);
                SimpleLock::Hold inner(lock);
                if (++inside != 1)
                    overlapped = true;
                ++counter;
                --inside;
            }
        });
    }
    for (auto& thread : threads)
        thread->Join();
    EXPECT_EQ(counter, 2000);
    EXPECT_FALSE(overlapped.load());
    EXPECT_FALSE(lock.Locked());
}

TEST_F(SimpleLockTest, AThreadThatLeavesAndEntersAgainAtOnceWaitsBehindTheThreadsThatCameMeanwhile) {
    // A reader going through many pages, each under the lock: a thread that comes meanwhile
    // takes the lock at the reader's next leave, not once the reader has read them all. The
    // reader's first page lasts until the other thread waits, however slowly a loaded machine
    // lets that thread come: only the lock decides who goes next. A lock that let the reader in
    // again would lose the race to the waiter only now and then, so the meeting is repeated.
    SimpleLock lock("ProjectDb");
    constexpr int kPages = 40;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> pagesRead{0};
        std::promise<void> firstPage;
        platform::Thread reader("ReaderThread");
        reader.Start([&](std::stop_token) {
            for (int page = 0; page < kPages; ++page) {
                SimpleLock::Hold hold(lock);
                if (page == 0) {
                    firstPage.set_value();
                    while (lock.Waiting() == 0)
                        platform::SleepMilliseconds(1);
                }
                platform::SleepMilliseconds(1);
                ++pagesRead;
            }
        });
        firstPage.get_future().wait();
        int readBefore = 0;
        {
            SimpleLock::Hold hold(lock);
            readBefore = pagesRead.load();
        }
        reader.Join();
        ASSERT_EQ(readBefore, 1) << "round " << round << ": the waiter waited for " << readBefore << " of "
                                 << kPages << " pages";
    }
}

TEST_F(SimpleLockTest, AWaiterThatGivesUpLetsTheWaitersBehindItTakeTheLock) {
    SimpleLock::SetWaitLimit(std::chrono::milliseconds(1000));
    SimpleLock lock("ProjectDb");
    Holder holder(lock, "HolderThread");
    std::atomic<bool> firstGaveUp{false};
    platform::Thread first("FirstWaiter");
    first.Start([&](std::stop_token) {
        try {
            lock.Enter();
            lock.Leave();
        } catch (const FException&) {
            firstGaveUp = true;
        }
    });
    platform::SleepMilliseconds(500);
    holder.ReleaseAfter(700); // after the first waiter's limit, within the second's
    std::atomic<bool> secondTook{false};
    platform::Thread second("SecondWaiter");
    second.Start([&](std::stop_token) {
        try {
            lock.Enter();
            secondTook = true;
            lock.Leave();
        } catch (const FException&) {
        }
    });
    first.Join();
    second.Join();
    EXPECT_TRUE(firstGaveUp.load());
    EXPECT_TRUE(secondTook.load()) << "the second waiter waited behind the one that had given up";
    EXPECT_FALSE(lock.Locked());
}
