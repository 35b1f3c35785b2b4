#pragma once
// The program's general sort: a merge sort of objects that compare themselves (IComparer). It is
// stable: items that compare equal keep their order. The comparison is always asked of the
// earlier candidate, with that candidate first: below 0 puts it first, 0 keeps the order, above
// 0 puts the later candidate first. A kind that can give that order as a key (SortKeyOf) is
// sorted by its keys instead, to the same result, without the comparisons.
#include "core/types/FException.h"
#include "core/types/IComparer.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Extensions {

template <typename T>
concept Comparable = std::derived_from<T, GlobalDefs::IComparer>;

namespace detail {

// A kind that orders two of its own without the interface's casts (a static CompareImages).
template <typename T>
concept ComparesItsOwn = requires(const T& a, const T& b, std::int32_t field) {
    { T::CompareImages(a, b, field) } -> std::convertible_to<std::int32_t>;
};

// A kind that can give its order for a field as a key, compared in turn (an array of numbers),
// or nothing for a field it cannot.
template <typename T>
concept KeysItsOwn = requires(const T& item, std::int32_t field) {
    { T::SortKeyOf(item, field) } -> std::same_as<std::optional<typename T::SortKey>>;
};

template <Comparable T>
std::int32_t CompareItems(const std::shared_ptr<T>& first, const std::shared_ptr<T>& second,
                          std::int32_t field) {
    if (!first || !second)
        throw FException("A missing item cannot be sorted");
    if constexpr (ComparesItsOwn<T>)
        return T::CompareImages(*first, *second, field);
    else
        return first->Compare(*first, *second, field);
}

// Sorts items[begin, end) through `buffer`, which has the size of `items`.
template <Comparable T>
void SortRange(std::vector<std::shared_ptr<T>>& items, std::vector<std::shared_ptr<T>>& buffer,
               std::size_t begin, std::size_t end, std::int32_t field) {
    if (end - begin < 2)
        return;
    const std::size_t middle = begin + (end - begin) / 2;
    SortRange(items, buffer, begin, middle, field);
    SortRange(items, buffer, middle, end, field);
    // Halves already in order merge to themselves: a list that is sorted, or nearly (a shoot in
    // the order it was taken), costs one comparison a range.
    if (CompareItems(items[middle - 1], items[middle], field) <= 0)
        return;
    std::size_t left = begin;
    std::size_t right = middle;
    std::size_t out = begin;
    while (left < middle && right < end)
        buffer[out++] =
            std::move(CompareItems(items[left], items[right], field) <= 0 ? items[left++] : items[right++]);
    while (left < middle)
        buffer[out++] = std::move(items[left++]);
    while (right < end)
        buffer[out++] = std::move(items[right++]);
    for (std::size_t i = begin; i < end; ++i)
        items[i] = std::move(buffer[i]);
}

} // namespace detail

// A new array of the items in sorted order; the given array is not changed, also when a
// comparison raises. A missing item raises FException.
template <Comparable T>
std::vector<std::shared_ptr<T>> MergeSort(const std::vector<std::shared_ptr<T>>& items, std::int32_t field) {
    if constexpr (detail::KeysItsOwn<T>) {
        // The same stable order from each item's key, read once: thousands of photographs are
        // not visited again at every comparison.
        std::vector<std::pair<typename T::SortKey, std::size_t>> keys;
        keys.reserve(items.size());
        bool keyed = true;
        for (std::size_t i = 0; i < items.size() && keyed; ++i) {
            if (!items[i])
                throw FException("A missing item cannot be sorted");
            auto key = T::SortKeyOf(*items[i], field);
            keyed = key.has_value();
            if (keyed)
                keys.emplace_back(*key, i);
        }
        if (keyed) {
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::shared_ptr<T>> sorted;
            sorted.reserve(items.size());
            for (const auto& key : keys)
                sorted.push_back(items[key.second]);
            return sorted;
        }
    }
    std::vector<std::shared_ptr<T>> sorted = items;
    std::vector<std::shared_ptr<T>> buffer(sorted.size());
    detail::SortRange(sorted, buffer, 0, sorted.size(), field);
    return sorted;
}

// Two sorted arrays as one sorted array; of equal items those of `left` come first.
template <Comparable T>
std::vector<std::shared_ptr<T>> Merge(const std::vector<std::shared_ptr<T>>& left,
                                      const std::vector<std::shared_ptr<T>>& right, std::int32_t field) {
    std::vector<std::shared_ptr<T>> merged;
    merged.reserve(left.size() + right.size());
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size())
        merged.push_back(detail::CompareItems(left[l], right[r], field) <= 0 ? left[l++] : right[r++]);
    merged.insert(merged.end(), left.begin() + static_cast<std::ptrdiff_t>(l), left.end());
    merged.insert(merged.end(), right.begin() + static_cast<std::ptrdiff_t>(r), right.end());
    return merged;
}

// The first `count` items (all of them when count is not below their number).
template <typename Item> std::vector<Item> FirstItems(const std::vector<Item>& items, std::size_t count) {
    return count < items.size()
               ? std::vector<Item>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count))
               : items;
}

// The items from index `start` on; empty when start lies past the last one.
template <typename Item> std::vector<Item> ItemsFrom(const std::vector<Item>& items, std::size_t start) {
    return start < items.size()
               ? std::vector<Item>(items.begin() + static_cast<std::ptrdiff_t>(start), items.end())
               : std::vector<Item>{};
}

// Sorts the images in place, so every holder of the array sees the new order; the array is left
// as it was when a comparison raises.
template <Comparable T>
std::vector<std::shared_ptr<T>>& SortImages(std::vector<std::shared_ptr<T>>& images, std::int32_t field) {
    images = MergeSort(images, field);
    return images;
}

} // namespace Extensions
