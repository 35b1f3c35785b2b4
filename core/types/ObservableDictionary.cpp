#include "core/types/ObservableDictionary.h"

namespace GlobalDefs {

std::size_t ObservableDictionary::Count() const {
    std::lock_guard guard(mMutex);
    return mInternalDictionary.Count();
}

bool ObservableDictionary::HasKey(const std::string& key) const {
    std::lock_guard guard(mMutex);
    return mInternalDictionary.HasKey(key);
}

std::any ObservableDictionary::GetValue(const std::string& key) const {
    std::lock_guard guard(mMutex);
    return mInternalDictionary.Value(key);
}

void ObservableDictionary::SetValue(const std::string& key, std::any value) {
    {
        std::lock_guard guard(mMutex);
        mInternalDictionary.SetValue(key, value);
    }
    if (ItemAdded)
        ItemAdded(*this, Pair{key, std::move(value)});
}

void ObservableDictionary::Remove(const std::string& key) {
    Pair removed;
    {
        std::lock_guard guard(mMutex);
        if (!mInternalDictionary.HasKey(key))
            return;
        removed = Pair{key, mInternalDictionary.Value(key)};
        mInternalDictionary.Remove(key);
    }
    if (ItemRemoved)
        ItemRemoved(*this, removed);
}

void ObservableDictionary::Clear() {
    std::lock_guard guard(mMutex);
    mInternalDictionary.Clear();
}

std::vector<std::string> ObservableDictionary::Keys() const {
    std::lock_guard guard(mMutex);
    return mInternalDictionary.Keys();
}

std::vector<std::any> ObservableDictionary::Values() const {
    std::lock_guard guard(mMutex);
    return mInternalDictionary.Values();
}

std::vector<Pair> ObservableDictionary::Pairs() const {
    std::lock_guard guard(mMutex);
    return mInternalDictionary.Pairs();
}

} // namespace GlobalDefs
