#include "core/threads/PropertyChangeNotify.h"

#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

// A data object whose setters raise changes.
class Rated : public PropertyChangeNotify {
public:
    void SetRating(int rating) {
        mRating = rating;
        RaisePropertyChanged("Rating");
    }
    void Changed(const std::string& name) { RaisePropertyChanged(name); }
    int Rating() const { return mRating.load(); }

private:
    std::atomic<int> mRating{0};
};

// Raises on a thread of its own and waits for it to finish.
void RaiseElsewhere(const std::function<void()>& raise) {
    platform::Thread thread("Raiser");
    thread.Start([&](std::stop_token) { raise(); });
    thread.Join();
}

class PropertyChangeTest : public testing::Test {
protected:
    // A subscriber object that logs "<who>:<property>" and whether it ran on the main thread.
    std::shared_ptr<int> Subscribe(const std::string& name, const std::string& who,
                                   std::shared_ptr<int> subscriber = std::make_shared<int>(0)) {
        mObject.AddPropertySubscriber(
            name,
            [this, who](const std::string& property) {
                if (!platform::IsMainThread())
                    mOffMain = true;
                mLog.push_back(who + ":" + property);
            },
            subscriber);
        return subscriber;
    }

    testsupport::TempHome mHome;
    Rated mObject;
    std::vector<std::string> mLog;
    bool mOffMain = false;
};

} // namespace

TEST_F(PropertyChangeTest, AChangeOnTheMainThreadReachesHandlersBeforeRaiseReturns) {
    auto cell = Subscribe("Thumb", "cell");
    Subscribe("*", "cell", cell); // under both: called twice, through the name first
    auto all = Subscribe("*", "all");
    mObject.Changed("Thumb");
    mObject.Changed("Rating");
    ASSERT_EQ(mLog.size(), 5u);
    // The order among the subscribers of one name is not fixed.
    std::sort(mLog.begin() + 1, mLog.begin() + 3);
    std::sort(mLog.begin() + 3, mLog.end());
    EXPECT_EQ(mLog, (std::vector<std::string>{"cell:Thumb", "all:Thumb", "cell:Thumb", "all:Rating",
                                              "cell:Rating"}));
}

TEST_F(PropertyChangeTest, ASubscriberHasOneHandlerPerNameAndRemovalIsQuietWhenAbsent) {
    auto cell = Subscribe("Thumb", "first");
    Subscribe("Thumb", "second", cell);
    mObject.RemovePropertySubscriber("Rating", cell);                   // not subscribed there
    mObject.RemovePropertySubscriber("Never", cell);                    // name never used
    mObject.RemovePropertySubscriber("Thumb", std::make_shared<int>()); // another subscriber
    mObject.Changed("Thumb");
    EXPECT_EQ(mLog, (std::vector<std::string>{"second:Thumb"}));

    mObject.RemovePropertySubscriber("Thumb", cell);
    mObject.Changed("Thumb");
    EXPECT_EQ(mLog.size(), 1u);
}

TEST_F(PropertyChangeTest, TheSubscriberTableDoesNotKeepSubscribersAlive) {
    auto cell = Subscribe("Thumb", "cell");
    std::weak_ptr<int> watch = cell;
    cell.reset();
    EXPECT_TRUE(watch.expired());
    mObject.Changed("Thumb");
    EXPECT_TRUE(mLog.empty());
}

// A photograph scrolled past in a grid is subscribed to by each cell that shows it, in turn: it
// keeps nothing of the cells that left, or that went without leaving.
TEST_F(PropertyChangeTest, ARecordKeepsNothingOfSubscribersThatAreGone) {
    auto cell = Subscribe("Thumb", "cell");
    Subscribe("*", "cell", cell);
    auto gone = Subscribe("Rating", "gone");
    EXPECT_EQ(mObject.SubscribedNames(), 3u);
    mObject.RemovePropertySubscriber("Thumb", cell);
    mObject.RemovePropertySubscriber("*", cell);
    EXPECT_EQ(mObject.SubscribedNames(), 1u);
    gone.reset();
    mObject.SetRating(2); // finds it gone
    EXPECT_EQ(mObject.SubscribedNames(), 0u);
    EXPECT_TRUE(mLog.empty());

    Subscribe("Thumb", "again", cell);
    mObject.Changed("Thumb");
    EXPECT_EQ(mLog, (std::vector<std::string>{"again:Thumb"}));
}

TEST_F(PropertyChangeTest, AHandlerThatUnsubscribesAnotherStopsItsCall) {
    auto second = std::make_shared<int>(0);
    auto first = std::make_shared<int>(0);
    const auto unsubscribeOther = [&](const std::shared_ptr<int>& other) {
        return [&, other = std::weak_ptr<int>(other)](const std::string& property) {
            mLog.push_back(property);
            mObject.RemovePropertySubscriber("Rating", other);
        };
    };
    mObject.AddPropertySubscriber("Rating", unsubscribeOther(second), first);
    mObject.AddPropertySubscriber("Rating", unsubscribeOther(first), second);
    mObject.Changed("Rating");
    EXPECT_EQ(mLog.size(), 1u) << "whichever runs first removes the other";
}

TEST_F(PropertyChangeTest, AChangeOnAnotherThreadArrivesOnTheMainThreadLater) {
    auto cell = Subscribe("Rating", "cell");
    int seenRating = -1;
    mObject.AddPropertySubscriber(
        "*", [&](const std::string&) { seenRating = mObject.Rating(); }, cell);
    RaiseElsewhere([&] { mObject.SetRating(4); });
    EXPECT_TRUE(mLog.empty()) << "nothing before the main thread's loop turns";
    platform::RunPostedWork();
    EXPECT_EQ(mLog, (std::vector<std::string>{"cell:Rating"}));
    EXPECT_EQ(seenRating, 4);
    EXPECT_FALSE(mOffMain);
}

TEST_F(PropertyChangeTest, ABurstOfChangesIsCoalescedAndTheLastOneIsDelivered) {
    auto cell = Subscribe("Rating", "cell");
    int lastSeen = 0;
    auto reader = std::make_shared<int>(0);
    mObject.AddPropertySubscriber(
        "Rating", [&](const std::string&) { lastSeen = mObject.Rating(); }, reader);
    RaiseElsewhere([&] {
        for (int rating = 1; rating <= 200; ++rating)
            mObject.SetRating(rating);
    });
    const std::size_t work = platform::RunPostedWork();
    EXPECT_EQ(work, 1u) << "one posted delivery for the whole burst, no thread per change";
    EXPECT_EQ(mLog.size(), 1u);
    EXPECT_EQ(lastSeen, 200);
}

TEST_F(PropertyChangeTest, ADeliveryReachesOnlySubscribersStillSubscribedAndAlive) {
    auto stays = Subscribe("Rating", "stays");
    auto leaves = Subscribe("Rating", "leaves");
    auto dies = Subscribe("*", "dies");
    RaiseElsewhere([&] { mObject.SetRating(3); });
    mObject.RemovePropertySubscriber("Rating", leaves);
    dies.reset();
    platform::RunPostedWork();
    EXPECT_EQ(mLog, (std::vector<std::string>{"stays:Rating"}));
}

TEST_F(PropertyChangeTest, AChangeNobodyListensToPostsNothing) {
    auto cell = Subscribe("Thumb", "cell");
    RaiseElsewhere([&] { mObject.SetRating(2); });
    EXPECT_EQ(platform::RunPostedWork(), 0u);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(PropertyChangeTest, APendingDeliveryOfADestroyedObjectIsDropped) {
    auto object = std::make_unique<Rated>();
    int calls = 0;
    auto cell = std::make_shared<int>(0);
    object->AddPropertySubscriber(
        "Rating", [&](const std::string&) { ++calls; }, cell);
    RaiseElsewhere([&] { object->SetRating(1); });
    object.reset();
    platform::RunPostedWork();
    EXPECT_EQ(calls, 0);
}

TEST_F(PropertyChangeTest, ChangesFromManyThreadsWhileSubscriptionsChange) {
    auto cell = Subscribe("Rating", "cell");
    int lastSeen = -1;
    auto reader = std::make_shared<int>(0);
    mObject.AddPropertySubscriber(
        "Rating", [&](const std::string&) { lastSeen = mObject.Rating(); }, reader);
    std::vector<std::unique_ptr<platform::Thread>> raisers;
    for (int t = 0; t < 4; ++t) {
        raisers.push_back(std::make_unique<platform::Thread>("Raiser" + std::to_string(t)));
        raisers.back()->Start([&](std::stop_token) {
            for (int i = 0; i < 200; ++i)
                mObject.SetRating(i);
        });
    }
    for (int i = 0; i < 200; ++i) {
        auto other = Subscribe("*", "other");
        platform::RunPostedWork();
        mObject.RemovePropertySubscriber("*", other);
    }
    for (auto& raiser : raisers)
        raiser->Join();
    platform::RunPostedWork();
    EXPECT_FALSE(mOffMain);
    EXPECT_EQ(lastSeen, 199) << "a delivery follows the last change";
}
