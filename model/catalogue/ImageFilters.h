#pragma once
// Filters of image lists: one yes-or-no test of an image (ImageFilter), and the set of tests
// switched on at a time (ImageFilterSet), sorted into three groups: review status, rating, and
// everything else (keywords, design keywords, groups, used in a design). An image passes a set
// when it passes every group that holds a filter, and it passes a group when any one of its
// filters accepts it: AND between groups, OR within one. Main thread only.
#include "core/reflection/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Image;

namespace GlobalDefs {
// A test of an image, called with the filter's payload.
using ImageFilterDelegate = std::function<bool(const Image& image, const Variant& payload)>;
using SimpleActionDelegate = std::function<void()>;
} // namespace GlobalDefs

class ImageFilter {
public:
    // The groups a filter joins; every value other than these two is the keyword group.
    inline static constexpr std::int32_t kRatingGroup = 0;
    inline static constexpr std::int32_t kReviewGroup = 1;
    inline static constexpr std::int32_t kKeywordGroup = 2;

    ImageFilter(GlobalDefs::ImageFilterDelegate filterDelegate, Variant payload);
    virtual ~ImageFilter() = default;

    // The delegate's answer for the image and Payload. Raises FException when there is no
    // delegate.
    virtual bool Invoke(const Image& image) const;

    GlobalDefs::ImageFilterDelegate FilterDelegate;
    Variant Payload;
    std::int32_t FilterGroup = kKeywordGroup;
    // Kept for the filter's creator; no test reads it.
    std::int32_t Mode = 0;
};

class ImageFilterSet {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    using FilterList = std::vector<std::shared_ptr<ImageFilter>>;
    // A hook is known by the key it was added under, since delegates cannot be compared.
    using HookKey = const void*;

    virtual ~ImageFilterSet() = default;

    // Replaces the set's filters by these.
    virtual void SetFilters(const FilterList& filters);
    // Called once at the start of every Filter; a key already added is not added again. Hooks
    // stay for the set's life.
    virtual void AddBeforeFilterHook(HookKey key, GlobalDefs::SimpleActionDelegate hook);
    // Whether the image passes the set. An empty set passes every image.
    virtual bool Invoke(const Image& image) const;
    // A new list of the images that pass, in the order given; the hooks run first, also for an
    // empty list.
    virtual ImageList Filter(const ImageList& images) const;

protected:
    virtual void SegregateFilters(const FilterList& filters);

    FilterList mReviewFilters;
    FilterList mRatingsFilters;
    FilterList mKeywordFilters;
    std::vector<std::pair<HookKey, GlobalDefs::SimpleActionDelegate>> mBeforeFilterHooks;
};
