#include "gallery/layout/AutoDesign.h"

#include "core/math/Math.h"
#include "core/math/Random.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/PlacementOperations.h"
#include "persistence/gallery/CanvasSizeData.h"

#include <cmath>

namespace GD::Layout {

namespace {

// One design in the making: the result (copies of the input, in its order), the working list the
// pieces are taken from, what found no place, and the main piece with its size before sizing.
struct Design {
    Data::WallData& wall;
    RectList result;
    RectList work;
    RectList overflow;
    std::shared_ptr<Math::AABB> main;
    Math::Vector2D mainInputSize;
};

std::vector<Math::AABB> Finish(Design& design) {
    CenterOnWall(design.wall, design.result, design.overflow);
    PlaceOverflow(design.wall, design.overflow);
    return Values(design.result);
}

// Whether a design can be made on the wall at all: it offers sizes and has an area to fill.
bool CanDesign(Data::WallData& wall) {
    if (wall.AvailableSizes.empty())
        return false;
    const auto area = DesignArea(wall);
    return area.Width > 0 && area.Height > 0;
}

// The common frame of the designs built around a main piece: the main piece is the largest of the
// target box's orientation, sized and centred for the box; `build` lines the rest up around it.
// Pieces so small that none has a whole square inch give no main piece: they take the grid.
template <class Build>
std::vector<Math::AABB> AroundMainPiece(const std::vector<Math::AABB>& rects, Data::WallData& wall,
                                        double widthFactor, double heightFactor, Build build) {
    if (rects.empty() || !CanDesign(wall))
        return rects;
    Design design{wall, CopyRects(rects), {}, {}, nullptr, {}};
    design.work = CloneList(design.result);
    const auto area = DesignArea(wall);
    const Math::Vector2D target(widthFactor * area.Width, heightFactor * area.Height);
    design.main = TakeLargest(design.work, target);
    if (!design.main)
        return DesignGrid(rects, wall);
    design.mainInputSize = design.main->Size();
    SizeAndCenter(wall, design.main, target);
    build(design, target);
    return Finish(design);
}

// The middle 80 % of a box's height, or of its width.
Math::AABB BandOfHeight(const Math::AABB& box) {
    return Math::AABB(box.X, box.Y + 0.1 * box.Height, box.Width, box.Height * 0.8);
}

Math::AABB BandOfWidth(const Math::AABB& box) {
    return Math::AABB(box.X + 0.1 * box.Width, box.Y, box.Width * 0.8, box.Height);
}

// The second rank takes the first rank's first size, so that its own size follows that shape, is
// lined up on the other side and stands off the main piece as far as the first rank does. A first
// rank that found no place at all sends the second rank to the overflow too.
void SecondRank(Design& design, const Math::AABB& anchor, const Math::AABB& standOffFrom,
                const RectList& first, RectList& second, Side side) {
    if (first.empty()) {
        design.overflow.insert(design.overflow.end(), second.begin(), second.end());
        second.clear();
        return;
    }
    MatchSize(*first.front(), second);
    ArrangeBeside(design.wall, anchor, second, side, design.overflow);
    const auto gap = GapBetween(standOffFrom, BoundsOf(first));
    const bool column = side == Side::Left || side == Side::Right;
    MoveBeside(standOffFrom, second, side, column ? gap.X : gap.Y);
}

std::vector<Math::AABB> OneColumn(const std::vector<Math::AABB>& rects, Data::WallData& wall, Side side) {
    return AroundMainPiece(rects, wall, 0.7, 1.0, [side](Design& d, const Math::Vector2D&) {
        ArrangeBeside(d.wall, *d.main, d.work, side, d.overflow);
    });
}

std::vector<Math::AABB> TwoColumns(const std::vector<Math::AABB>& rects, Data::WallData& wall, Side side) {
    return AroundMainPiece(rects, wall, 0.4, 1.0, [side](Design& d, const Math::Vector2D&) {
        ArrangeBesideTwoDeep(d.wall, *d.main, d.work, side, d.overflow);
    });
}

// A column on side `a` of the main piece, the second largest piece alone on side `b`, the third
// beyond the column; every stand-off the column's.
std::vector<Math::AABB> ColumnWithAccents(const std::vector<Math::AABB>& rects, Data::WallData& wall, Side a,
                                          Side b) {
    return AroundMainPiece(rects, wall, 0.4, 1.0, [a, b](Design& d, const Math::Vector2D& target) {
        RectList second;
        RectList third;
        if (auto piece = TakeLargest(d.work, target))
            second.push_back(std::move(piece));
        if (auto piece = TakeLargest(d.work, target))
            third.push_back(std::move(piece));
        auto& column = d.work;
        ArrangeBeside(d.wall, *d.main, column, a, d.overflow);
        const auto inner = BandOfHeight(*d.main);
        if (!second.empty()) {
            ArrangeBeside(d.wall, inner, second, b, d.overflow);
            if (!column.empty())
                MoveBeside(inner, second, b, GapBetween(*d.main, BoundsOf(column)).X);
        }
        if (third.empty())
            return;
        Math::Vector2D gap(2, 2);
        Math::AABB anchor = inner;
        if (!column.empty()) {
            const auto columnBounds = BoundsOf(column);
            gap = GapBetween(*d.main, columnBounds);
            anchor = BandOfHeight(columnBounds);
        } else if (!second.empty()) {
            gap = GapBetween(*d.main, *second.front());
        }
        ArrangeBeside(d.wall, anchor, third, a, d.overflow);
        MoveBeside(anchor, third, a, gap.X);
    });
}

} // namespace

std::vector<Math::AABB> DesignGrid(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    if (rects.empty() || !CanDesign(wall))
        return rects;
    Design design{wall, CopyRects(rects), {}, {}, nullptr, {}};
    design.work = CloneList(design.result);
    auto& work = design.work;
    // At most 25; a prime count from 7 up would leave a single row or column.
    while (work.size() > 25 || (work.size() >= 6 && Math::IsPrime(static_cast<int>(work.size())))) {
        design.overflow.push_back(work.back());
        work.pop_back();
    }
    double ratios = 0;
    int shaped = 0;
    for (const auto& rect : work) {
        if (rect->Height != 0) {
            ratios += rect->Width / rect->Height;
            ++shaped;
        }
    }
    const double aspect = shaped > 0 && ratios > 0 ? ratios / shaped : 1.0;
    auto area = DesignArea(wall);
    area.Width = std::min(area.Width, 1.5 * area.Height);
    area.Height = std::min(area.Height, 1.5 * area.Width);
    const double target = area.Height / area.Width * aspect;

    const int count = static_cast<int>(work.size());
    int rows = 1;
    int columns = count;
    double bestScore = -1;
    for (int d = 1; d <= count; ++d) {
        if (count % d != 0)
            continue;
        const double ratio = static_cast<double>(d) / (count / d);
        if (ratio == target) {
            rows = d;
            columns = count / d;
            break;
        }
        const double score = 1.0 / std::abs(std::log(ratio) - std::log(target));
        if (score > bestScore) {
            bestScore = score;
            rows = d;
            columns = count / d;
        }
    }
    const double cellWidth = (area.Width - (columns - 1)) / columns;
    const double cellHeight = (area.Height - (rows - 1)) / rows;
    const auto size = wall.BestSize(cellWidth, cellHeight, cellWidth, cellHeight);
    for (int k = 0; k < count; ++k) {
        auto& rect = *work[static_cast<std::size_t>(k)];
        if (size) {
            rect.Width = size->FrontWidthInches();
            rect.Height = size->FrontHeightInches();
        }
        rect.X = (k % columns) * (rect.Width + 1);
        rect.Y = (k / columns) * (rect.Height + 1);
    }
    return Finish(design);
}

std::vector<Math::AABB> DesignColumnRight(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return OneColumn(rects, wall, Side::Right);
}

std::vector<Math::AABB> DesignColumnLeft(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return OneColumn(rects, wall, Side::Left);
}

std::vector<Math::AABB> DesignFlankedColumn(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return AroundMainPiece(rects, wall, 0.4, 1.0, [](Design& d, const Math::Vector2D&) {
        // The partner is the largest piece left of the main piece's own orientation.
        const auto partner = TakeLargest(d.work, d.mainInputSize);
        ArrangeBeside(d.wall, *d.main, d.work, Side::Right, d.overflow);
        if (!partner)
            return;
        partner->Width = d.main->Width;
        partner->Height = d.main->Height;
        if (d.work.empty()) {
            partner->X = d.main->Right() + 2;
        } else {
            const auto& last = *d.work.back();
            partner->X = last.Right() + (last.Left() - d.main->Right());
        }
        partner->Y = d.main->Top();
    });
}

std::vector<Math::AABB> DesignColumnsBothSides(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return AroundMainPiece(rects, wall, 0.7, 1.0, [](Design& d, const Math::Vector2D&) {
        RectList right;
        RectList left;
        SplitAlternate(d.work, right, left, nullptr);
        if (left.empty())
            return;
        ArrangeBeside(d.wall, *d.main, left, Side::Left, d.overflow);
        SecondRank(d, *d.main, *d.main, left, right, Side::Right);
    });
}

std::vector<Math::AABB> DesignRowsAboveBelow(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return AroundMainPiece(rects, wall, 1.0, 0.7, [](Design& d, const Math::Vector2D&) {
        RectList above;
        RectList below;
        if (d.work.size() >= 4)
            SplitAlternate(d.work, above, below, nullptr);
        else if (d.work.size() >= 2)
            above = d.work;
        else
            d.overflow.insert(d.overflow.end(), d.work.begin(), d.work.end());
        if (above.size() < 2)
            return;
        ArrangeBeside(d.wall, *d.main, above, Side::Top, d.overflow);
        SecondRank(d, *d.main, *d.main, above, below, Side::Bottom);
    });
}

std::vector<Math::AABB> DesignInsetColumns(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return AroundMainPiece(rects, wall, 0.7, 1.0, [](Design& d, const Math::Vector2D&) {
        RectList left;
        RectList right;
        if (d.work.size() >= 4)
            SplitAlternate(d.work, left, right, nullptr);
        else
            right = d.work;
        if (right.empty())
            return;
        const auto inner = BandOfHeight(*d.main);
        ArrangeBeside(d.wall, inner, right, Side::Right, d.overflow);
        SecondRank(d, inner, *d.main, right, left, Side::Left);
    });
}

std::vector<Math::AABB> DesignInsetRows(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return AroundMainPiece(rects, wall, 1.0, 0.7, [](Design& d, const Math::Vector2D&) {
        RectList above;
        RectList below;
        if (d.work.size() >= 4)
            SplitAlternate(d.work, above, below, nullptr);
        else
            below = d.work;
        if (below.empty())
            return;
        const auto inner = BandOfWidth(*d.main);
        ArrangeBeside(d.wall, inner, below, Side::Bottom, d.overflow);
        SecondRank(d, inner, inner, below, above, Side::Top);
    });
}

std::vector<Math::AABB> DesignTwoColumnsLeft(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return TwoColumns(rects, wall, Side::Left);
}

std::vector<Math::AABB> DesignTwoColumnsRight(const std::vector<Math::AABB>& rects, Data::WallData& wall) {
    return TwoColumns(rects, wall, Side::Right);
}

std::vector<Math::AABB> DesignColumnRightWithAccents(const std::vector<Math::AABB>& rects,
                                                     Data::WallData& wall) {
    return ColumnWithAccents(rects, wall, Side::Right, Side::Left);
}

std::vector<Math::AABB> DesignColumnLeftWithAccents(const std::vector<Math::AABB>& rects,
                                                    Data::WallData& wall) {
    return ColumnWithAccents(rects, wall, Side::Left, Side::Right);
}

std::vector<Math::AABB> RunAutoDesign(const std::vector<Math::AABB>& rects, Data::WallData& wall,
                                      AutoDesign kind, Random& random) {
    if (kind == AutoDesign::RandomKind)
        kind = static_cast<AutoDesign>(random.InRange(0, kDesignKinds - 1));
    switch (kind) {
    case AutoDesign::Grid:
        return DesignGrid(rects, wall);
    case AutoDesign::ColumnRight:
        return DesignColumnRight(rects, wall);
    case AutoDesign::ColumnLeft:
        return DesignColumnLeft(rects, wall);
    case AutoDesign::FlankedColumn:
        return DesignFlankedColumn(rects, wall);
    case AutoDesign::ColumnsBothSides:
        return DesignColumnsBothSides(rects, wall);
    case AutoDesign::RowsAboveBelow:
        return DesignRowsAboveBelow(rects, wall);
    case AutoDesign::InsetColumns:
        return DesignInsetColumns(rects, wall);
    case AutoDesign::InsetRows:
        return DesignInsetRows(rects, wall);
    case AutoDesign::TwoColumnsLeft:
        return DesignTwoColumnsLeft(rects, wall);
    case AutoDesign::TwoColumnsRight:
        return DesignTwoColumnsRight(rects, wall);
    case AutoDesign::ColumnRightWithAccents:
        return DesignColumnRightWithAccents(rects, wall);
    case AutoDesign::ColumnLeftWithAccents:
        return DesignColumnLeftWithAccents(rects, wall);
    case AutoDesign::RandomKind:
        break;
    }
    return rects;
}

AutoDesign PickFittingDesign(const std::vector<Math::AABB>& rects, Data::WallData& wall, Random& random) {
    std::vector<AutoDesign> fitting;
    for (int kind = 0; kind < kDesignKinds; ++kind) {
        const auto design = RunAutoDesign(rects, wall, static_cast<AutoDesign>(kind), random);
        if (wall.GetExcludedRects(design).empty())
            fitting.push_back(static_cast<AutoDesign>(kind));
    }
    if (fitting.empty())
        return static_cast<AutoDesign>(random.InRange(0, kDesignKinds - 1));
    return fitting[static_cast<std::size_t>(random.InRange(0, static_cast<int>(fitting.size()) - 1))];
}

} // namespace GD::Layout
