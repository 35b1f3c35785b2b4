#include "core/threads/PropertyChangeNotify.h"

#include "core/threads/PropertyChangedEventMarshal.h"
#include "platform/MainThread.h"

PropertyChangeNotify::PropertyChangeNotify() = default;

PropertyChangeNotify::~PropertyChangeNotify() = default;

void PropertyChangeNotify::AddPropertySubscriber(const std::string& name,
                                                 GlobalDefs::PropertyChangedDelegate handler,
                                                 std::weak_ptr<void> subscriber) {
    std::lock_guard guard(mMutex);
    mSubscribers[name].insert_or_assign(std::move(subscriber), std::move(handler));
}

void PropertyChangeNotify::RemovePropertySubscriber(const std::string& name,
                                                    const std::weak_ptr<void>& subscriber) {
    std::lock_guard guard(mMutex);
    // The name goes with its last subscriber: a record shown by thousands of views in turn (a
    // photograph scrolled past in a grid) keeps nothing of the views that are gone, whose
    // leftovers would lie scattered among what the program keeps.
    const auto table = mSubscribers.find(name);
    if (table != mSubscribers.end() && table->second.erase(subscriber) > 0 && table->second.empty())
        mSubscribers.erase(table);
}

std::size_t PropertyChangeNotify::SubscribedNames() const {
    std::lock_guard guard(mMutex);
    return mSubscribers.size();
}

void PropertyChangeNotify::RaisePropertyChanged(const std::string& name) {
    if (platform::IsMainThread())
        NormalPropertyChanged(name);
    else
        MarshalPropertyChanged(name);
}

void PropertyChangeNotify::NormalPropertyChanged(const std::string& name) {
    // A subscriber under both the name and "*" is called twice, through the name first.
    CallSubscribers(name, name);
    CallSubscribers(kEveryProperty, name);
}

void PropertyChangeNotify::CallSubscribers(const std::string& key, const std::string& name) {
    std::vector<std::weak_ptr<void>> subscribers;
    {
        std::lock_guard guard(mMutex);
        const auto table = mSubscribers.find(key);
        if (table == mSubscribers.end())
            return;
        for (const auto& entry : table->second)
            subscribers.push_back(entry.first);
    }
    // Each subscriber is looked up again right before its call: a handler may unsubscribe
    // others, and those are not called any more.
    for (const auto& subscriber : subscribers) {
        GlobalDefs::PropertyChangedDelegate handler;
        std::shared_ptr<void> alive;
        {
            std::lock_guard guard(mMutex);
            const auto table = mSubscribers.find(key);
            if (table == mSubscribers.end())
                break; // every subscriber left meanwhile
            const auto found = table->second.find(subscriber);
            if (found == table->second.end())
                continue;
            alive = subscriber.lock();
            if (!alive) {
                table->second.erase(found); // can never be called again
                if (table->second.empty())
                    mSubscribers.erase(table);
                continue;
            }
            handler = found->second;
        }
        if (handler)
            handler(name);
    }
}

void PropertyChangeNotify::MarshalPropertyChanged(const std::string& name) {
    std::shared_ptr<PropertyChangedEventMarshal> marshal;
    {
        std::lock_guard guard(mMutex);
        const auto hasSubscribers = [&](const std::string& key) {
            const auto table = mSubscribers.find(key);
            return table != mSubscribers.end() && !table->second.empty();
        };
        if (!hasSubscribers(name) && !hasSubscribers(kEveryProperty))
            return;
        auto& slot = mMarshalers[name];
        if (!slot)
            slot = std::make_shared<PropertyChangedEventMarshal>(
                name, [this](const std::string& propertyName) { NormalPropertyChanged(propertyName); });
        marshal = slot;
    }
    marshal->Post();
}
