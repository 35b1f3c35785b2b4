#include "core/types/Dictionary.h"
#include "core/types/FException.h"
#include "core/types/ObservableDictionary.h"
#include "core/types/Queue.h"
#include "platform/Thread.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// What the container's events reported, in order.
struct EventLog {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
};

std::string Text(const std::any& value) {
    return std::to_string(std::any_cast<int>(value));
}

// Queue items that count as the same item when their order ids match.
class OrderItem : public GlobalDefs::IComparer {
public:
    explicit OrderItem(std::string orderId) : mOrderId(std::move(orderId)) {}
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t) const override {
        return dynamic_cast<const OrderItem&>(a).mOrderId.compare(dynamic_cast<const OrderItem&>(b).mOrderId);
    }
    const std::string& OrderId() const { return mOrderId; }

private:
    std::string mOrderId;
};

struct Plain {
    int value = 0;
};

} // namespace

TEST(Dictionary, KeysIgnoreLetterCaseAndValuesKeepTheirType) {
    testsupport::TempHome home;
    Dictionary dictionary{{"Rating", 3}, {"name", std::string("a.jpg")}};
    dictionary.SetValue("RATING", 5);
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(dictionary.Lookup("rating", 0), 5);
    EXPECT_EQ(dictionary.Lookup("name", std::string()), "a.jpg");
    EXPECT_EQ(dictionary.Lookup("name", 7), 7) << "another type gives the fallback";
    EXPECT_EQ(dictionary.Lookup("missing", 7), 7);
    EXPECT_THROW(dictionary.Value("missing"), FException);
    EXPECT_TRUE(dictionary.Remove("NAME"));
    EXPECT_FALSE(dictionary.Remove("name"));
}

TEST(ObservableDictionary, StoringRaisesItemAddedEveryTimeAndRemovingAPresentKeyItemRemoved) {
    GlobalDefs::ObservableDictionary orders;
    EventLog log;
    orders.ItemAdded = [&](auto&, const Pair& item) {
        log.Add("added " + item.Left + "=" + Text(item.Right));
    };
    orders.ItemRemoved = [&](auto&, const Pair& item) {
        log.Add("removed " + item.Left + "=" + Text(item.Right));
    };

    orders.SetValue("A1", 1);
    orders.SetValue("A1", 2);
    orders.Remove("missing");
    orders.SetValue("B2", 3);
    orders.Remove("A1");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"added A1=1", "added A1=2", "added B2=3", "removed A1=2"}));
    EXPECT_EQ(orders.Count(), 1u);

    orders.SetValue("C3", 4);
    const auto pairs = orders.Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].Left, "B2");
    EXPECT_EQ(Text(pairs[0].Right), "3");

    log.lines.clear();
    orders.Clear();
    EXPECT_TRUE(log.lines.empty()) << "Clear raises nothing";
    EXPECT_EQ(orders.Count(), 0u);
    EXPECT_TRUE(orders.Pairs().empty());
}

TEST(ObservableDictionary, ConstructionStoresQuietlyAndAMissingKeyFailsToRead) {
    testsupport::TempHome home;
    GlobalDefs::ObservableDictionary orders{{"A", 1}, {"B", 2}};
    EXPECT_EQ(orders.Count(), 2u);
    EXPECT_TRUE(orders.HasKey("a"));
    EXPECT_EQ(Text(orders.GetValue("B")), "2");
    EXPECT_THROW(orders.GetValue("C"), FException);
}

TEST(ObservableDictionary, AHandlerSeesTheChangeAlreadyMade) {
    GlobalDefs::ObservableDictionary orders;
    bool presentWhenAdded = false;
    bool goneWhenRemoved = false;
    orders.ItemAdded = [&](GlobalDefs::ObservableDictionary& sender, const Pair& item) {
        presentWhenAdded = sender.HasKey(item.Left); // handlers may call back in
    };
    orders.ItemRemoved = [&](GlobalDefs::ObservableDictionary& sender, const Pair& item) {
        goneWhenRemoved = !sender.HasKey(item.Left);
    };
    orders.SetValue("A", 1);
    orders.Remove("A");
    EXPECT_TRUE(presentWhenAdded);
    EXPECT_TRUE(goneWhenRemoved);
}

TEST(Queue, FirstInFirstOutWithEventsAfterEachChange) {
    GlobalDefs::Queue<Plain> queue;
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.HasItems());
    EXPECT_FALSE(queue.Paused());

    EventLog log;
    queue.ItemAdded = [&](auto&, const auto& item) { log.Add("added " + std::to_string(item->value)); };
    queue.ItemRemoved = [&](auto&, const auto& item) { log.Add("removed " + std::to_string(item->value)); };
    queue.QueueChanged = [&](auto& sender) { log.Add("changed " + std::to_string(sender.Count())); };

    auto a = std::make_shared<Plain>(Plain{1});
    auto b = std::make_shared<Plain>(Plain{2});
    auto c = std::make_shared<Plain>(Plain{3});
    for (const auto& item : {a, b, c})
        queue.Enqueue(item);
    queue.Enqueue(b); // already queued: refused quietly
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.IndexOf(c), 0) << "indexes count from the newest";
    EXPECT_EQ(queue.IndexOf(a), 2);

    log.lines.clear();
    queue.Pause();
    EXPECT_EQ(queue.Dequeue(), a) << "the paused flag is only for the consumer";
    EXPECT_TRUE(queue.Paused());
    queue.Resume();
    EXPECT_EQ(queue.Dequeue(), b);
    EXPECT_EQ(queue.Dequeue(), c);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"removed 1", "changed 2", "removed 2", "changed 1",
                                                   "removed 3", "changed 0"}));
}

TEST(Queue, ComparableItemsAreTheSameItemWhenTheyCompareEqual) {
    GlobalDefs::Queue<OrderItem> queue;
    auto queued = std::make_shared<OrderItem>("X");
    auto twin = std::make_shared<OrderItem>("X");
    queue.Enqueue(queued);
    queue.Enqueue(twin);
    EXPECT_EQ(queue.Count(), 1) << "an equal item is refused";

    std::shared_ptr<OrderItem> reported;
    queue.ItemRemoved = [&](auto&, const std::shared_ptr<OrderItem>& item) { reported = item; };
    queue.Remove(twin);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(reported, twin) << "the event carries the item passed in";
    queue.Remove(twin); // nothing queued: nothing happens
}

TEST(Queue, AFailingItemHandlerSkipsQueueChangedButKeepsTheChange) {
    GlobalDefs::Queue<Plain> queue;
    bool changed = false;
    queue.ItemAdded = [](auto&, const auto&) { throw std::runtime_error("handler failed"); };
    queue.QueueChanged = [&](auto&) { changed = true; };
    EXPECT_THROW(queue.Enqueue(std::make_shared<Plain>()), std::runtime_error);
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_FALSE(changed);
}

TEST(Queue, ProducersAndAConsumerOnDifferentThreads) {
    GlobalDefs::Queue<Plain> queue;
    std::atomic<int> changes{0};
    queue.QueueChanged = [&](auto&) { ++changes; };
    std::vector<std::unique_ptr<platform::Thread>> producers;
    for (int t = 0; t < 3; ++t) {
        producers.push_back(std::make_unique<platform::Thread>("Producer" + std::to_string(t)));
        producers.back()->Start([&](std::stop_token) {
            for (int i = 0; i < 300; ++i)
                queue.Enqueue(std::make_shared<Plain>(Plain{i}));
        });
    }
    int taken = 0;
    while (taken < 900)
        if (queue.Dequeue())
            ++taken;
    for (auto& producer : producers)
        producer->Join();
    EXPECT_FALSE(queue.HasItems());
    EXPECT_EQ(changes.load(), 1800);
}
