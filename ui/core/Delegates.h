#pragma once
// Handlers attached to one event of an object at run time and detached again by the id attaching
// answered. Raising runs them in the order attached, on a copy of the list, so a handler may
// attach or detach handlers (its own included) while it runs. Main thread only.
//
// Most events have one handler or none, and an object such as a grid cell has several events:
// the first handler is kept in the list itself, so attaching it, and raising an event that has
// only it, allocates nothing beyond what the handler itself holds.
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

template <typename Result, typename... Args> class DelegateList {
public:
    using Handler = std::function<Result(Args...)>;

    // 0, and nothing attached, for an empty handler.
    int Add(Handler handler) {
        if (!handler)
            return 0;
        // The first slot holds a handler only while it precedes all the others.
        if (!mFirst && mMore.empty())
            mFirst.emplace(++mLastId, std::move(handler));
        else
            mMore.emplace_back(++mLastId, std::move(handler));
        return mLastId;
    }
    void Remove(int id) {
        if (mFirst && mFirst->first == id)
            mFirst.reset();
        std::erase_if(mMore, [id](const auto& entry) { return entry.first == id; });
    }
    bool Empty() const { return !mFirst && mMore.empty(); }

    // Every handler; for handlers answering bool, until one answers true, which Raise answers.
    Result Raise(Args... args) const {
        const auto first = mFirst;
        const auto more = mMore;
        if constexpr (std::is_same_v<Result, bool>) {
            if (first && first->second(args...))
                return true;
            for (const auto& entry : more)
                if (entry.second(args...))
                    return true;
            return false;
        } else {
            if (first)
                first->second(args...);
            for (const auto& entry : more)
                entry.second(args...);
        }
    }

private:
    std::optional<std::pair<int, Handler>> mFirst;
    std::vector<std::pair<int, Handler>> mMore;
    int mLastId = 0;
};

// Handlers of an event without an answer.
template <typename... Args> using Delegates = DelegateList<void, Args...>;
