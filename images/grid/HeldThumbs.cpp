#include "images/grid/HeldThumbs.h"

#include <algorithm>

void HeldThumbs::Took(ThumbHolder& cell) {
    // A cell letting go reports what it drops: it is not listed again meanwhile.
    if (&cell != mLettingGo && !mAt.contains(&cell))
        mAt.emplace(&cell, mOrder.insert(mOrder.end(), &cell));
}

void HeldThumbs::Dropped(ThumbHolder& cell) {
    if (const auto found = mAt.find(&cell); found != mAt.end()) {
        mOrder.erase(found->second);
        mAt.erase(found);
    }
}

std::size_t HeldThumbs::Drawn(const std::vector<ThumbHolder*>& shown) {
    // Bottom to top, so that the view's first cell stands first.
    for (auto cell = shown.rbegin(); cell != shown.rend(); ++cell)
        if (const auto found = mAt.find(*cell); found != mAt.end())
            mOrder.splice(mOrder.begin(), mOrder, found->second);
    const std::size_t kept = kScreenfulsKept * std::max<std::size_t>(shown.size(), 1);
    std::size_t let = 0;
    for (; mOrder.size() > kept; ++let)
        LetGoOf(std::prev(mOrder.end()));
    return let;
}

void HeldThumbs::LetGoOfEvery() {
    while (!mOrder.empty())
        LetGoOf(mOrder.begin());
}

void HeldThumbs::LetGoOf(std::list<ThumbHolder*>::iterator at) {
    ThumbHolder* cell = *at;
    mAt.erase(cell);
    mOrder.erase(at);
    mLettingGo = cell;
    cell->LetGoOfThumb();
    mLettingGo = nullptr;
}
