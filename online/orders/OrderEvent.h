#pragma once
// An event of the order upload service: any number of handlers, each attached through a
// Subscription that detaches it when cancelled or destroyed. Raised on the thread that made the
// change (the main thread or the queue thread), so a handler that belongs to the interface only
// notes the change and does its work on the main thread.
//
// Raising holds the event's lock while the handlers run, so once Cancel has returned its handler
// never runs again, even when another thread was raising the event at that moment. A handler may
// subscribe or cancel on the event it was called from; it must not wait for another thread that
// raises an order event.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <typename... Args> class OrderEvent {
    struct Handlers;

public:
    using Handler = std::function<void(Args...)>;

    class Subscription {
    public:
        Subscription() = default;
        ~Subscription() { Cancel(); }
        Subscription(Subscription&& other) noexcept
            : mHandlers(std::move(other.mHandlers)), mId(std::exchange(other.mId, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Cancel();
                mHandlers = std::move(other.mHandlers);
                mId = std::exchange(other.mId, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

        bool Active() const { return mId != 0 && !mHandlers.expired(); }
        // Detaches the handler; waits while another thread runs the event's handlers.
        void Cancel() {
            if (const auto handlers = mHandlers.lock()) {
                std::lock_guard guard(handlers->mutex);
                std::erase_if(handlers->list, [&](const auto& entry) { return entry.first == mId; });
            }
            mHandlers.reset();
            mId = 0;
        }

    private:
        friend class OrderEvent;
        Subscription(const std::shared_ptr<Handlers>& handlers, std::uint64_t id)
            : mHandlers(handlers), mId(id) {}

        std::weak_ptr<Handlers> mHandlers;
        std::uint64_t mId = 0;
    };

    OrderEvent() = default;
    OrderEvent(const OrderEvent&) = delete;
    OrderEvent& operator=(const OrderEvent&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        std::lock_guard guard(mHandlers->mutex);
        const std::uint64_t id = ++mHandlers->lastId;
        mHandlers->list.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        return Subscription(mHandlers, id);
    }

    // Calls every handler attached when the call begins, in the order they were attached.
    void Raise(Args... args) const {
        std::lock_guard guard(mHandlers->mutex);
        const auto current = mHandlers->list;
        for (const auto& [id, handler] : current)
            if (IsAttached(id))
                (*handler)(args...);
    }

    std::size_t HandlerCount() const {
        std::lock_guard guard(mHandlers->mutex);
        return mHandlers->list.size();
    }

private:
    struct Handlers {
        std::recursive_mutex mutex;
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> list;
        std::uint64_t lastId = 0;
    };

    // A handler cancelled by an earlier handler of the same call is skipped.
    bool IsAttached(std::uint64_t id) const {
        for (const auto& entry : mHandlers->list)
            if (entry.first == id)
                return true;
        return false;
    }

    std::shared_ptr<Handlers> mHandlers = std::make_shared<Handlers>();
};
