#pragma once
// Lets views subscribe to changes of named properties of a data object; "*" subscribes to every
// property. Handlers run on the main thread only: a change raised on the main thread reaches
// them before RaisePropertyChanged returns, a change raised on another thread is carried to
// the main thread by the property's marshaller. Either way a delivery calls only the
// subscribers that are subscribed and alive when it runs.
#include "core/types/GlobalDefs.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PropertyChangedEventMarshal;

class PropertyChangeNotify {
public:
    inline static constexpr const char* kEveryProperty = "*";

    PropertyChangeNotify();
    virtual ~PropertyChangeNotify();
    PropertyChangeNotify(const PropertyChangeNotify&) = delete;
    PropertyChangeNotify& operator=(const PropertyChangeNotify&) = delete;

    // Subscribes `handler` for `name` on behalf of `subscriber`, which is held weakly and told
    // apart by identity; a subscriber has one handler per name, the last one given.
    virtual void AddPropertySubscriber(const std::string& name, GlobalDefs::PropertyChangedDelegate handler,
                                       std::weak_ptr<void> subscriber);
    // Ignored when the subscriber is not subscribed to `name`.
    virtual void RemovePropertySubscriber(const std::string& name, const std::weak_ptr<void>& subscriber);
    // The names with a subscriber: those whose last subscriber left, or was found gone, count not.
    std::size_t SubscribedNames() const;

protected:
    // Any thread, from the object's setters.
    virtual void RaisePropertyChanged(const std::string& name);

private:
    using SubscriberTable =
        std::map<std::weak_ptr<void>, GlobalDefs::PropertyChangedDelegate, std::owner_less<>>;

    void NormalPropertyChanged(const std::string& name);
    void MarshalPropertyChanged(const std::string& name);
    void CallSubscribers(const std::string& key, const std::string& name);

    // Guards both tables; never held while a handler runs.
    mutable std::mutex mMutex;
    std::map<std::string, SubscriberTable> mSubscribers;
    std::map<std::string, std::shared_ptr<PropertyChangedEventMarshal>> mMarshalers;
};
