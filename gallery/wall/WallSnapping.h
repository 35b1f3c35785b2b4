#pragma once
// Snapping of canvases dragged across a wall onto the edges of the other canvases: a dragged edge
// comes to rest flush with a neighbour's same edge, or one spacing beyond its opposite edge (the
// neighbour's own spacing when it is a row or column of canvases, else 2 inches), so that the
// dragged canvases line up with a row or column or continue it at its spacing. Only edges closer
// than 1 inch attract; on each axis the correction of smaller magnitude wins (left or top on a
// tie), and the lines snapped to are kept as the implicit guides the wall view shows.
//
// All in wall inches (x from the wall's left edge, y down from its top). Pure functions over the
// wall's canvases: nothing is cached, every call builds its targets afresh. Main thread only.
#include "core/math/Vector2D.h"
#include "gallery/layout/IFrameGroup.h"
#include "gallery/wall/FrameList.h"

#include <memory>
#include <optional>
#include <vector>

namespace GD::Data {
class FrameData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

// The lines of the last snap, in inches; a side without a snap holds -1. A guide is shown only
// while it is above 0.
struct ImplicitGuides {
    inline static constexpr double kNone = -1;
    double Top = 0;
    double Bottom = 0;
    double Left = 0;
    double Right = 0;

    void Clear() { Top = Bottom = Left = Right = kNone; }
    double& Of(Layout::Side side);
    bool operator==(const ImplicitGuides&) const = default;
};

// Where each edge of a dragged canvas may come to rest, group by group: the aligned value, then
// the spaced one.
struct SnapTargets {
    std::vector<double> Left;
    std::vector<double> Right;
    std::vector<double> Top;
    std::vector<double> Bottom;
};

namespace WallSnapping {

inline constexpr double kSnapDistance = 1;
inline constexpr double kAgreement = 0.01;
inline constexpr double kSingleSpacing = 2;

// The targets of the wall's canvases other than the dragged ones (compared by identity).
SnapTargets GetSnapPoints(Data::WallData& wall, const FrameList& dragged);
// The whole movement along the side's axis that puts the nearest dragged edge exactly on a target
// under 1 inch away (strictly nearer wins; the first found among equals); nothing when none.
// Sets the side's guide to the target taken, or -1.
std::optional<double> FindBestSnap(Layout::Side side, const std::vector<double>& points,
                                   const FrameList& frames, const Math::Vector2D& offset,
                                   ImplicitGuides& guides);
// The movement to apply instead of `offset` (the drag's whole movement so far); sets all four
// guides. The losing side's guide stays only when both corrections agree within 0.01 inch.
Math::Vector2D AdjustDragForSnap(Data::WallData& wall, const Math::Vector2D& offset, const FrameList& frames,
                                 ImplicitGuides& guides);

} // namespace WallSnapping

} // namespace GD::UI
