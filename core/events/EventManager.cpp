#include "core/events/EventManager.h"

#include "core/types/FException.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<EventManager*> gCurrent{nullptr};
} // namespace

EventManager::EventManager() {
    EventManager* none = nullptr;
    gCurrent.compare_exchange_strong(none, this);
    mTimer.SetAction([this] { ProcessAsyncQueue(); });
    mTimer.SetPeriod(kAsyncPeriod);
    mTimer.SetMode(platform::Timer::Mode::Multiple);
}

EventManager::~EventManager() {
    EventManager* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
}

EventManager* EventManager::Current() {
    return gCurrent.load();
}

void EventManager::AddEventListener(const EventListener& listener, bool replace) {
    auto entry = std::make_shared<EventListener>(listener);
    std::lock_guard guard(mListenersMutex);
    auto& array = mListenerMap[listener.EventType];
    if (replace || !array) {
        array = std::make_shared<ListenerArray>(ListenerArray{std::move(entry)});
        mSizeAfterSweep[listener.EventType] = 0;
        return;
    }
    // Registrations of freed objects are swept once the array has grown to twice what the last
    // sweep left: a view of ten thousand cells, each registering as it is made, would otherwise
    // sweep the whole array at every registration. The dead never outnumber the live by much.
    auto& swept = mSizeAfterSweep[listener.EventType];
    if (mPasses == 0 && array->size() >= std::max(kLeastSwept, 2 * swept)) {
        std::erase_if(*array, [](const auto& registered) { return registered->ListeningObject.expired(); });
        swept = array->size();
    }
    array->push_back(std::move(entry));
}

void EventManager::RemoveEventListener(const EventListener& listener) {
    // Views remove in their destructors what they registered when they opened; a view that
    // never opened removes registrations it never made, which is harmless.
    std::lock_guard guard(mListenersMutex);
    const auto found = mListenerMap.find(listener.EventType);
    if (found == mListenerMap.end())
        return;
    auto& array = *found->second;
    const auto match = std::find_if(array.begin(), array.end(), [&](const auto& registered) {
        return listener.Operator_Compare(*registered) == 0;
    });
    if (match != array.end())
        array.erase(match);
}

std::shared_ptr<EventManager::ListenerArray> EventManager::Listeners(const EventId& eventType) const {
    std::lock_guard guard(mListenersMutex);
    const auto found = mListenerMap.find(eventType);
    return found == mListenerMap.end() ? nullptr : found->second;
}

void EventManager::FireEvent(const std::shared_ptr<EventObject>& e) {
    if (!e)
        throw FException("FireEvent: no event record");
    if (!platform::IsMainThread()) {
        FireAsync(e);
        return;
    }
    const auto array = Listeners(e->EventType);
    if (!array)
        return;
    struct Pass {
        EventManager& bus;
        explicit Pass(EventManager& b) : bus(b) {
            std::lock_guard guard(bus.mListenersMutex);
            ++bus.mPasses;
        }
        ~Pass() {
            std::lock_guard guard(bus.mListenersMutex);
            --bus.mPasses;
        }
    } pass(*this);

    // The end is read afresh at every step, so listeners appended during the pass are reached
    // in it. Dead listeners are remembered by identity, not position, since listeners may add
    // and remove registrations while the pass runs.
    std::vector<std::shared_ptr<EventListener>> dead;
    for (std::size_t i = 0;; ++i) {
        std::shared_ptr<EventListener> listener;
        {
            std::lock_guard guard(mListenersMutex);
            if (i >= array->size())
                break;
            listener = (*array)[i];
        }
        // Holding the object for the call keeps it alive until its callback returns.
        const auto object = listener->ListeningObject.lock();
        if (object)
            listener->Invoke(e);
        else
            dead.push_back(std::move(listener));
    }
    if (dead.empty())
        return;
    std::lock_guard guard(mListenersMutex);
    std::erase_if(*array, [&](const auto& listener) {
        return std::find(dead.begin(), dead.end(), listener) != dead.end();
    });
}

void EventManager::FireAsync(std::shared_ptr<EventObject> e) {
    if (!e)
        throw FException("FireAsync: no event record");
    std::lock_guard guard(mQueueMutex);
    mEventQueue.push_back(std::move(e));
}

void EventManager::ProcessAsyncQueue() {
    // Newest first; records queued while the tick delivers are delivered in the same tick.
    // A listener's exception leaves the timer's action with the rest still queued.
    for (;;) {
        std::shared_ptr<EventObject> e;
        {
            std::lock_guard guard(mQueueMutex);
            if (mEventQueue.empty())
                return;
            e = std::move(mEventQueue.back());
            mEventQueue.pop_back();
        }
        FireEvent(e);
    }
}

bool EventManager::CheckForHandlers(const EventId& eventType) const {
    std::lock_guard guard(mListenersMutex);
    const auto found = mListenerMap.find(eventType);
    if (found == mListenerMap.end())
        return false;
    return std::any_of(found->second->begin(), found->second->end(),
                       [](const auto& listener) { return !listener->ListeningObject.expired(); });
}

std::optional<std::size_t> EventManager::ListenerCount(const EventId& eventType) const {
    std::lock_guard guard(mListenersMutex);
    const auto found = mListenerMap.find(eventType);
    if (found == mListenerMap.end())
        return std::nullopt;
    return found->second->size();
}

std::size_t EventManager::QueuedCount() const {
    std::lock_guard guard(mQueueMutex);
    return mEventQueue.size();
}
