#pragma once
// Which of the project's images an automatic album design may use: the pool (the whole
// collection or the filtered images, in capture order), the order from least to most wanted
// image, and the trim that drops the least wanted ones. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class Image;
class ImageFilterSet;
class ProjectManager;

class ImagePool {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    // The images of the open project of `projects` in capture order (undated ones last; they are
    // given no date), all of them, or only those that pass `filter` when it is set; damaged
    // photographs never.
    static ImageList GetImages(ProjectManager& projects, const std::shared_ptr<ImageFilterSet>& filter);

    // How much the design wants the image: 6 main-image keyword, 5 favourite, else its stars
    // when not 0, else 2 (an unrated image ranks with a two-star one).
    static int PreferenceScore(const Image& image);
    // Every index of `pool` once, least wanted first; equal scores in random order (the shared
    // random source).
    static std::vector<int> SortImagesByRating(const ImageList& pool);
    // Removes the images named by the first `count` entries of `order`; the others keep their
    // order. A count of 0 or less removes nothing; beyond the order's length it removes all.
    static void RemoveLowRatingImages(ImageList& pool, const std::vector<int>& order, int count);
};
