#include "core/events/EventListener.h"

#include "core/types/FException.h"

bool EventMethodKey::operator==(const EventMethodKey& other) const {
    if (!mEqual || !other.mEqual)
        return !mEqual && !other.mEqual;
    return mMethod.type() == other.mMethod.type() && mEqual(mMethod, other.mMethod);
}

void EventListener::Invoke(const std::shared_ptr<EventObject>& e) const {
    if (!Callback)
        throw FException("Event listener for " + EventIdText(EventType) + " has no callback");
    Callback(e);
}

int EventListener::Operator_Compare(const EventListener& other) const {
    if (!(mMethod == other.mMethod))
        return -1;
    if (!SameEventId(EventType, other.EventType))
        return -1;
    // Identity of the objects; two that are gone both resolve to nothing.
    return ListeningObject.lock() == other.ListeningObject.lock() ? 0 : -1;
}

void EventListener::ThrowObjectGone() {
    throw FException("Event listener's object is gone");
}
