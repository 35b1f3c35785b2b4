#pragma once
// A first-in, first-out queue of shared objects that refuses an object already queued: the
// same object, or, for items that implement IComparer, one that compares as the same item.
// The paused flag is for the consumer to read; the queue itself hands out items either way.
// Shared between threads: each operation is one step to the other threads, and its events
// follow the change on the thread that made it.
#include "core/types/IComparer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace GlobalDefs {

template <typename T> class Queue {
public:
    using ItemHandler = std::function<void(Queue& sender, const std::shared_ptr<T>& item)>;
    using ChangeHandler = std::function<void(Queue& sender)>;

    Queue() = default;
    virtual ~Queue() = default;
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    std::int32_t Count() const {
        std::lock_guard guard(mMutex);
        return static_cast<std::int32_t>(mItems.size());
    }
    bool HasItems() const { return Count() > 0; }
    bool Paused() const {
        std::lock_guard guard(mMutex);
        return mPaused;
    }
    void Pause() {
        std::lock_guard guard(mMutex);
        mPaused = true;
    }
    void Resume() {
        std::lock_guard guard(mMutex);
        mPaused = false;
    }

    // Adds the item as the newest unless it (or an item equal to it) is queued already.
    virtual void Enqueue(const std::shared_ptr<T>& item) {
        {
            std::lock_guard guard(mMutex);
            if (IndexOf(item) != -1)
                return;
            mItems.insert(mItems.begin(), item);
        }
        Changed(ItemAdded, item);
    }

    // Takes the oldest item, or nullptr when the queue is empty. Neither waits nor looks at
    // the paused flag.
    virtual std::shared_ptr<T> Dequeue() {
        std::shared_ptr<T> item;
        {
            std::lock_guard guard(mMutex);
            if (mItems.empty())
                return nullptr;
            item = std::move(mItems.back());
            mItems.pop_back();
        }
        Changed(ItemRemoved, item);
        return item;
    }

    // Removes the queued item equal to `item`; ItemRemoved carries `item` itself.
    virtual void Remove(const std::shared_ptr<T>& item) {
        {
            std::lock_guard guard(mMutex);
            const std::int32_t index = IndexOf(item);
            if (index == -1)
                return;
            mItems.erase(mItems.begin() + index);
        }
        Changed(ItemRemoved, item);
    }

    // The index of the item counted from the newest (0), or -1.
    virtual std::int32_t IndexOf(const std::shared_ptr<T>& item) const {
        std::lock_guard guard(mMutex);
        for (std::size_t i = 0; i < mItems.size(); ++i)
            if (SameItem(item, mItems[i]))
                return static_cast<std::int32_t>(i);
        return -1;
    }

    // Nothing to wait for: processing is driven by the consumer's own thread.
    virtual void Wait() {}

    // At most one handler each, attached by the owner.
    ItemHandler ItemAdded;
    ItemHandler ItemRemoved;
    ChangeHandler QueueChanged;

private:
    static bool SameItem(const std::shared_ptr<T>& item, const std::shared_ptr<T>& queued) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* comparer = dynamic_cast<const IComparer*>(item.get());
                comparer && queued && dynamic_cast<const IComparer*>(queued.get()))
                return comparer->Compare(*comparer, dynamic_cast<const IComparer&>(*queued),
                                         IComparer::kSameItem) == 0;
        }
        return item == queued;
    }

    // QueueChanged follows the item event, and is skipped when that handler raises.
    void Changed(const ItemHandler& itemEvent, const std::shared_ptr<T>& item) {
        if (itemEvent)
            itemEvent(*this, item);
        if (QueueChanged)
            QueueChanged(*this);
    }

    // Recursive: Enqueue and Remove reach the overridable IndexOf while holding it.
    mutable std::recursive_mutex mMutex;
    std::vector<std::shared_ptr<T>> mItems; // newest first
    bool mPaused = false;
};

} // namespace GlobalDefs
