#pragma once
// Where one dragged image or frame would land in a drop zone: the insertion points of the zone
// (a bar before, between and after the images of each line, a bar before, between and after the
// lines, and an area inside each frame to swap with), and the one the pointer chooses.
//
// Computed from values, in the zone's own pixels (origin at its top-left corner), so the canvas's
// HighlightImageForSwap hands in the zone's lines and frames and keeps the chosen point.
#include "model/page/DropZoneInsertionData.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace DropTargetHighlight {

struct FrameBox {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
};

struct ZoneLines {
    // The zone's size in canvas pixels.
    double Width = 0;
    double Height = 0;
    // Lines run as columns (LineStyle Columns), else as rows.
    bool Columns = false;
    std::vector<std::int32_t> RowSizes;
    // The zone's frames in ImageFrames order.
    std::vector<FrameBox> Frames;
    // The spacing between images in pixels: MinWH x ImageBuffer, rounded.
    int Spacing = 0;
};

struct Insertion {
    GlobalDefs::EnumInsertionType Type = GlobalDefs::EnumInsertionType::SwapWithFrame;
    std::int32_t RowIndex = 0;
    std::int32_t ImageIndex = 0;
    platform::Rect HighlightRect;
};

// Half the thickness of a bar: 15, 12 when the zone's width or height is below 500, 8 when
// below 300.
int HalfBar(double width, double height);

// Every insertion point of the zone, in the order that settles ties.
std::vector<Insertion> Candidates(const ZoneLines& zone);

// The point whose area holds the pointer (relative to the zone) with its centre nearest by
// |dx| + |dy|; the first on a tie; nothing when no area holds it.
std::optional<Insertion> Choose(const std::vector<Insertion>& candidates, double x, double y);

} // namespace DropTargetHighlight
