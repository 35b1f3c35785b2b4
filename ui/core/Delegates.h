#pragma once
// Handlers attached to one event of an object at run time and detached again by the id attaching
// answered. Raising runs them in the order attached, on a copy of the list, so a handler may
// attach or detach handlers (its own included) while it runs. Main thread only.
#include <functional>
#include <utility>
#include <vector>

template <typename Result, typename... Args> class DelegateList {
public:
    using Handler = std::function<Result(Args...)>;

    // 0, and nothing attached, for an empty handler.
    int Add(Handler handler) {
        if (!handler)
            return 0;
        mHandlers.emplace_back(++mLastId, std::move(handler));
        return mLastId;
    }
    void Remove(int id) {
        std::erase_if(mHandlers, [id](const auto& entry) { return entry.first == id; });
    }
    bool Empty() const { return mHandlers.empty(); }

    // Every handler; for handlers answering bool, until one answers true, which Raise answers.
    Result Raise(Args... args) const {
        const auto handlers = mHandlers;
        if constexpr (std::is_same_v<Result, bool>) {
            for (const auto& entry : handlers)
                if (entry.second(args...))
                    return true;
            return false;
        } else {
            for (const auto& entry : handlers)
                entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> mHandlers;
    int mLastId = 0;
};

// Handlers of an event without an answer.
template <typename... Args> using Delegates = DelegateList<void, Args...>;
