#include "gallery/layout/AutoDesign.h"

#include "core/math/Math.h"
#include "core/math/Random.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/PlacementOperations.h"
#include "gallery/layout/ShapeFitting.h"
#include "persistence/gallery/CanvasSizeData.h"

#include <algorithm>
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
    if (wall.AvailableSizes().empty())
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

// Whether a piece of the one's shape would be cut to the other orientation in the other's size.
bool CrossesShape(const Math::AABB& piece, const Math::AABB& place) {
    const int shape = Orientation(piece);
    return shape != 0 && Orientation(place) != 0 && shape != Orientation(place);
}

// Puts a piece taken from the working list back where it stood, in the input's order.
void ReturnToWork(Design& design, const std::shared_ptr<Math::AABB>& piece) {
    const auto position = [&design](const std::shared_ptr<Math::AABB>& rect) {
        return std::find(design.result.begin(), design.result.end(), rect) - design.result.begin();
    };
    const auto at = std::find_if(design.work.begin(), design.work.end(),
                                 [&](const auto& rect) { return position(rect) > position(piece); });
    design.work.insert(at, piece);
}

// The middle 80 % of a box's height, or of its width.
Math::AABB BandOfHeight(const Math::AABB& box) {
    return Math::AABB(box.X, box.Y + 0.1 * box.Height, box.Width, box.Height * 0.8);
}

Math::AABB BandOfWidth(const Math::AABB& box) {
    return Math::AABB(box.X + 0.1 * box.Width, box.Y, box.Width * 0.8, box.Height);
}

// The second rank is lined up on the other side, each piece sized for its own photograph, and
// stands off the main piece as far as the first rank does. A first rank that found no place at
// all sends the second rank to the overflow too.
void SecondRank(Design& design, const Math::AABB& anchor, const Math::AABB& standOffFrom,
                const RectList& first, RectList& second, Side side) {
    if (first.empty()) {
        design.overflow.insert(design.overflow.end(), second.begin(), second.end());
        second.clear();
        return;
    }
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
    // Every piece takes the offered size nearest its own shape as large as the cell holds, so a
    // portrait keeps a portrait canvas in a grid of landscapes; the columns are as wide and the rows
    // as high as their largest piece, 1 inch apart, each piece centred in its slot.
    std::vector<double> columnWidths(static_cast<std::size_t>(columns), 0.0);
    std::vector<double> rowHeights(static_cast<std::size_t>(rows), 0.0);
    for (int k = 0; k < count; ++k) {
        auto& rect = *work[static_cast<std::size_t>(k)];
        const double aspect = rect.Width > 0 && rect.Height > 0 ? rect.Width / rect.Height : 1.0;
        double wantedWidth = cellWidth;
        double wantedHeight = cellHeight;
        if (aspect != 1.0) {
            wantedWidth = std::min(cellWidth, cellHeight * aspect);
            wantedHeight = wantedWidth / aspect;
        }
        if (const auto size = wall.BestSize(wantedWidth, wantedHeight, cellWidth, cellHeight)) {
            rect.Width = size->FrontWidthInches();
            rect.Height = size->FrontHeightInches();
        }
        auto& columnWidth = columnWidths[static_cast<std::size_t>(k % columns)];
        auto& rowHeight = rowHeights[static_cast<std::size_t>(k / columns)];
        columnWidth = std::max(columnWidth, rect.Width);
        rowHeight = std::max(rowHeight, rect.Height);
    }
    for (int k = 0; k < count; ++k) {
        auto& rect = *work[static_cast<std::size_t>(k)];
        const auto column = static_cast<std::size_t>(k % columns);
        const auto row = static_cast<std::size_t>(k / columns);
        double left = 0;
        for (std::size_t c = 0; c < column; ++c)
            left += columnWidths[c] + 1;
        double top = 0;
        for (std::size_t r = 0; r < row; ++r)
            top += rowHeights[r] + 1;
        rect.X = left + (columnWidths[column] - rect.Width) / 2;
        rect.Y = top + (rowHeights[row] - rect.Height) / 2;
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
        // The partner is the largest piece left of the main piece's own orientation. It takes the
        // main piece's size: a piece of the other orientation (taken when there is none of the
        // main piece's) would be cut to the wrong shape, so it stays in the column instead.
        auto partner = TakeLargest(d.work, d.mainInputSize);
        if (partner && CrossesShape(*partner, *d.main)) {
            ReturnToWork(d, partner);
            partner = nullptr;
        }
        ArrangeBeside(d.wall, *d.main, d.work, Side::Right, d.overflow);
        if (!partner)
            return;
        partner->Width = d.main->Width;
        partner->Height = d.main->Height;
        if (d.work.empty()) {
            partner->X = d.main->Right() + 2;
        } else {
            const auto column = BoundsOf(d.work);
            partner->X = column.Right() + (column.Left() - d.main->Right());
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

namespace {

// How many of the rectangles the design's places, dealt out by shape as every caller deals them,
// give a place of their own orientation (a square rectangle is content with any).
int ShapesKept(const std::vector<Math::AABB>& rects, const std::vector<Math::AABB>& design) {
    const auto dealt = FitPlacesToShapes(rects, design);
    int kept = 0;
    for (std::size_t i = 0; i < rects.size() && i < dealt.size(); ++i)
        kept += Orientation(rects[i]) == 0 || Orientation(rects[i]) == Orientation(dealt[i]);
    return kept;
}

// Whether every place of the design lies on the wall.
bool OnTheWall(const std::vector<Math::AABB>& design, Data::WallData& wall) {
    constexpr double kTolerance = 1e-6;
    return std::all_of(design.begin(), design.end(), [&](const Math::AABB& place) {
        return place.X >= -kTolerance && place.Y >= -kTolerance &&
               place.Right() <= wall.Width() + kTolerance && place.Bottom() <= wall.Height() + kTolerance;
    });
}

// A kind drawn among those that give the most rectangles a place of their own orientation; with
// `onArea`, first among those that keep every rectangle on the wall and on its preferred area,
// when any does.
AutoDesign DrawKind(const std::vector<Math::AABB>& rects, Data::WallData& wall, Random& random, bool onArea) {
    struct Candidate {
        AutoDesign kind;
        bool fits;
        int kept;
    };
    std::vector<Candidate> candidates;
    bool anyFits = false;
    for (int kind = 0; kind < kDesignKinds; ++kind) {
        const auto design = RunAutoDesign(rects, wall, static_cast<AutoDesign>(kind), random);
        const bool fits = !onArea || (wall.GetExcludedRects(design).empty() && OnTheWall(design, wall));
        anyFits = anyFits || fits;
        candidates.push_back({static_cast<AutoDesign>(kind), fits, ShapesKept(rects, design)});
    }
    std::erase_if(candidates, [anyFits](const Candidate& c) { return anyFits && !c.fits; });
    int most = 0;
    for (const auto& c : candidates)
        most = std::max(most, c.kept);
    std::erase_if(candidates, [most](const Candidate& c) { return c.kept < most; });
    return candidates[static_cast<std::size_t>(random.InRange(0, static_cast<int>(candidates.size()) - 1))]
        .kind;
}

} // namespace

std::vector<Math::AABB> RunAutoDesign(const std::vector<Math::AABB>& rects, Data::WallData& wall,
                                      AutoDesign kind, Random& random) {
    if (kind == AutoDesign::RandomKind)
        kind = DrawKind(rects, wall, random, false);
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
    return DrawKind(rects, wall, random, true);
}

} // namespace GD::Layout
