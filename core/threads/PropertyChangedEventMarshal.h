#pragma once
// Carries the changes of one property, raised on other threads, to the main thread. Changes
// raised while a delivery is already on its way share it, so a burst of changes costs one
// delivery and no thread of its own; a delivery always follows the last change.
#include "core/threads/Task.h"

#include <atomic>
#include <functional>
#include <string>

class PropertyChangedEventMarshal : public Task {
public:
    // Called on the main thread with the property's name.
    using Delivery = std::function<void(const std::string& propertyName)>;

    PropertyChangedEventMarshal(std::string propertyName, Delivery deliver);

    // Any thread: makes sure a delivery is on its way to the main thread.
    void Post();

    const std::string& PropertyName() const { return mPropertyName; }

protected:
    void Event_UpdateUI(const std::shared_ptr<Dictionary>& args) override;

private:
    const std::string mPropertyName;
    const Delivery mDeliver;
    std::atomic<bool> mPending{false};
};
