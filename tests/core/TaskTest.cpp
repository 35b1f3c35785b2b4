#include "core/threads/Task.h"

#include "platform/MainThread.h"
#include "support/CaughtExceptions.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records every notification of a task, as "Begin", "UpdateUI(n)", "Finished", "Killed", and
// whether each arrived on the main thread.
class Recording {
public:
    explicit Recording(Task& task) {
        task.OnBegin = [this](Task&) { Add("Begin"); };
        task.OnFinished = [this](Task&) { Add("Finished"); };
        task.OnKilled = [this](Task&) { Add("Killed"); };
        task.OnUpdateUI = [this](Task&, const std::shared_ptr<Dictionary>& args) {
            Add("UpdateUI(" + std::to_string(args ? args->Lookup("n", -1) : -2) + ")");
        };
    }
    void Add(std::string what) {
        if (!platform::IsMainThread())
            offMain = true;
        seen.push_back(std::move(what));
    }
    bool WaitFor(const std::string& last) {
        return platform::RunEventsUntil([&] { return !seen.empty() && seen.back() == last; }, 5s);
    }

    std::vector<std::string> seen;
    bool offMain = false;
};

class TaskTest : public testing::Test {
protected:
    testsupport::TempHome mHome;
};

} // namespace

TEST_F(TaskTest, NotificationsArriveOnTheMainThreadInOrder) {
    Task task("OrderTask");
    Recording recording(task);
    task.OnRun = [](Task& self) {
        for (int n = 1; n <= 3; ++n)
            self.UpdateUI({{"n", n}});
    };
    task.Run();
    ASSERT_TRUE(recording.WaitFor("Finished"));
    EXPECT_EQ(recording.seen,
              (std::vector<std::string>{"Begin", "UpdateUI(1)", "UpdateUI(2)", "UpdateUI(3)", "Finished"}));
    EXPECT_FALSE(recording.offMain);
}

TEST_F(TaskTest, NothingArrivesBeforeTheMainThreadTurns) {
    Task task("QuietTask");
    Recording recording(task);
    task.Run();
    task.Join();
    EXPECT_TRUE(recording.seen.empty());
    platform::RunPostedWork();
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"Begin", "Finished"})) << "a task without work";
}

TEST_F(TaskTest, AKilledRunEndsWithKilledAndNeverFinished) {
    Task task("KilledTask");
    Recording recording(task);
    std::atomic<bool> working{false};
    task.OnRun = [&](Task& self) {
        self.UpdateUI({{"n", 1}});
        working = true;
        for (;;)
            self.Sleep(1000);
    };
    task.Run();
    while (!working)
        platform::SleepMilliseconds(1);
    task.Kill();
    ASSERT_TRUE(recording.WaitFor("Killed"));
    task.Join();
    platform::RunPostedWork();
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"Begin", "UpdateUI(1)", "Killed"}));
}

TEST_F(TaskTest, AFailingRunShowsOnlyWhatCameBeforeAndReportsTheError) {
    testsupport::CaughtExceptions caught;
    Task task("FailingTask");
    Recording recording(task);
    task.OnRun = [](Task& self) {
        self.UpdateUI({{"n", 7}});
        throw std::runtime_error("work failed");
    };
    task.Run();
    task.Join();
    platform::RunPostedWork();
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"Begin", "UpdateUI(7)"}));
    EXPECT_EQ(caught.Messages(), (std::vector<std::string>{"work failed"}));
}

TEST_F(TaskTest, PairsBuildOneDictionaryAndTheLastEqualKeyWins) {
    Task task("PairsTask");
    std::shared_ptr<Dictionary> received;
    task.OnUpdateUI = [&](Task&, const std::shared_ptr<Dictionary>& args) { received = args; };
    task.UpdateUI({{"a", 1}, {"b", 2}, {"a", 3}});
    platform::RunPostedWork();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Count(), 2u);
    EXPECT_EQ(received->Lookup("a", 0), 3);
    EXPECT_EQ(received->Lookup("b", 0), 2);
}

TEST_F(TaskTest, TheDictionaryReachesTheHandlerAsItWasGiven) {
    Task task("SharedTask");
    auto args = std::make_shared<Dictionary>();
    std::shared_ptr<Dictionary> received;
    task.OnUpdateUI = [&](Task&, const std::shared_ptr<Dictionary>& given) { received = given; };
    task.UpdateUI(args);
    platform::RunPostedWork();
    EXPECT_EQ(received, args);
}

TEST_F(TaskTest, UpdatesQueuedByAHandlerArriveInTheSameDeliveryAfterTheOthers) {
    Task task("ChainTask");
    Recording recording(task);
    bool asked = false;
    task.OnUpdateUI = [&](Task& self, const std::shared_ptr<Dictionary>& args) {
        recording.Add("UpdateUI(" + std::to_string(args->Lookup("n", -1)) + ")");
        if (!asked) {
            asked = true;
            self.UpdateUI({{"n", 9}});
        }
    };
    task.UpdateUI({{"n", 1}});
    task.UpdateUI({{"n", 2}});
    EXPECT_EQ(platform::RunPostedWork(), 1u) << "one delivery drains the queue";
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"UpdateUI(1)", "UpdateUI(2)", "UpdateUI(9)"}));
}

TEST_F(TaskTest, ATaskRunsAgainAfterItsRunEnded) {
    Task task("AgainTask");
    Recording recording(task);
    int runs = 0;
    task.OnRun = [&](Task&) { ++runs; };
    task.OnFinished = [&](Task& self) {
        recording.Add("Finished");
        if (recording.seen.size() < 4)
            self.Run(); // from the Finished handler itself
    };
    task.Run();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return recording.seen.size() == 4; }, 5s));
    task.Join();
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"Begin", "Finished", "Begin", "Finished"}));
    EXPECT_EQ(runs, 2);
}

TEST_F(TaskTest, AFailingHandlerDoesNotStrandTheNotificationsBehindIt) {
    testsupport::CaughtExceptions caught;
    Task task("StrandTask");
    std::vector<int> delivered;
    task.OnUpdateUI = [&](Task&, const std::shared_ptr<Dictionary>& args) {
        const int n = args->Lookup("n", -1);
        if (n == 1)
            throw std::runtime_error("handler failed");
        delivered.push_back(n);
    };
    task.UpdateUI({{"n", 1}});
    task.UpdateUI({{"n", 2}});
    platform::RunPostedWork();
    EXPECT_EQ(caught.Messages(), (std::vector<std::string>{"handler failed"}));
    EXPECT_EQ(delivered, (std::vector<int>{2}));
}

TEST_F(TaskTest, NotificationsOfADestroyedTaskAreDropped) {
    int delivered = 0;
    {
        Task task("GoneTask");
        task.OnUpdateUI = [&](Task&, const std::shared_ptr<Dictionary>&) { ++delivered; };
        task.UpdateUI({{"n", 1}});
    }
    platform::RunPostedWork();
    EXPECT_EQ(delivered, 0);
}

TEST_F(TaskTest, ASubclassImplementsTheEvents) {
    class Counter : public Task {
    public:
        Counter() : Task("CounterTask") {}
        ~Counter() override { StopAndWait(); }
        std::vector<std::string> seen;

    protected:
        void Event_Run() override { UpdateUI({{"n", 42}}); }
        void Event_Begin() override { seen.push_back("Begin"); }
        void Event_UpdateUI(const std::shared_ptr<Dictionary>& args) override {
            seen.push_back(std::to_string(args->Lookup("n", 0)));
        }
        void Event_Finished() override { seen.push_back("Finished"); }
    };
    Counter task;
    task.Run();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return task.seen.size() == 3; }, 5s));
    EXPECT_EQ(task.seen, (std::vector<std::string>{"Begin", "42", "Finished"}));
}
