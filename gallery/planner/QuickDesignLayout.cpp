#include "gallery/planner/QuickDesignLayout.h"

#include "core/math/Random.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <functional>

namespace GD::UI {

std::vector<platform::Rect> ArrangeTiles(platform::Size panel, platform::Size wallView, std::size_t count) {
    const double panelWidth = panel.Width;
    const double panelHeight = panel.Height;
    double x = panelWidth / (kPickerColumns + 1);
    double y = panelHeight / (kPickerVisibleRows + 1);
    if (x > 0 && y > 0 && wallView.Width > 0 && wallView.Height > 0) {
        const double wallRatio = static_cast<double>(wallView.Width) / wallView.Height;
        const double cellRatio = x / y;
        if (wallRatio < cellRatio)
            x = x * wallRatio / cellRatio;
        else
            y = y * cellRatio / wallRatio;
    }
    const double gapX = (panelWidth - kPickerColumns * x) / (kPickerColumns + 1);
    const double gapY = (panelHeight - kPickerVisibleRows * y) / (kPickerVisibleRows + 1);
    std::vector<platform::Rect> places;
    places.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto column = static_cast<double>(i % kPickerColumns);
        const auto row = static_cast<double>(i / kPickerColumns);
        places.push_back({platform::TruncateToInt32(gapX + (x + gapX) * column),
                          platform::TruncateToInt32(gapY + (y + gapY) * row), platform::TruncateToInt32(x),
                          platform::TruncateToInt32(y)});
    }
    return places;
}

namespace {

bool SlotOfSameSize(const Math::AABB& frame, const Math::AABB& slot) {
    return frame.Width == slot.Width && frame.Height == slot.Height;
}

// Proportions of rectangles without height are not compared.
bool SlotOfSameProportions(const Math::AABB& frame, const Math::AABB& slot) {
    if (frame.Height == 0 || slot.Height == 0)
        return false;
    return slot.Width / slot.Height == frame.Width / frame.Height;
}

bool SlotOfSameOrientation(const Math::AABB& frame, const Math::AABB& slot) {
    return (frame.Height < frame.Width) == (slot.Height < slot.Width);
}

} // namespace

std::vector<SlotMatch> MatchSlots(const std::vector<Math::AABB>& layout,
                                  const std::vector<Math::AABB>& frames, bool shuffle, Random& random) {
    const std::size_t slotCount = std::min(layout.size(), frames.size());
    std::vector<Math::AABB> slots(layout.begin(), layout.begin() + static_cast<std::ptrdiff_t>(slotCount));
    std::stable_sort(slots.begin(), slots.end(), [](const Math::AABB& a, const Math::AABB& b) {
        return a.Width * a.Height < b.Width * b.Height;
    });

    std::vector<std::size_t> tryOrder;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (shuffle) {
            const auto at = static_cast<std::size_t>(random.InRange(0, static_cast<int>(i)));
            tryOrder.insert(tryOrder.begin() + static_cast<std::ptrdiff_t>(at), i);
        } else {
            tryOrder.push_back(i);
        }
    }

    using Test = std::function<bool(const Math::AABB&, const Math::AABB&)>;
    const std::vector<Test> passes = {SlotOfSameSize, SlotOfSameProportions, SlotOfSameOrientation,
                                      [](const Math::AABB&, const Math::AABB&) { return true; }};
    std::vector<SlotMatch> matches;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        // Shuffled, only the last pass runs: the frames' random order decides.
        for (std::size_t pass = shuffle ? passes.size() - 1 : 0; pass < passes.size(); ++pass) {
            const auto found = std::find_if(tryOrder.begin(), tryOrder.end(), [&](std::size_t frame) {
                return passes[pass](frames[frame], *slot);
            });
            if (found != tryOrder.end()) {
                matches.push_back({*slot, *found});
                tryOrder.erase(found);
                break;
            }
        }
    }
    return matches;
}

} // namespace GD::UI
