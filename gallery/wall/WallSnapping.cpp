#include "gallery/wall/WallSnapping.h"

#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/layout/FrameGroup.h"
#include "gallery/layout/FrameGroupDetection.h"

#include <algorithm>
#include <cmath>

namespace GD::UI {

namespace {

// The one of four values that belongs to the side.
template <class T> T& BySide(Layout::Side side, T& left, T& right, T& top, T& bottom) {
    switch (side) {
    case Layout::Side::Left:
        return left;
    case Layout::Side::Right:
        return right;
    case Layout::Side::Top:
        return top;
    case Layout::Side::Bottom:
        break;
    }
    return bottom;
}

} // namespace

double& ImplicitGuides::Of(Layout::Side side) {
    return BySide(side, Left, Right, Top, Bottom);
}

namespace WallSnapping {

namespace {

double EdgeOf(const Math::AABB& bounds, Layout::Side side) {
    const double left = bounds.Left();
    const double right = bounds.Right();
    const double top = bounds.Top();
    const double bottom = bounds.Bottom();
    return BySide(side, left, right, top, bottom);
}

bool Horizontal(Layout::Side side) {
    return side == Layout::Side::Left || side == Layout::Side::Right;
}

// One axis: the two corrections, the guides of the first and the second side.
double Settle(double offset, const std::optional<double>& first, const std::optional<double>& second,
              double& firstGuide, double& secondGuide) {
    const bool agree = first && second && std::fabs(*second - *first) < kAgreement;
    if (first && second && std::fabs(*second) < std::fabs(*first)) {
        if (!agree)
            firstGuide = ImplicitGuides::kNone;
        return *second;
    }
    if (first) {
        if (!agree)
            secondGuide = ImplicitGuides::kNone;
        return *first;
    }
    if (second) {
        firstGuide = ImplicitGuides::kNone;
        return *second;
    }
    return offset;
}

} // namespace

SnapTargets GetSnapPoints(Data::WallData& wall, const FrameList& dragged) {
    FrameList others;
    for (const auto& frame : wall.Children()) {
        if (frame && std::find(dragged.begin(), dragged.end(), frame) == dragged.end())
            others.push_back(frame);
    }
    SnapTargets targets;
    for (const auto& group : Layout::FindFrameGroups(others)) {
        const auto b = group->GetBounds();
        const auto* row = dynamic_cast<const Layout::FrameGroup*>(group.get());
        const double s = row ? row->GetSpacing() : kSingleSpacing;
        targets.Left.insert(targets.Left.end(), {b.Left(), b.Right() + s});
        targets.Right.insert(targets.Right.end(), {b.Right(), b.Left() - s});
        targets.Top.insert(targets.Top.end(), {b.Top(), b.Bottom() + s});
        targets.Bottom.insert(targets.Bottom.end(), {b.Bottom(), b.Top() - s});
    }
    return targets;
}

std::optional<double> FindBestSnap(Layout::Side side, const std::vector<double>& points,
                                   const FrameList& frames, const Math::Vector2D& offset,
                                   ImplicitGuides& guides) {
    std::optional<std::size_t> best;
    double correction = 0;
    for (const auto& frame : frames) {
        if (!frame)
            continue;
        const double e = EdgeOf(frame->GetBounds(), side);
        const double c = e + (Horizontal(side) ? offset.X : offset.Y);
        for (std::size_t j = 0; j < points.size(); ++j) {
            const double d = points[j] - c;
            if (std::fabs(d) < kSnapDistance && (!best || std::fabs(d) < std::fabs(points[*best] - c))) {
                correction = points[j] - e;
                best = j;
            }
        }
    }
    guides.Of(side) = best ? points[*best] : ImplicitGuides::kNone;
    if (!best)
        return std::nullopt;
    return correction;
}

Math::Vector2D AdjustDragForSnap(Data::WallData& wall, const Math::Vector2D& offset, const FrameList& frames,
                                 ImplicitGuides& guides) {
    const auto targets = GetSnapPoints(wall, frames);
    const auto left = FindBestSnap(Layout::Side::Left, targets.Left, frames, offset, guides);
    const auto top = FindBestSnap(Layout::Side::Top, targets.Top, frames, offset, guides);
    const auto right = FindBestSnap(Layout::Side::Right, targets.Right, frames, offset, guides);
    const auto bottom = FindBestSnap(Layout::Side::Bottom, targets.Bottom, frames, offset, guides);
    return {Settle(offset.X, left, right, guides.Left, guides.Right),
            Settle(offset.Y, top, bottom, guides.Top, guides.Bottom)};
}

} // namespace WallSnapping

} // namespace GD::UI
