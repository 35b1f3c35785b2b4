#pragma once
// The program-wide event bus. Posters hand it records; it calls every live listener of the
// record's id in the order of registration. FireEvent delivers at once; FireAsync queues the
// record for a 500 ms timer on the main thread, which delivers the whole queue each tick,
// newest first. Listeners are held weakly and dropped once their object has gone.
//
// There is one bus per run: the application object creates it before its other services and
// keeps it; Current() reaches it from everywhere.
#include "core/events/EventListener.h"
#include "core/events/EventObject.h"
#include "platform/Timer.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class EventManager {
public:
    using EventDelegate = EventListener::EventDelegate;
    inline static constexpr int kAsyncPeriod = 500;

    // Main thread only. The first bus alive becomes the current one.
    EventManager();
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The bus of the run, or nullptr while there is none.
    static EventManager* Current();

    // Appends the listener to its id's listeners; with `replace` it becomes the only one.
    // Registering the same listener twice makes it called twice. Outside a pass, the id's
    // registrations whose objects are gone are swept first: an id that never fires would
    // otherwise keep one for every object that ever listened to it.
    void AddEventListener(const EventListener& listener, bool replace);
    // Removes the first registration equal to `listener`; nothing when none matches.
    void RemoveEventListener(const EventListener& listener);
    // Calls every live listener of the id now, on the main thread. A listener's exception
    // reaches the caller and ends the pass. Called on another thread, the record is queued as
    // by FireAsync instead: listeners are only ever called on the main thread.
    void FireEvent(const std::shared_ptr<EventObject>& e);
    // Queues the record for the next tick of the delivery timer. Any thread.
    void FireAsync(std::shared_ptr<EventObject> e);
    // Whether the id has a listener whose object is alive. Removes nothing.
    bool CheckForHandlers(const EventId& eventType) const;

    // How many registrations the id holds, dead ones included; none when it never had any.
    std::optional<std::size_t> ListenerCount(const EventId& eventType) const;
    std::size_t QueuedCount() const;
    // Delivers now, on the calling main thread, the events FireAsync queued, as the next tick
    // would: for a caller about to block the loop (a modal message) that the listeners must hear
    // first.
    void ProcessAsyncQueue();

private:
    using ListenerArray = std::vector<std::shared_ptr<EventListener>>;

    std::shared_ptr<ListenerArray> Listeners(const EventId& eventType) const;

    // Guards the map and every array in it. Never held while a listener runs, so listeners
    // may register, remove and fire freely.
    mutable std::mutex mListenersMutex;
    // An id keeps its entry once it has one. A pass works on the array it found, so a
    // replacing registration during the pass does not disturb it.
    std::map<EventId, std::shared_ptr<ListenerArray>, EventIdLess> mListenerMap;
    // The size each id's array had after its last sweep of the registrations of freed objects;
    // an array is swept again at twice that, and at kLeastSwept at the least.
    std::map<EventId, std::size_t, EventIdLess> mSizeAfterSweep;
    static constexpr std::size_t kLeastSwept = 16;
    // Passes under way: a pass steps through its array by position, so nothing is swept
    // from an array while one runs.
    int mPasses = 0;

    mutable std::mutex mQueueMutex;
    std::vector<std::shared_ptr<EventObject>> mEventQueue; // oldest first
    platform::Timer mTimer;
};
