#pragma once
// Where an item dragged on the design canvas ends: its moving edges (or its centre) snap to the
// edges of the page's other drop zones, to those edges moved out by the zones' image spacing,
// and to the canvas's guide lines, each within kSnapDistance pixels; then the item is kept in the
// work area. Computed from values only, so the canvas's DragChildTo (and its tests) hand in the
// item's present box, the request and the candidates, and apply what comes back.
//
// Everything is in canvas pixels. The first candidate in reach wins (zones in page order, each
// zone's aligned edge before its spaced edge, guides after all zones), not the nearest; the centre
// passes try every guide, so the last in reach wins there.
#include "model/page/PageKinds.h"
#include "platform/Geometry.h"

#include <optional>
#include <vector>

namespace CanvasSnapping {

inline constexpr int kSnapDistance = 7;

// Another drop zone of the page: its edges, its spacing in pixels (ImageBuffer x MinWH) and its
// ImageBuffer, which a zone that snaps to it takes for the rest of the drag.
struct ZoneEdges {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    double Gap = 0;
    double ImageBuffer = 0;
};

struct Guide {
    GlobalDefs::EnumGuideType Type = GlobalDefs::EnumGuideType::None;
    bool Horizontal = false;
    int PosPixels = 0;
    bool IsCut = false;
};

struct Request {
    // The item as it is now (GetPosition, GetSize).
    platform::Point Position;
    platform::Point Size;
    // Where it is asked to go.
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    platform::Rect WorkArea;
    // Off while Control, Alt or Option is held, and for items that are neither zones nor text.
    bool Snap = true;
    // The page's other drop zones in page order; and the guides while the canvas shows them.
    std::vector<ZoneEdges> Zones;
    std::vector<Guide> Guides;
};

// What an edge ended attached to: nothing, another zone, or a guide of a kind.
struct Target {
    enum class Kind { None, Zone, Guide } What = Kind::None;
    GlobalDefs::EnumGuideType GuideType = GlobalDefs::EnumGuideType::None;
};

struct Result {
    // False when the request leaves the item where it is: nothing is to change at all.
    bool Changed = false;
    bool LeftMoved = false;
    bool TopMoved = false;
    bool RightMoved = false;
    bool BottomMoved = false;
    // The box to apply, rounded to whole pixels.
    platform::Rect Box;
    // The lines snapped to last on each axis: x of the vertical one, y of the horizontal one.
    std::optional<int> TempGuideV;
    std::optional<int> TempGuideH;
    // With snapping on, the spacing a dragged zone keeps for now: -1 unless it snapped to a zone.
    double TempImageBuffer = -1;
    Target LeftTarget;
    Target TopTarget;
    Target RightTarget;
    Target BottomTarget;
};

Result SnapRectangle(const Request& request);

// The guide kind an edge that moved is now attached to: a guide's kind, else None.
GlobalDefs::EnumGuideType Attachment(const Target& target);

} // namespace CanvasSnapping
