#include "canvas/design/CanvasSnapping.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace CanvasSnapping {
namespace {

struct Candidate {
    double Value = 0;
    Target Of;
    // The ImageBuffer of the zone the candidate belongs to (unused for guides).
    double ImageBuffer = -1;
};

using Candidates = std::vector<Candidate>;

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

int Rounded(double value) {
    return platform::TruncateToInt32(std::round(value));
}

Candidate ZoneCandidate(double value, const ZoneEdges& zone) {
    return {value, Target{Target::Kind::Zone, GlobalDefs::EnumGuideType::None}, zone.ImageBuffer};
}

Candidate GuideCandidate(const Guide& guide) {
    return {static_cast<double>(guide.PosPixels), Target{Target::Kind::Guide, guide.Type}};
}

struct Lists {
    Candidates LeftEdges, RightEdges, TopEdges, BottomEdges, VerticalCentres, HorizontalCentres;
};

Lists BuildLists(const Request& r, int requestedRight, int requestedBottom) {
    const auto& area = r.WorkArea;
    Lists lists;
    for (const auto& zone : r.Zones) {
        // Lined up with the other zone's edge first, then beside it at its spacing.
        lists.TopEdges.push_back(ZoneCandidate(zone.Top, zone));
        lists.BottomEdges.push_back(ZoneCandidate(zone.Bottom, zone));
        lists.LeftEdges.push_back(ZoneCandidate(zone.Left, zone));
        lists.RightEdges.push_back(ZoneCandidate(zone.Right, zone));
        lists.TopEdges.push_back(ZoneCandidate(zone.Bottom + zone.Gap, zone));
        lists.BottomEdges.push_back(ZoneCandidate(zone.Top - zone.Gap, zone));
        lists.LeftEdges.push_back(ZoneCandidate(zone.Right + zone.Gap, zone));
        lists.RightEdges.push_back(ZoneCandidate(zone.Left - zone.Gap, zone));
    }
    for (const auto& guide : r.Guides) {
        if (guide.IsCut)
            continue;
        // An edge lying on the work area's border (within a pixel) takes no guide on that side.
        const bool nearSide = guide.Horizontal ? r.Top > area.Top + 1 : r.Left > area.Left + 1;
        const bool farSide =
            guide.Horizontal ? requestedBottom < area.Bottom() - 1 : requestedRight < area.Right() - 1;
        auto& nearList = guide.Horizontal ? lists.TopEdges : lists.LeftEdges;
        auto& farList = guide.Horizontal ? lists.BottomEdges : lists.RightEdges;
        auto& centres = guide.Horizontal ? lists.HorizontalCentres : lists.VerticalCentres;
        if (nearSide)
            nearList.push_back(GuideCandidate(guide));
        if (farSide)
            farList.push_back(GuideCandidate(guide));
        if (nearSide || farSide)
            centres.push_back(GuideCandidate(guide));
    }
    return lists;
}

// One axis of the passes: the near edge (left or top), the far edge (right or bottom), and the
// work area's extent [Lo, Hi] on that axis.
struct Axis {
    double Near = 0;
    int Far = 0;
    double Size = 0;
    double RequestedNear = 0;
    bool NearMoved = false;
    bool FarMoved = false;
    bool SizeChanged = false;
    int Lo = 0;
    int Hi = 0;
    // The two axes differ on purpose, as the program always did: vertically the far pass runs
    // while the top (not the bottom) lies before Hi, and the centre is measured from the top and
    // bottom as they stand rather than from the top and the requested height.
    bool Vertical = false;
    Target NearTarget;
    Target FarTarget;
    std::optional<int> Guide;
};

// The axis as requested: `near` and `size` asked for, `present` and `presentSize` the item's now.
Axis AxisOf(double near, double size, int present, int presentSize, int lo, int hi) {
    Axis a;
    a.Near = a.RequestedNear = near;
    a.Size = size;
    a.Far = Whole(near + size);
    a.NearMoved = present != std::floor(near);
    a.SizeChanged = presentSize != std::floor(size);
    a.FarMoved = present + presentSize != a.Far;
    a.Lo = lo;
    a.Hi = hi;
    return a;
}

void SnapAxis(Axis& a, const Candidates& nearList, const Candidates& farList, const Candidates& centres,
              double& tempImageBuffer) {
    const auto snap = [&](const Candidate& c) {
        if (c.Of.What == Target::Kind::Zone)
            tempImageBuffer = c.ImageBuffer;
        a.Guide = Whole(c.Value);
    };

    bool nearSnapped = false;
    if (a.NearMoved && a.RequestedNear > a.Lo) {
        for (const auto& c : nearList) {
            const double v = c.Value;
            if (std::abs(a.RequestedNear - v) <= kSnapDistance && (a.SizeChanged || a.Size < a.Hi - v)) {
                snap(c);
                a.Near = v;
                a.NearTarget = c.Of;
                if (!a.SizeChanged && a.FarMoved) {
                    a.Far = Whole(a.Size + v);
                    a.FarTarget = {};
                }
                nearSnapped = true;
                break;
            }
        }
    }

    bool farSnapped = false;
    const double farTest = a.Vertical ? a.Near : a.Far;
    if (!nearSnapped && a.FarMoved && farTest < a.Hi) {
        for (const auto& c : farList) {
            const double v = c.Value;
            if (std::abs(a.Far - v) <= kSnapDistance && (a.SizeChanged || a.Size < v - a.Lo)) {
                snap(c);
                a.Far = Whole(v);
                a.FarTarget = c.Of;
                if (!a.SizeChanged && a.NearMoved) {
                    a.Near = a.Far - a.Size;
                    a.NearTarget = {};
                }
                farSnapped = true;
                break;
            }
        }
    }

    // A move (both edges moved) may centre the item on a guide; every guide in reach of the
    // centre as it then stands moves it again.
    if (!nearSnapped && !farSnapped && a.NearMoved && a.FarMoved) {
        for (const auto& c : centres) {
            const double v = c.Value;
            const double centre = a.Vertical ? a.Near + (a.Far - a.Near) / 2 : a.Near + a.Size / 2;
            if (std::abs(centre - v) <= kSnapDistance && a.Size / 2 < std::min(a.Hi - v, v - a.Lo)) {
                snap(c);
                a.NearTarget = {};
                a.FarTarget = {};
                const double half = (a.Far - a.Near) / 2;
                a.Far = Whole(v + half);
                a.Near = v - half;
            }
        }
    }
}

// Keeps one axis in the work area; `present` and `presentSize` are the item's present near edge
// and size on it.
void KeepInside(Axis& a, int present, int presentSize) {
    a.Near = std::max<double>(a.Lo, a.Near);
    if (!a.SizeChanged)
        a.Far = Whole(a.Size + a.Near);
    else
        a.Near = std::min<double>(a.Near, present + presentSize - 1);
    if (!a.SizeChanged)
        a.Near = std::min<double>(a.Near, std::min(a.Far, a.Hi) - a.Size);
    else
        a.Size = std::min<double>(std::max<double>(a.Far - a.Near, 1), a.Hi - a.Near);
}

} // namespace

GlobalDefs::EnumGuideType Attachment(const Target& target) {
    return target.What == Target::Kind::Guide ? target.GuideType : GlobalDefs::EnumGuideType::None;
}

Result SnapRectangle(const Request& r) {
    Result result;
    const auto& area = r.WorkArea;
    Axis horizontal = AxisOf(r.Left, r.Width, r.Position.X, r.Size.X, area.Left, area.Right());
    Axis vertical = AxisOf(r.Top, r.Height, r.Position.Y, r.Size.Y, area.Top, area.Bottom());
    vertical.Vertical = true;
    const int requestedRight = horizontal.Far;
    const int requestedBottom = vertical.Far;
    result.LeftMoved = horizontal.NearMoved;
    result.RightMoved = horizontal.FarMoved;
    result.TopMoved = vertical.NearMoved;
    result.BottomMoved = vertical.FarMoved;
    if (!horizontal.NearMoved && !vertical.NearMoved && !horizontal.SizeChanged && !vertical.SizeChanged)
        return result;
    result.Changed = true;

    if (r.Snap) {
        const Lists lists = BuildLists(r, requestedRight, requestedBottom);
        SnapAxis(horizontal, lists.LeftEdges, lists.RightEdges, lists.VerticalCentres,
                 result.TempImageBuffer);
        SnapAxis(vertical, lists.TopEdges, lists.BottomEdges, lists.HorizontalCentres,
                 result.TempImageBuffer);
    }
    KeepInside(horizontal, r.Position.X, r.Size.X);
    KeepInside(vertical, r.Position.Y, r.Size.Y);

    result.Box = {Rounded(horizontal.Near), Rounded(vertical.Near), Rounded(horizontal.Size),
                  Rounded(vertical.Size)};
    result.TempGuideV = horizontal.Guide;
    result.TempGuideH = vertical.Guide;
    result.LeftTarget = horizontal.NearTarget;
    result.RightTarget = horizontal.FarTarget;
    result.TopTarget = vertical.NearTarget;
    result.BottomTarget = vertical.FarTarget;
    return result;
}

} // namespace CanvasSnapping
