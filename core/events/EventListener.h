#pragma once
// One registration on the event bus: the id, the callback and a weak reference to the object
// that listens. Neither the reference nor the callback keeps the object alive, so a view's
// destructor (which removes its registrations) always gets to run.
#include "core/events/EventId.h"

#include <any>
#include <functional>
#include <memory>

class EventObject;

// What a callback calls, for telling registrations apart: a member function, or any value
// with == (a name) that the registering code gives a plain callback. Without one, callbacks
// count as the same method.
class EventMethodKey {
public:
    EventMethodKey() = default;
    template <typename M>
    explicit EventMethodKey(M method)
        : mMethod(std::move(method)), mEqual([](const std::any& a, const std::any& b) {
              return *std::any_cast<M>(&a) == *std::any_cast<M>(&b);
          }) {}
    bool operator==(const EventMethodKey& other) const;

private:
    std::any mMethod;
    bool (*mEqual)(const std::any&, const std::any&) = nullptr;
};

class EventListener {
public:
    using EventDelegate = std::function<void(const std::shared_ptr<EventObject>&)>;

    using MethodKey = EventMethodKey;

    // A registration without a listening object is dead from the start: the bus never calls it.
    EventListener(EventId eventType, EventDelegate callback, std::weak_ptr<void> listeningObject,
                  MethodKey method = {})
        : Callback(std::move(callback)), EventType(std::move(eventType)),
          ListeningObject(std::move(listeningObject)), mMethod(std::move(method)) {}

    // Calls `method` on `object`; the registration holds the object weakly.
    template <typename T>
    static EventListener ForMethod(EventId eventType, const std::shared_ptr<T>& object,
                                   void (T::*method)(const std::shared_ptr<EventObject>&)) {
        std::weak_ptr<T> weak = object;
        return EventListener(
            std::move(eventType),
            [weak, method](const std::shared_ptr<EventObject>& e) {
                if (const auto target = weak.lock())
                    ((*target).*method)(e);
                else
                    ThrowObjectGone();
            },
            weak, MethodKey(method));
    }

    // Calls the callback. The bus checks ListeningObject first.
    void Invoke(const std::shared_ptr<EventObject>& e) const;
    // 0 when both call the same method for the same id on the same object (two objects that are
    // both gone count as the same), -1 otherwise.
    int Operator_Compare(const EventListener& other) const;
    bool operator==(const EventListener& other) const { return Operator_Compare(other) == 0; }

    EventDelegate Callback;
    EventId EventType;
    std::weak_ptr<void> ListeningObject;

private:
    [[noreturn]] static void ThrowObjectGone();

    MethodKey mMethod;
};
