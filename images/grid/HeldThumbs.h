#pragma once
// The cells of one grid that hold a fitted thumbnail (or anything else made to draw themselves),
// those drawn latest first. A grid keeps the
// thumbnails of a few screenfuls about its view, not one for every cell it ever showed: a scroll
// through ten thousand photographs would hold a fitted picture (some 170 KB) for each. Cells
// take a thumbnail when they draw one or when a fit arrives for them; after each paint the grid
// marks the cells in view as drawn and lets go of the thumbnails of those drawn longest ago
// beyond kScreenfulsKept screenfuls, which their next paint makes again.
//
// Held by the grid; each cell knows it weakly and reports what it takes and drops. Main thread
// only.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

// What holds a thumbnail the list may tell it to let go of (a grid's cell).
class ThumbHolder {
public:
    // Drops the thumbnail; the next paint makes it again.
    virtual void LetGoOfThumb() = 0;

protected:
    ~ThumbHolder() = default;
};

class HeldThumbs {
public:
    // Screenfuls of cells whose thumbnails are kept: the view's and some to scroll back over.
    static constexpr std::size_t kScreenfulsKept = 3;

    // The cell holds a thumbnail now (listed after those in view until it is drawn), or none.
    void Took(ThumbHolder& cell);
    void Dropped(ThumbHolder& cell);
    // The cells in view were drawn: they come first, and the thumbnails of all but the first
    // kScreenfulsKept times as many cells are let go of. Answers how many were.
    std::size_t Drawn(const std::vector<ThumbHolder*>& shown);
    // Every cell lets go of its thumbnail (a view that closes).
    void LetGoOfEvery();
    // The cells holding a thumbnail.
    std::size_t Count() const { return mAt.size(); }

private:
    void LetGoOf(std::list<ThumbHolder*>::iterator at);

    std::list<ThumbHolder*> mOrder; // drawn latest first
    std::unordered_map<const ThumbHolder*, std::list<ThumbHolder*>::iterator> mAt;
    ThumbHolder* mLettingGo = nullptr;
};
