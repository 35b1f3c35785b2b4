#pragma once
// The exclusion between the upload service's queue thread and the main thread over one order.
// The queue thread claims an order for as long as it works on it (an upload step, a status
// refresh); the main thread does what must not meet that work (delete the order's folder, take it
// out of the service) only while the order is not claimed, and no claim can begin while it does.
// Waiting for a claim to end never blocks the main thread: the work is posted to it for when the
// claim ends.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class OrderController;

class OrderClaims {
public:
    using Action = std::function<void()>;

    // The queue thread's hold on one order; ends when destroyed.
    class Claim {
    public:
        struct State; // shared by the claims and the claim that holds them
        Claim() = default;
        ~Claim();
        Claim(Claim&& other) noexcept = default;
        Claim& operator=(Claim&& other) noexcept;
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

    private:
        friend class OrderClaims;
        explicit Claim(std::shared_ptr<State> state) : mState(std::move(state)) {}
        void End();

        std::shared_ptr<State> mState;
    };

    OrderClaims() = default;
    OrderClaims(const OrderClaims&) = delete;
    OrderClaims& operator=(const OrderClaims&) = delete;

    // Queue thread: claims the order, waiting while the main thread runs an action. One order is
    // claimed at a time.
    [[nodiscard]] Claim Take(const std::shared_ptr<OrderController>& controller);
    bool IsClaimed(const std::shared_ptr<OrderController>& controller) const;

    // Main thread: runs `action` now when the order is not claimed, else once the claim ends
    // (posted to the main thread, and claimed orders waited for again).
    void WhenReleased(const std::shared_ptr<OrderController>& controller, Action action);
    // Main thread: runs `action` now unless the order is claimed; answers whether it ran.
    bool RunUnclaimed(const std::shared_ptr<OrderController>& controller, const Action& action);

private:
    std::shared_ptr<Claim::State> mState = std::make_shared<Claim::State>();
};

struct OrderClaims::Claim::State {
    // Recursive: an action that waits for the network lets the main thread's events run, and
    // one of them may act on an order in turn.
    std::recursive_mutex mutex;
    std::shared_ptr<OrderController> claimed;
    std::vector<std::pair<std::shared_ptr<OrderController>, Action>> waiting;
};
