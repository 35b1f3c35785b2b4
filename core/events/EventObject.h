#pragma once
// One announcement on the event bus. Posters build a record, hand it to the bus and do not
// change it afterwards; listeners read the payload of the record class that belongs to the id.
#include "core/events/EventId.h"

#include <memory>
#include <string>
#include <typeinfo>

class EventObject {
public:
    explicit EventObject(EventId eventType) : EventType(std::move(eventType)) {}
    virtual ~EventObject() = default;

    EventId EventType;
};

namespace EventsDetail {
[[noreturn]] void ThrowWrongRecord(const EventObject* e, const std::type_info& expected);
}

// The record as the class that its id promises. Raises FException when the poster used another
// class (or posted nothing), so the mistake reaches the poster instead of becoming a crash.
template <typename Record> std::shared_ptr<Record> EventAs(const std::shared_ptr<EventObject>& e) {
    auto record = std::dynamic_pointer_cast<Record>(e);
    if (!record)
        EventsDetail::ThrowWrongRecord(e.get(), typeid(Record));
    return record;
}
