#include "album/autodesign/ImagePool.h"

#include "core/extensions/ImageRecordExtensions.h"
#include "core/math/Random.h"
#include "model/catalogue/ImageFilters.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"

#include <algorithm>
#include <numeric>

ImagePool::ImageList ImagePool::GetImages(ProjectManager& projects,
                                          const std::shared_ptr<ImageFilterSet>& filter) {
    auto images = projects.ImageRecords().SortedImagesByDate();
    if (filter)
        images = filter->Filter(images);
    // A damaged photograph is partly grey: no design places it.
    std::erase_if(images, [](const auto& image) { return !image || image->IsDamaged(); });
    return images;
}

int ImagePool::PreferenceScore(const Image& image) {
    if (Extensions::IsMainImage(image))
        return 6;
    if (image.ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite)
        return 5;
    if (image.Rating() != 0)
        return image.Rating();
    return 2;
}

std::vector<int> ImagePool::SortImagesByRating(const ImageList& pool) {
    std::vector<int> order(pool.size());
    std::iota(order.begin(), order.end(), 0);
    Random::Shared().Shuffle(order);
    std::vector<std::pair<int, int>> scored;
    scored.reserve(order.size());
    for (const int index : order)
        scored.emplace_back(PreferenceScore(*pool[static_cast<std::size_t>(index)]), index);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < scored.size(); ++i)
        order[i] = scored[i].second;
    return order;
}

void ImagePool::RemoveLowRatingImages(ImageList& pool, const std::vector<int>& order, int count) {
    if (count <= 0)
        return;
    // Marked, then taken out in one pass: the others keep their order.
    std::vector<bool> doomed(pool.size(), false);
    const auto taken = std::min<std::size_t>(order.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < taken; ++i)
        doomed[static_cast<std::size_t>(order[i])] = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (!doomed[i])
            pool[kept++] = std::move(pool[i]);
    pool.resize(kept);
}
