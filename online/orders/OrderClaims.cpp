#include "online/orders/OrderClaims.h"

#include "platform/MainThread.h"

namespace {

using State = OrderClaims::Claim::State;

void RunOrWait(const std::shared_ptr<State>& state, const std::shared_ptr<OrderController>& controller,
               OrderClaims::Action action) {
    std::lock_guard guard(state->mutex);
    if (state->claimed == controller) {
        state->waiting.emplace_back(controller, std::move(action));
        return;
    }
    action();
}

} // namespace

OrderClaims::Claim::~Claim() {
    End();
}

OrderClaims::Claim& OrderClaims::Claim::operator=(Claim&& other) noexcept {
    if (this != &other) {
        End();
        mState = std::move(other.mState);
    }
    return *this;
}

void OrderClaims::Claim::End() {
    if (!mState)
        return;
    std::vector<std::pair<std::shared_ptr<OrderController>, Action>> released;
    {
        std::lock_guard guard(mState->mutex);
        mState->claimed.reset();
        released.swap(mState->waiting);
    }
    const std::weak_ptr<State> weakState = mState;
    // Not a structured binding: clang 14 (the sanitizer builds) cannot capture one.
    for (auto& entry : released)
        platform::PostToMainThread(
            [weakState, controller = entry.first, action = std::move(entry.second)]() mutable {
                if (const auto state = weakState.lock())
                    RunOrWait(state, controller, std::move(action));
            });
    mState.reset();
}

OrderClaims::Claim OrderClaims::Take(const std::shared_ptr<OrderController>& controller) {
    std::lock_guard guard(mState->mutex);
    mState->claimed = controller;
    return Claim(mState);
}

bool OrderClaims::IsClaimed(const std::shared_ptr<OrderController>& controller) const {
    std::lock_guard guard(mState->mutex);
    return controller && mState->claimed == controller;
}

void OrderClaims::WhenReleased(const std::shared_ptr<OrderController>& controller, Action action) {
    RunOrWait(mState, controller, std::move(action));
}

bool OrderClaims::RunUnclaimed(const std::shared_ptr<OrderController>& controller, const Action& action) {
    std::lock_guard guard(mState->mutex);
    if (mState->claimed == controller)
        return false;
    action();
    return true;
}
