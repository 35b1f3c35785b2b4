#include "model/catalogue/ImagesSummary.h"

#include "core/extensions/ImageRecordExtensions.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "platform/Thread.h"

#include <algorithm>
#include <set>

ImagesSummary::ImagesSummary(ImageList images) : mImages(std::move(images)) {
    SummarizeImages();
}

void ImagesSummary::SummarizeImages() {
    mKeywordSummary.clear();
    CountGroups();
    CountPages();
    CountFlagged();
}

std::int32_t ImagesSummary::GetKeywordCount(const std::shared_ptr<Keyword>& keyword) const {
    const auto found = mKeywordSummary.find(keyword.get());
    return keyword && found != mKeywordSummary.end() ? found->second : 0;
}

std::int32_t ImagesSummary::CoverCount(const KeywordManager& keywords) const {
    return GetKeywordCount(keywords.CoverKeyword());
}

std::int32_t ImagesSummary::MainImageCount(const KeywordManager& keywords) const {
    return GetKeywordCount(keywords.MainImageKeyword());
}

std::int32_t ImagesSummary::PanoramaCount(const KeywordManager& keywords) const {
    return GetKeywordCount(keywords.PanoramaKeyword());
}

void ImagesSummary::CountGroups() {
    auto* groups = ImageGroupManager::OfProject();
    mGroupCount = groups ? groups->GetRealGroupCount(mImages) : 0;
}

void ImagesSummary::CountPages() {
    std::set<Guid> groups;
    for (const auto& image : mImages) {
        if (image && !image->Groups().empty() && !Extensions::IsCoverImage(*image))
            groups.insert(image->Groups().front());
        platform::YieldToNextThread();
    }
    mPageCount = static_cast<std::int32_t>(groups.size()) * 2;
}

void ImagesSummary::CountFlagged() {
    mTotalFlaggedCount = 0;
    for (const auto& image : mImages) {
        if (!image)
            continue;
        if (!image->Groups().empty() || Extensions::IsCoverImage(*image) ||
            Extensions::IsPanoramaImage(*image) || Extensions::IsMainImage(*image))
            ++mTotalFlaggedCount;
        for (const auto& keyword : image->Keywords())
            if (keyword)
                ++mKeywordSummary[keyword.get()];
        platform::YieldToNextThread();
    }
}
