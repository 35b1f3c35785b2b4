#include "gallery/layout/PlacementOperations.h"

#include "core/log/AppLog.h"
#include "gallery/data/WallData.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace GD::Layout {

namespace {

bool IsColumn(Side side) {
    return side == Side::Left || side == Side::Right;
}

void TakeSize(Math::AABB& rect, const Data::CanvasSizeData& size) {
    rect.Width = size.FrontWidthInches();
    rect.Height = size.FrontHeightInches();
}

// The places of all of `rects` beside the anchor, dropping the last into the overflow while they
// do not all fit.
std::vector<Math::AABB> FitBeside(Data::WallData& wall, const Math::AABB& anchor, RectList& rects, Side side,
                                  RectList& overflow) {
    while (!rects.empty()) {
        auto places = wall.ArrangeBesideFrame(Values(rects), anchor, side);
        if (!places.empty())
            return places;
        overflow.push_back(rects.back());
        rects.pop_back();
    }
    return {};
}

void Place(const RectList& rects, const std::vector<Math::AABB>& places) {
    for (std::size_t i = 0; i < rects.size() && i < places.size(); ++i)
        *rects[i] = places[i];
}

} // namespace

RectList CopyRects(const std::vector<Math::AABB>& rects) {
    RectList copies;
    copies.reserve(rects.size());
    for (const auto& rect : rects)
        copies.push_back(std::make_shared<Math::AABB>(rect.Copy()));
    return copies;
}

RectList CloneList(const RectList& rects) {
    return rects;
}

std::vector<Math::AABB> Values(const RectList& rects) {
    std::vector<Math::AABB> values;
    values.reserve(rects.size());
    for (const auto& rect : rects)
        values.push_back(*rect);
    return values;
}

Math::AABB BoundsOf(const RectList& rects) {
    return Math::AABB(Values(rects));
}

std::shared_ptr<Math::AABB> TakeLargest(RectList& rects, const std::optional<Math::Vector2D>& shape) {
    enum class Wanted { Either, Landscape, Portrait };
    Wanted wanted = Wanted::Either;
    if (shape && shape->Y < shape->X)
        wanted = Wanted::Landscape;
    else if (shape && shape->X < shape->Y)
        wanted = Wanted::Portrait;

    double bestLandscape = 0;
    double bestPortrait = 0;
    std::optional<std::size_t> landscape;
    std::optional<std::size_t> portrait;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const double area = std::trunc(rects[i]->Width * rects[i]->Height);
        if (rects[i]->Height < rects[i]->Width) {
            if (area > bestLandscape) {
                bestLandscape = area;
                landscape = i;
            }
        } else if (area > bestPortrait) {
            bestPortrait = area;
            portrait = i;
        }
    }
    if (wanted == Wanted::Either)
        wanted = bestLandscape > bestPortrait ? Wanted::Landscape : Wanted::Portrait;
    auto chosen = wanted == Wanted::Landscape ? landscape : portrait;
    if (!chosen)
        chosen = wanted == Wanted::Landscape ? portrait : landscape;
    if (!chosen)
        return nullptr;
    auto rect = rects[*chosen];
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(*chosen));
    return rect;
}

Math::AABB DesignArea(Data::WallData& wall) {
    const auto area = wall.ComputePreferredAreaAABB();
    if (area.Width > 0 && area.Height > 0)
        return area;
    return Math::AABB(0, 0, wall.Width(), wall.Height());
}

void SizeAndCenter(Data::WallData& wall, const std::shared_ptr<Math::AABB>& rect,
                   const std::optional<Math::Vector2D>& box) {
    if (!rect)
        return;
    const auto area = DesignArea(wall);
    const Math::Vector2D limit = box ? *box : area.Size();
    const double aspect = rect->Height != 0 ? rect->Width / rect->Height : 1.0;
    double wantedWidth = aspect > 1 ? limit.X : limit.X * aspect;
    double wantedHeight = aspect > 1 ? limit.Y / aspect : limit.Y;
    // In a box narrower than the piece is wide (or flatter than it is tall) that asks for a size
    // of the other orientation: the piece's own shape, as large as the box holds, is asked then.
    const bool landscape = aspect > 1;
    const bool portrait = aspect > 0 && aspect < 1;
    if ((landscape && !(wantedHeight < wantedWidth)) || (portrait && !(wantedWidth < wantedHeight))) {
        wantedWidth = std::min(limit.X, limit.Y * aspect);
        wantedHeight = wantedWidth / aspect;
    }
    if (const auto size = wall.BestSize(wantedWidth, wantedHeight, limit.X, limit.Y))
        TakeSize(*rect, *size);
    rect->X = area.Left() + (area.Width - rect->Width) / 2;
    rect->Y = area.Top() + (area.Height - rect->Height) / 2;
}

void ArrangeBeside(Data::WallData& wall, const Math::AABB& anchor, RectList& rects, Side side,
                   RectList& overflow) {
    Place(rects, FitBeside(wall, anchor, rects, side, overflow));
}

void ArrangeBesideTwoDeep(Data::WallData& wall, const Math::AABB& anchor, RectList& rects, Side side,
                          RectList& overflow) {
    if (rects.empty())
        return;
    // How many fit in one rank.
    RectList trial = rects;
    while (!trial.empty() && wall.ArrangeBesideFrame(Values(trial), anchor, side).empty())
        trial.pop_back();
    const std::size_t fitting = trial.size();
    if (fitting == 0) {
        overflow.insert(overflow.end(), rects.begin(), rects.end());
        rects.clear();
        return;
    }
    if (rects.size() <= 2) {
        ArrangeBeside(wall, anchor, rects, side, overflow);
        return;
    }
    while (rects.size() > 2 * fitting) {
        overflow.push_back(rects.back());
        rects.pop_back();
    }
    RectList inner;
    RectList outer;
    SplitAlternate(rects, inner, outer, nullptr);
    const auto places = FitBeside(wall, anchor, inner, side, overflow);
    if (places.empty()) {
        overflow.insert(overflow.end(), outer.begin(), outer.end());
        return;
    }
    Place(inner, places);
    const auto innerBounds = BoundsOf(inner);
    const auto gap = GapBetween(anchor, innerBounds);
    ArrangeBeside(wall, innerBounds, outer, side, overflow);
    MoveBeside(innerBounds, outer, side, IsColumn(side) ? gap.X : gap.Y);
}

void SplitAlternate(const RectList& rects, RectList& odd, RectList& even, RectList* extra) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        (i % 2 == 0 ? even : odd).push_back(rects[i]);
    if (extra && odd.size() < even.size()) {
        extra->push_back(even.back());
        even.pop_back();
    }
}

Math::Vector2D GapBetween(const Math::AABB& a, const Math::AABB& b) {
    double x = 0;
    if (b.Right() < a.Left())
        x = a.Left() - b.Right();
    else if (a.Right() < b.Left())
        x = b.Left() - a.Right();
    double y = 0;
    if (b.Bottom() < a.Top())
        y = a.Top() - b.Bottom();
    else if (a.Bottom() < b.Top())
        y = b.Top() - a.Bottom();
    return {x, y};
}

void MoveBeside(const Math::AABB& anchor, const RectList& rects, Side side, double gap) {
    for (const auto& rect : rects) {
        switch (side) {
        case Side::Left:
            rect->X = anchor.Left() - rect->Width - gap;
            break;
        case Side::Right:
            rect->X = anchor.Right() + gap;
            break;
        case Side::Top:
            rect->Y = anchor.Top() - rect->Height - gap;
            break;
        case Side::Bottom:
            rect->Y = anchor.Bottom() + gap;
            break;
        }
    }
}

void CenterOnWall(Data::WallData& wall, const RectList& rects, const RectList& fixed) {
    RectList moving;
    for (const auto& rect : rects) {
        if (std::find(fixed.begin(), fixed.end(), rect) == fixed.end())
            moving.push_back(rect);
    }
    if (moving.empty())
        return;
    const auto centre = BoundsOf(moving).Center();
    const double dx = wall.CenterX() - centre.X;
    const double dy = wall.CenterY() - centre.Y;
    for (const auto& rect : moving) {
        rect->X += dx;
        rect->Y += dy;
    }
}

void PlaceOverflow(Data::WallData& wall, const RectList& rects) {
    if (rects.empty())
        return;
    const auto size = wall.BestSize(1, 1, 0, 0);
    const double wallWidth = wall.Width();
    const double wallHeight = wall.Height();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        auto& rect = *rects[i];
        if (size)
            TakeSize(rect, *size);
        // A piece wider than the wall still takes a row of its own.
        const double cell = rect.Width + 1;
        const auto columns =
            cell > 0 ? std::max<std::int64_t>(1, platform::TruncateToInt64(wallWidth / cell)) : 1;
        const auto index = static_cast<std::int64_t>(i);
        const auto column = index % columns;
        const auto row = index / columns;
        rect.X = wallWidth - cell * static_cast<double>(column + 1);
        rect.Y = wallHeight - static_cast<double>(row + 1) * (rect.Height + 1);
        AppLog::Debug("Placing overflow image to " + std::to_string(rect.X) + "," + std::to_string(rect.Y));
    }
}

} // namespace GD::Layout
