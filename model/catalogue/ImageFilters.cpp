#include "model/catalogue/ImageFilters.h"

#include "core/types/FException.h"
#include "model/project/Image.h"

#include <algorithm>

namespace {

// A group with no filter accepts every image; otherwise the first filter that accepts decides.
bool Passes(const ImageFilterSet::FilterList& group, const Image& image) {
    if (group.empty())
        return true;
    for (const auto& filter : group) {
        if (filter->Invoke(image))
            return true;
    }
    return false;
}

} // namespace

ImageFilter::ImageFilter(GlobalDefs::ImageFilterDelegate filterDelegate, Variant payload)
    : FilterDelegate(std::move(filterDelegate)), Payload(std::move(payload)) {}

bool ImageFilter::Invoke(const Image& image) const {
    if (!FilterDelegate)
        throw FException("ImageFilter: the filter has no test");
    return FilterDelegate(image, Payload);
}

void ImageFilterSet::SetFilters(const FilterList& filters) {
    SegregateFilters(filters);
}

void ImageFilterSet::SegregateFilters(const FilterList& filters) {
    mReviewFilters.clear();
    mRatingsFilters.clear();
    mKeywordFilters.clear();
    for (const auto& filter : filters) {
        if (!filter)
            continue;
        if (filter->FilterGroup == ImageFilter::kReviewGroup)
            mReviewFilters.push_back(filter);
        else if (filter->FilterGroup == ImageFilter::kRatingGroup)
            mRatingsFilters.push_back(filter);
        else
            mKeywordFilters.push_back(filter);
    }
}

void ImageFilterSet::AddBeforeFilterHook(HookKey key, GlobalDefs::SimpleActionDelegate hook) {
    const bool known = std::any_of(mBeforeFilterHooks.begin(), mBeforeFilterHooks.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    if (!known)
        mBeforeFilterHooks.emplace_back(key, std::move(hook));
}

bool ImageFilterSet::Invoke(const Image& image) const {
    return Passes(mReviewFilters, image) && Passes(mRatingsFilters, image) && Passes(mKeywordFilters, image);
}

ImageFilterSet::ImageList ImageFilterSet::Filter(const ImageList& images) const {
    for (const auto& [key, hook] : mBeforeFilterHooks)
        if (hook)
            hook();
    ImageList passed;
    for (const auto& image : images) {
        if (image && Invoke(*image))
            passed.push_back(image);
    }
    return passed;
}
