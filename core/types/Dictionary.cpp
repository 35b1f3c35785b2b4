#include "core/types/Dictionary.h"

#include "core/types/FException.h"

const std::any& Dictionary::Value(const std::string& key) const {
    const auto found = mEntries.find(key);
    if (found == mEntries.end())
        throw FException("Key not found in dictionary: " + key);
    return found->second;
}

std::vector<std::string> Dictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(mEntries.size());
    for (const auto& [key, value] : mEntries)
        keys.push_back(key);
    return keys;
}

std::vector<std::any> Dictionary::Values() const {
    std::vector<std::any> values;
    values.reserve(mEntries.size());
    for (const auto& [key, value] : mEntries)
        values.push_back(value);
    return values;
}

std::vector<Pair> Dictionary::Pairs() const {
    std::vector<Pair> pairs;
    pairs.reserve(mEntries.size());
    for (const auto& [key, value] : mEntries)
        pairs.push_back({key, value});
    return pairs;
}
