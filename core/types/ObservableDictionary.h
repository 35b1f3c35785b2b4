#pragma once
// A dictionary that tells its owner about every store (ItemAdded, replacing a value included)
// and every removal of a present key (ItemRemoved). Shared between threads: each operation is
// one step to the other threads, and its event follows the change on the thread that made it.
#include "core/types/Dictionary.h"

#include <functional>
#include <mutex>

namespace GlobalDefs {

class ObservableDictionary {
public:
    using ItemHandler = std::function<void(ObservableDictionary& sender, const Pair& item)>;

    // Stores the pairs without raising events.
    explicit ObservableDictionary(std::initializer_list<Pair> pairs = {}) : mInternalDictionary(pairs) {}
    ObservableDictionary(const ObservableDictionary&) = delete;
    ObservableDictionary& operator=(const ObservableDictionary&) = delete;

    std::size_t Count() const;
    bool HasKey(const std::string& key) const;
    // Raises FException when the key is missing.
    std::any GetValue(const std::string& key) const;
    void SetValue(const std::string& key, std::any value);
    // A missing key is ignored without an event.
    void Remove(const std::string& key);
    // Removes every entry without any event.
    void Clear();
    std::vector<std::string> Keys() const;
    std::vector<std::any> Values() const;
    std::vector<Pair> Pairs() const;

    // At most one handler each, attached by the owner.
    ItemHandler ItemAdded;
    ItemHandler ItemRemoved;

private:
    mutable std::mutex mMutex;
    Dictionary mInternalDictionary;
};

} // namespace GlobalDefs
