#pragma once
// The program's general key/value dictionary: text keys, values of any type. Keys that differ
// only in letter case are the same key, as the program's text comparison treats them; keys and
// pairs come out sorted by key, ignoring case. Not guarded: an object that shares one between
// threads guards it itself.
#include "core/types/TextCompare.h"

#include <any>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

struct Pair {
    std::string Left;
    std::any Right;
};

class Dictionary {
public:
    Dictionary() = default;
    // Stores the pairs in order; of equal keys the last one wins.
    Dictionary(std::initializer_list<Pair> pairs) {
        for (const auto& pair : pairs)
            SetValue(pair.Left, pair.Right);
    }

    std::size_t Count() const { return mEntries.size(); }
    bool HasKey(const std::string& key) const { return mEntries.contains(key); }
    void SetValue(const std::string& key, std::any value) {
        mEntries.insert_or_assign(key, std::move(value));
    }
    // Raises FException naming the key when it is missing.
    const std::any& Value(const std::string& key) const;
    // The value under `key` as a T, or `fallback` when the key is missing or holds another type.
    template <typename T> T Lookup(const std::string& key, T fallback) const {
        const auto found = mEntries.find(key);
        if (found == mEntries.end())
            return fallback;
        const T* value = std::any_cast<T>(&found->second);
        return value ? *value : fallback;
    }
    // Answers whether the key was present.
    bool Remove(const std::string& key) { return mEntries.erase(key) > 0; }
    void Clear() { mEntries.clear(); }

    std::vector<std::string> Keys() const;
    std::vector<std::any> Values() const;
    std::vector<Pair> Pairs() const;

private:
    std::map<std::string, std::any, LessIgnoringCase> mEntries;
};
