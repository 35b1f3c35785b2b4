#pragma once
// The totals of an image list that the summary bars and filter panels show: images marked for
// design, groups, the album pages the groups stand for, and how many images carry each keyword.
// Made afresh for every refresh; all totals are ready when the constructor returns. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Image;
class Keyword;
class KeywordManager;
class PersistentObject;

class ImagesSummary {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    explicit ImagesSummary(ImageList images);

    // Counts everything again from the images held.
    void SummarizeImages();
    // How many of the images carry that very keyword object (the catalogue's own); 0 for none.
    std::int32_t GetKeywordCount(const std::shared_ptr<Keyword>& keyword) const;

    const ImageList& Images() const { return mImages; }
    // Images in a group or carrying a design keyword, each once.
    std::int32_t TotalFlaggedCount() const { return mTotalFlaggedCount; }
    // Groups holding at least two of the images.
    std::int32_t GroupCount() const { return mGroupCount; }
    // Two pages per distinct first group of the images that are not the cover photo.
    std::int32_t PageCount() const { return mPageCount; }
    // The images carrying the design keywords of the catalogue `keywords`.
    std::int32_t CoverCount(const KeywordManager& keywords) const;
    std::int32_t MainImageCount(const KeywordManager& keywords) const;
    std::int32_t PanoramaCount(const KeywordManager& keywords) const;

private:
    void CountGroups();
    void CountPages();
    void CountFlagged();

    ImageList mImages;
    std::map<const PersistentObject*, std::int32_t> mKeywordSummary;
    std::int32_t mTotalFlaggedCount = 0;
    std::int32_t mGroupCount = 0;
    std::int32_t mPageCount = 0;
};
