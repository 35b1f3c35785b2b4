#include "core/threads/PropertyChangedEventMarshal.h"

PropertyChangedEventMarshal::PropertyChangedEventMarshal(std::string propertyName, Delivery deliver)
    : mPropertyName(std::move(propertyName)), mDeliver(std::move(deliver)) {}

void PropertyChangedEventMarshal::Post() {
    if (!mPending.exchange(true))
        UpdateUI(std::make_shared<Dictionary>());
}

void PropertyChangedEventMarshal::Event_UpdateUI(const std::shared_ptr<Dictionary>&) {
    // Cleared before delivering: a change raised while the handlers run gets a delivery of its
    // own after this one.
    mPending = false;
    if (mDeliver)
        mDeliver(mPropertyName);
}
