#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "support/CaughtExceptions.h"
#include "support/FakeClock.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A listening object that records what reached it, under its own name.
class Recorder {
public:
    Recorder(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
    void OnEvent(const std::shared_ptr<EventObject>& e) {
        mLog.push_back(mName + ":" + EventIdText(e->EventType));
    }
    void OnOther(const std::shared_ptr<EventObject>& e) {
        mLog.push_back(mName + "/other:" + EventIdText(e->EventType));
    }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

std::shared_ptr<EventObject> PlainEvent(EventId id) {
    return std::make_shared<EventObject>(std::move(id));
}

class EventManagerTest : public testing::Test {
protected:
    std::shared_ptr<Recorder> Make(const std::string& name) { return std::make_shared<Recorder>(name, mLog); }
    void Listen(const EventId& id, const std::shared_ptr<Recorder>& recorder, bool replace = false) {
        mBus.AddEventListener(EventListener::ForMethod(id, recorder, &Recorder::OnEvent), replace);
    }

    testsupport::TempHome mHome;
    testsupport::TimerPump mPump;
    EventManager mBus;
    std::vector<std::string> mLog;
};

} // namespace

TEST_F(EventManagerTest, ListenersAreCalledAtOnceInRegistrationOrder) {
    auto first = Make("first");
    auto second = Make("second");
    Listen(4, first);
    Listen(4, second);
    Listen("StyleSelectedEvent", first);

    mBus.FireEvent(PlainEvent(4));
    mBus.FireEvent(PlainEvent("styleselectedevent")); // text ids ignore letter case
    mBus.FireEvent(PlainEvent("4"));                  // a text never matches an integer id
    mBus.FireEvent(PlainEvent(99));                   // nobody listens: no error

    EXPECT_EQ(mLog, (std::vector<std::string>{"first:4", "second:4", "first:styleselectedevent"}));
}

TEST_F(EventManagerTest, ListenersOfFreedObjectsAreSkippedAndSwept) {
    auto kept = Make("kept");
    auto freed = Make("freed");
    Listen(2, freed);
    Listen(2, kept);
    freed.reset();
    EXPECT_EQ(mBus.ListenerCount(2), 2u) << "nothing is swept before a pass";
    EXPECT_TRUE(mBus.CheckForHandlers(2));

    mBus.FireEvent(PlainEvent(2));
    EXPECT_EQ(mLog, (std::vector<std::string>{"kept:2"}));
    EXPECT_EQ(mBus.ListenerCount(2), 1u);

    kept.reset();
    EXPECT_FALSE(mBus.CheckForHandlers(2));
    EXPECT_EQ(mBus.ListenerCount(2), 1u) << "CheckForHandlers removes nothing";
    mBus.FireEvent(PlainEvent(2));
    EXPECT_EQ(mBus.ListenerCount(2), 0u) << "the id keeps an empty entry";
    EXPECT_FALSE(mBus.ListenerCount(3).has_value());
}

// Registrations sweep the ones of freed objects now and then, not each time: the dead stay fewer
// than the live and a few more, however many come and go.
TEST_F(EventManagerTest, AnIdThatNeverFiresKeepsFewMoreThanItsLiveListeners) {
    // Objects made and freed one after another, as the zones of each album opened are.
    auto kept = Make("kept");
    Listen(5, kept);
    for (int i = 0; i < 5000; ++i)
        Listen(5, Make("passing"));
    EXPECT_LE(mBus.ListenerCount(5).value_or(0), 16u) << "the registrations of freed objects are swept";
    // And as many live ones as are made, as the cells of a grid of thousands of photographs are.
    std::vector<std::shared_ptr<Recorder>> cells;
    for (int i = 0; i < 5000; ++i) {
        cells.push_back(Make("cell"));
        Listen(5, cells.back());
        Listen(5, Make("passing"));
    }
    EXPECT_LE(mBus.ListenerCount(5).value_or(0), 2 * (cells.size() + 1) + 16);
    cells.clear();

    mBus.FireEvent(PlainEvent(5));
    EXPECT_EQ(mLog, (std::vector<std::string>{"kept:5"}));
}

TEST_F(EventManagerTest, ARegistrationDuringAPassSkipsNoListener) {
    auto freed = Make("freed");
    Listen(8, freed);
    auto adder = std::make_shared<int>(0);
    auto late = Make("late");
    bool added = false;
    mBus.AddEventListener(EventListener(
                              8,
                              [&](const auto&) {
                                  if (!std::exchange(added, true))
                                      Listen(8, late);
                              },
                              adder),
                          false);
    auto last = Make("last");
    Listen(8, last);
    freed.reset();

    mBus.FireEvent(PlainEvent(8));
    EXPECT_EQ(mLog, (std::vector<std::string>{"last:8", "late:8"}))
        << "the freed registration before the adder is not swept while the pass steps past it";
}

TEST_F(EventManagerTest, ARegistrationDoesNotKeepItsObjectAlive) {
    auto recorder = Make("view");
    std::weak_ptr<Recorder> watch = recorder;
    Listen(1, recorder);
    recorder.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventManagerTest, RemovalTakesOutOnlyTheFirstEqualRegistration) {
    auto view = Make("view");
    Listen(6, view);
    Listen(6, view);
    mBus.FireEvent(PlainEvent(6));
    EXPECT_EQ(mLog.size(), 2u) << "registered twice, called twice";

    mBus.RemoveEventListener(EventListener::ForMethod(6, view, &Recorder::OnEvent));
    EXPECT_EQ(mBus.ListenerCount(6), 1u);

    // Not equal: another method, another id, another object.
    auto other = Make("other");
    mBus.RemoveEventListener(EventListener::ForMethod(6, view, &Recorder::OnOther));
    mBus.RemoveEventListener(EventListener::ForMethod(7, view, &Recorder::OnEvent));
    mBus.RemoveEventListener(EventListener::ForMethod(6, other, &Recorder::OnEvent));
    mBus.RemoveEventListener(EventListener::ForMethod(55, view, &Recorder::OnEvent)); // id never used
    EXPECT_EQ(mBus.ListenerCount(6), 1u);
    EXPECT_FALSE(mBus.ListenerCount(55).has_value());
}

TEST_F(EventManagerTest, ListenerEquality) {
    auto view = Make("view");
    auto other = Make("other");
    const auto base = EventListener::ForMethod(3, view, &Recorder::OnEvent);
    struct Case {
        EventListener listener;
        bool equal;
    };
    const Case cases[] = {
        {EventListener::ForMethod(3, view, &Recorder::OnEvent), true},
        {EventListener::ForMethod(4, view, &Recorder::OnEvent), false},
        {EventListener::ForMethod(3, view, &Recorder::OnOther), false},
        {EventListener::ForMethod(3, other, &Recorder::OnEvent), false},
        {EventListener(
             3, [](const auto&) {}, view),
         false}, // a plain callback without a key
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(base.Operator_Compare(cases[i].listener) == 0, cases[i].equal) << "case " << i;

    auto gone1 = Make("a");
    auto gone2 = Make("b");
    const auto l1 = EventListener::ForMethod(3, gone1, &Recorder::OnEvent);
    const auto l2 = EventListener::ForMethod(3, gone2, &Recorder::OnEvent);
    EXPECT_NE(l1.Operator_Compare(l2), 0);
    gone1.reset();
    gone2.reset();
    EXPECT_EQ(l1.Operator_Compare(l2), 0) << "two objects that are both gone count as the same";
}

TEST_F(EventManagerTest, ReplaceLeavesOneListenerAndLaterOnesFollowIt) {
    auto album = Make("album");
    auto brander = Make("brander");
    auto extra = Make("extra");
    Listen("Undo", album, true);
    Listen("Undo", brander, true);
    Listen("Undo", extra);
    mBus.FireEvent(PlainEvent("Undo"));
    EXPECT_EQ(mLog, (std::vector<std::string>{"brander:Undo", "extra:Undo"}));
}

TEST_F(EventManagerTest, ChangesDuringAPass) {
    auto first = Make("first");
    auto late = Make("late");
    auto replacement = Make("replacement");
    auto second = Make("second");
    bool changed = false;
    auto changer = std::make_shared<int>(0);
    mBus.AddEventListener(EventListener(
                              9,
                              [&](const auto&) {
                                  mLog.push_back("changer");
                                  if (changed)
                                      return;
                                  changed = true;
                                  Listen(9, late);              // appended: reached in this pass
                                  Listen(9, replacement, true); // replaces: for the next firing only
                              },
                              changer),
                          false);
    Listen(9, second);
    Listen(9, first);

    mBus.FireEvent(PlainEvent(9));
    EXPECT_EQ(mLog, (std::vector<std::string>{"changer", "second:9", "first:9", "late:9"}));
    mLog.clear();
    mBus.FireEvent(PlainEvent(9));
    EXPECT_EQ(mLog, (std::vector<std::string>{"replacement:9"}));
}

TEST_F(EventManagerTest, AListenerFreedByAnEarlierOneIsSkippedAndSwept) {
    auto victim = Make("victim");
    auto killer = std::make_shared<int>(0);
    mBus.AddEventListener(EventListener(
                              11, [&](const auto&) { victim.reset(); }, killer),
                          false);
    Listen(11, victim);
    mBus.FireEvent(PlainEvent(11));
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(mBus.ListenerCount(11), 1u);
}

TEST_F(EventManagerTest, AnExceptionReachesThePosterAndEndsThePass) {
    auto thrower = std::make_shared<int>(0);
    auto after = Make("after");
    mBus.AddEventListener(EventListener(
                              12, [](const auto&) { throw std::runtime_error("listener failed"); }, thrower),
                          false);
    Listen(12, after);
    EXPECT_THROW(mBus.FireEvent(PlainEvent(12)), std::runtime_error);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(EventManagerTest, AsyncEventsArriveOnTheTimerNewestFirst) {
    auto recorder = Make("r");
    for (int id : {1, 2, 3})
        Listen(id, recorder);
    // The listener of 2 posts 3, which arrives in the same tick before the older 1.
    auto poster = std::make_shared<int>(0);
    mBus.AddEventListener(EventListener(
                              2, [&](const auto&) { mBus.FireAsync(PlainEvent(3)); }, poster),
                          false);

    mBus.FireAsync(PlainEvent(1));
    mBus.FireAsync(PlainEvent(2));
    mPump.Advance(EventManager::kAsyncPeriod - 1);
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(mBus.QueuedCount(), 2u);
    mPump.Advance(1);
    EXPECT_EQ(mLog, (std::vector<std::string>{"r:2", "r:3", "r:1"}));
    EXPECT_EQ(mBus.QueuedCount(), 0u);
}

TEST_F(EventManagerTest, AFailingAsyncListenerLeavesTheOlderEventsQueued) {
    testsupport::CaughtExceptions caught;
    auto recorder = Make("r");
    Listen(1, recorder);
    auto thrower = std::make_shared<int>(0);
    mBus.AddEventListener(EventListener(
                              2, [](const auto&) { throw std::runtime_error("async failure"); }, thrower),
                          false);
    mBus.FireAsync(PlainEvent(1));
    mBus.FireAsync(PlainEvent(2));
    mPump.Advance(EventManager::kAsyncPeriod);
    EXPECT_EQ(caught.Messages(), (std::vector<std::string>{"async failure"}));
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(mBus.QueuedCount(), 1u);
    mPump.Advance(EventManager::kAsyncPeriod);
    EXPECT_EQ(mLog, (std::vector<std::string>{"r:1"}));
}

TEST_F(EventManagerTest, AQueuedRecordKeepsItsPayloadAliveUntilDelivered) {
    struct Payload {};
    struct Carrier : EventObject {
        explicit Carrier(std::shared_ptr<Payload> p) : EventObject(40), Item(std::move(p)) {}
        std::shared_ptr<Payload> Item;
    };
    auto payload = std::make_shared<Payload>();
    std::weak_ptr<Payload> watch = payload;
    bool arrived = false;
    auto listener = std::make_shared<int>(0);
    mBus.AddEventListener(
        EventListener(
            40,
            [&](const std::shared_ptr<EventObject>& e) { arrived = EventAs<Carrier>(e)->Item != nullptr; },
            listener),
        false);
    mBus.FireAsync(std::make_shared<Carrier>(std::move(payload)));
    EXPECT_FALSE(watch.expired());
    mPump.Advance(EventManager::kAsyncPeriod);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventManagerTest, EventsFromOtherThreadsReachListenersOnTheMainThread) {
    std::vector<bool> onMain;
    auto listener = std::make_shared<int>(0);
    for (int id : {27, 15})
        mBus.AddEventListener(
            EventListener(
                id, [&](const auto&) { onMain.push_back(platform::IsMainThread()); }, listener),
            false);
    {
        platform::Thread worker("EventPoster");
        worker.Start([&](std::stop_token) {
            mBus.FireAsync(std::make_shared<DataSyncEvent>(DataSyncEvent::DataTypeEnum::SyncStarted));
            mBus.FireEvent(std::make_shared<MetadataReadEvent>()); // queued, not called here
        });
        worker.Join();
    }
    EXPECT_TRUE(onMain.empty());
    mPump.Advance(EventManager::kAsyncPeriod);
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
}

TEST_F(EventManagerTest, TheFirstBusAliveIsTheCurrentOne) {
    EXPECT_EQ(EventManager::Current(), &mBus);
    {
        EventManager second;
        EXPECT_EQ(EventManager::Current(), &mBus);
    }
    EXPECT_EQ(EventManager::Current(), &mBus);
}
