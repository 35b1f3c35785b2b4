#pragma once
// Where an item of the design canvas goes when it is centred or aligned to an edge of the free
// space around it: the work area (inset horizontally by the page's trim margin when centring),
// narrowed by every neighbour that lies wholly to one side of it, and on an album spread by the
// middle line of the half the item lies in. Computed from values; the canvas's AlignChild hands
// them in and moves the item.
//
// All in canvas pixels.
#include "platform/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace CanvasAlignment {

// Which sides of the work area the trim margin insets when centring: both on a plain page; on a
// single album page only the outer side, the left of the album's last page and the right of
// every other.
enum class TrimSides { Both, LeftOnly, RightOnly };

struct Request {
    platform::Rect WorkArea;
    int CanvasWidth = 0;
    int TrimMargin = 0;
    TrimSides CenterTrim = TrimSides::Both;
    // The page is an album spread: the middle of the canvas bounds each half.
    bool Spread = false;
    platform::Point Position;
    platform::Point Size;
    // The items that bound this one (for a drop zone the other zones only), the item excluded.
    std::vector<platform::Rect> Neighbours;
    // "Center", "CenterH", "CenterV", "Top", "Bottom", "Left" or "Right".
    std::string Keyword;
};

// The page's trim allowance on the canvas: dpi x trimLine (inches) x canvasWidth / pageWidth,
// as whole pixels; 0 for a page without width.
int TrimMargin(int dpi, double trimLine, int canvasWidth, int pageWidth);

// The item's new top-left corner; nothing for a keyword that moves nothing.
std::optional<platform::Point> AlignedPosition(const Request& request);

} // namespace CanvasAlignment
