#pragma once
// The records of the event bus that carry a look of the image brander. Their ids are texts
// (core/events/EventId.h).
#include "core/events/EventObject.h"

#include <memory>
#include <string>

class BranderLook;

// A style was picked in the styles browser.
class StyleSelectedEvent : public EventObject {
public:
    StyleSelectedEvent(std::shared_ptr<BranderLook> look, bool personal)
        : EventObject(std::string(EventIds::kStyleSelected)), Look(std::move(look)), Personal(personal) {}
    std::shared_ptr<BranderLook> Look;
    bool Personal;
};

// A look was saved as a style: posted under EventIds::kPinStyle or EventIds::kSaveStyle.
class SaveStyleEvent : public EventObject {
public:
    SaveStyleEvent(std::shared_ptr<BranderLook> look, std::string eventType)
        : EventObject(std::move(eventType)), Look(std::move(look)) {}
    std::shared_ptr<BranderLook> Look;
};
