#pragma once
// Where dragged images or moved canvases would land on a wall, and putting canvases there.
//
// While a drag passes over the wall, ComputePreview works out at every pointer move, by four rules
// in a fixed order, where the dragged items would land: (1) one item over a standing canvas whose
// page shows a picture replaces that picture; (2) over the gap between two neighbours of a row or
// column the items join it there (an insert point), when the row or column still holds on the
// wall with them; (3) near a standing canvas they stand beside
// it, on the side the pointer is over, when that place is free and on the view; (4) otherwise
// dragged images take an automatic design on an empty wall, or a cascade of default-sized
// canvases under the pointer (moved canvases get no fallback). The answer is a LandingPreview,
// which the wall view draws and whose landing (Landing) the wall's edits put canvases at on the drop.
//
// Standing canvases are the wall's canvases that are not being moved. Positions are wall inches
// (from the wall's top-left corner, y down) except where view pixels are named. Main thread only.
#include "core/math/AABB.h"
#include "gallery/data/WallEdits.h"
#include "gallery/layout/AutoDesign.h"
#include "gallery/layout/InsertPoint.h"
#include "gallery/wall/FrameList.h"
#include "gallery/wall/WallScale.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ImageFrame;
class Random;
namespace GD::Data {
class FrameData;
class WallData;
} // namespace GD::Data
namespace GD::Layout {
class IFrameGroup;
}

namespace GD::UI {

// The landing preview of one drag.
struct LandingPreview {
    // Where the items would stand, one rectangle per item in drag order (inches), or none.
    std::vector<Math::AABB> InsertRect;
    // The gap the items would join (bounds in view pixels); or, without a group, the marker of a
    // replacement over the canvas whose bounds it holds.
    std::optional<Layout::InsertPoint> InsertPoint;
    // The groups of the standing canvases at the last move that got past the replacement rule.
    std::vector<std::shared_ptr<Layout::IFrameGroup>> InsertGroups;
    // The design of the images over an empty wall, chosen at the first move and kept for the drag.
    Layout::AutoDesign InsertDesign = Layout::AutoDesign::RandomKind;

    bool Empty() const { return InsertRect.empty() && !InsertPoint; }
    // What a drag leaving the view leaves: nothing drawn, no design chosen.
    void Clear();
    // Where the preview lands canvases dropped at (x, y), fractions of the view (and so of the
    // wall): at its insert point, into its rectangles, or centred there.
    Data::WallLanding Landing(double x, double y) const;
};

// What the preview needs of the view it is shown on.
struct PreviewView {
    WallScale Scale;
    int Width = 0;
    int Height = 0;
    // The picture frame under a view point inside a canvas, the canvas's first one when on none.
    std::function<std::shared_ptr<ImageFrame>(int x, int y)> FrameUnder;
};

namespace LandingRules {

// Near a canvas: within this many pixels of it, and the thickness of its side bands.
inline constexpr int kNearMargin = 20;
// The gap between a canvas and a single new canvas placed beside it, in inches.
inline constexpr double kBesideGap = 1;
// The cascade's diagonal step, in inches; its canvases take the size a new canvas of their shape
// asks for (WallEdits::BestSizeFor).
inline constexpr double kCascadeStep = 2;

// The insert point of the gap under (x, y) view pixels within the unit, depth first.
std::optional<Layout::InsertPoint>
CheckForInserts(int x, int y, const std::shared_ptr<Layout::IFrameGroup>& unit, const WallScale& scale);

// The preview for the items (`rects`: images as (0, 0, pixel width, pixel height), moved canvases
// as their bounds) at (x, y) view pixels; `moved` holds the canvases being moved, empty for images.
// An item the wall has no size for gets no cascade rectangle.
void ComputePreview(LandingPreview& preview, Data::WallData& wall, const PreviewView& view, int x, int y,
                    const std::vector<Math::AABB>& rects, const FrameList& moved, Random& random);

} // namespace LandingRules

} // namespace GD::UI
