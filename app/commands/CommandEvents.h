#pragma once
// Commands carried out by the active view travel over the event bus with their item's caption
// as the event type; the view that can carry one out listens for that text.
#include "core/events/EventManager.h"

#include <memory>
#include <string>

inline void FireCommand(EventManager& bus, const char* caption) {
    bus.FireEvent(std::make_shared<EventObject>(EventId(std::string(caption))));
}
