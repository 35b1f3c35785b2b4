#include "platform/Timer.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using platform::Timer;

TEST(Timer, SingleFiresOnceAfterItsPeriod) {
    testsupport::TimerPump pump;
    Timer timer;
    int fired = 0;
    timer.SetAction([&] { ++fired; });
    timer.SetPeriod(100);
    timer.SetMode(Timer::Mode::Single);
    pump.Advance(99);
    EXPECT_EQ(fired, 0);
    pump.Advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.GetMode(), Timer::Mode::Off);
    pump.Advance(500);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, MultipleRepeatsUntilTurnedOff) {
    testsupport::TimerPump pump;
    Timer timer;
    int fired = 0;
    timer.SetAction([&] {
        if (++fired == 3)
            timer.SetMode(Timer::Mode::Off);
    });
    timer.SetPeriod(10);
    timer.SetMode(Timer::Mode::Multiple);
    pump.Advance(1000);
    EXPECT_EQ(fired, 3);
}

TEST(Timer, DueTimersFireInTheOrderOfTheirTimes) {
    testsupport::TimerPump pump;
    std::vector<int> order;
    Timer late, early;
    late.SetAction([&] { order.push_back(2); });
    early.SetAction([&] { order.push_back(1); });
    late.SetPeriod(30);
    early.SetPeriod(20);
    late.SetMode(Timer::Mode::Single);
    early.SetMode(Timer::Mode::Single);
    pump.Clock().AdvanceMilliseconds(50); // both overdue at once
    pump.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Timer, ATimerDestroyedByAnotherTimersActionDoesNotFire) {
    testsupport::TimerPump pump;
    auto victim = std::make_unique<Timer>();
    int victimFired = 0;
    victim->SetAction([&] { ++victimFired; });
    victim->SetPeriod(10);
    victim->SetMode(Timer::Mode::Single);
    Timer killer;
    killer.SetAction([&] { victim.reset(); });
    killer.SetPeriod(5);
    killer.SetMode(Timer::Mode::Single);
    pump.Clock().AdvanceMilliseconds(20);
    pump.RunPending();
    EXPECT_EQ(victimFired, 0);
}

TEST(Timer, CallLaterRunsOnceAndCleansUp) {
    testsupport::TimerPump pump;
    int fired = 0;
    Timer::CallLater(0, [&] { ++fired; });
    pump.Advance(5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(platform::MillisecondsToNextTimer().has_value());
}

// A running timer of an object made on first use, as the singletons are, lives until the program
// ends and stops after the statics made after it have gone, the timers' scheduler among them
// (AddressSanitizer reported a use after free at exit). The child is a fresh run of this program,
// so the timer's holder is made before the scheduler.
TEST(TimerDeathTest, ATimerOfAnObjectMadeOnFirstUseStopsAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::unique_ptr<Timer> lasting;
            lasting = std::make_unique<Timer>();
            lasting->SetPeriod(1000);
            lasting->SetMode(Timer::Mode::Multiple);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Timer, AnExceptionInAnActionReachesTheHandlerNotTheLoop) {
    testsupport::TimerPump pump;
    std::string reported;
    platform::SetUnhandledExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported = e.what();
        }
    });
    Timer timer;
    timer.SetAction([] { throw std::runtime_error("boom"); });
    timer.SetPeriod(1);
    timer.SetMode(Timer::Mode::Single);
    EXPECT_NO_THROW(pump.Advance(2));
    platform::SetUnhandledExceptionHandler(nullptr);
    EXPECT_EQ(reported, "boom");
}

// A canvas drawn off screen on a worker owns a timer it never starts: making it, switching it off
// (as the canvas does when it is given a page) and destroying it there leaves alone the main
// thread's schedule and the event loop's timer that follows it.
TEST(Timer, ATimerNeverStartedComesAndGoesOnAnotherThreadWithoutTouchingTheSchedule) {
    std::atomic<int> changesOffTheMainThread{0};
    platform::detail::SetTimerScheduleChanged([&] {
        if (!platform::IsMainThread())
            ++changesOffTheMainThread;
    });
    std::thread worker([] {
        Timer idle;
        idle.SetAction([] {});
        idle.SetPeriod(50);
        idle.SetMode(Timer::Mode::Off); // as a canvas made on a worker stops its hover timer
    });
    worker.join();
    platform::detail::SetTimerScheduleChanged(nullptr);
    EXPECT_EQ(changesOffTheMainThread, 0);
}

TEST(MainThread, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::atomic<bool> allOnMain{true};
    {
        platform::Thread worker("PosterThread");
        worker.Start([&](std::stop_token) {
            for (int i = 0; i < 100; ++i)
                platform::PostToMainThread([&, i] {
                    allOnMain = allOnMain && platform::IsMainThread();
                    order.push_back(i);
                });
        });
        worker.Join();
    }
    EXPECT_TRUE(platform::RunEventsUntil([&] { return order.size() == 100; }, std::chrono::seconds(5)));
    EXPECT_TRUE(allOnMain);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(Thread, NamesTellThreadsApart) {
    EXPECT_EQ(platform::CurrentThreadName(), "MainThread");
    std::string seen;
    platform::Thread worker("BackgroundSaveThread1");
    worker.Start([&](std::stop_token) { seen = platform::CurrentThreadName(); });
    worker.Join();
    EXPECT_EQ(seen, "BackgroundSaveThread1");

    std::string first, second;
    std::thread a([&] { first = platform::CurrentThreadName(); });
    std::thread b([&] { second = platform::CurrentThreadName(); });
    a.join();
    b.join();
    EXPECT_NE(first, second);
    EXPECT_NE(first, "MainThread");
}

// A process narrowed to some cores (taskset, a container's CPU set) counts only those: one
// reader a core of the whole machine would crowd the few it may use.
TEST(Thread, UsableCoresAreThoseTheThreadMayRunOn) {
    int whole = 0;
    int narrowed = 0;
    bool set = false;
    // On a thread of its own, so the test's threads keep their mask.
    std::thread probe([&] {
        whole = platform::UsableCores();
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        set = ::sched_setaffinity(0, sizeof one, &one) == 0;
        narrowed = platform::UsableCores();
    });
    probe.join();
    ASSERT_TRUE(set);
    EXPECT_EQ(narrowed, 1);
    EXPECT_GE(whole, 1);
    EXPECT_LE(whole, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

// The body may ask its thread whether to stop as soon as it runs, while Start is still storing
// the new thread (a data race ThreadSanitizer reported).
TEST(Thread, TheBodyMayAskForAStopAtOnce) {
    platform::Thread worker("AskingThread");
    for (int run = 0; run < 20; ++run) {
        std::atomic<bool> asked{true};
        worker.Start([&](std::stop_token) { asked = worker.StopRequested(); });
        worker.Join();
        EXPECT_FALSE(asked);
    }
}

// A body that releases the last reference to its own thread ends unjoined, and touches nothing
// of the destroyed object on its way out (AddressSanitizer reported a write after free).
TEST(Thread, ABodyMayReleaseItsOwnThread) {
    auto worker = std::make_shared<platform::Thread>("SelfReleasingThread");
    std::weak_ptr<platform::Thread> watched = worker;
    std::atomic<bool> mainReleased{false};
    std::atomic<bool> bodyDone{false};
    worker->Start([&, self = worker](std::stop_token) mutable {
        while (!mainReleased)
            platform::YieldToNextThread();
        self.reset();
        bodyDone = true;
    });
    worker.reset();
    mainReleased = true;
    while (!bodyDone)
        platform::YieldToNextThread();
    platform::SleepMilliseconds(50);
    EXPECT_TRUE(watched.expired());
}

TEST(Thread, StopIsCooperative) {
    std::atomic<int> turns{0};
    platform::Thread worker("LoopThread");
    worker.Start([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            ++turns;
            platform::SleepMilliseconds(1);
        }
    });
    while (turns == 0)
        platform::YieldToNextThread();
    worker.RequestStop();
    worker.Join();
    EXPECT_EQ(worker.GetState(), platform::Thread::State::Finished);
}
