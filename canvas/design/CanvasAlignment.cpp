#include "canvas/design/CanvasAlignment.h"

#include "platform/Numbers.h"

#include <algorithm>

namespace CanvasAlignment {

int TrimMargin(int dpi, double trimLine, int canvasWidth, int pageWidth) {
    if (pageWidth == 0)
        return 0;
    return platform::TruncateToInt32(dpi * trimLine * canvasWidth / pageWidth);
}

std::optional<platform::Point> AlignedPosition(const Request& r) {
    const auto& area = r.WorkArea;
    const std::string& keyword = r.Keyword;
    double left = area.Left;
    double right = area.Left + area.Width;
    if (keyword == "Center") {
        if (r.CenterTrim != TrimSides::RightOnly)
            left += r.TrimMargin;
        if (r.CenterTrim != TrimSides::LeftOnly)
            right -= r.TrimMargin;
    }
    double top = area.Top;
    double bottom = area.Top + area.Height;

    const double x = r.Position.X;
    const double y = r.Position.Y;
    const double w = r.Size.X;
    const double h = r.Size.Y;
    // Each axis on its own: a neighbour wholly to the left narrows the left bound however far
    // above or below it lies.
    for (const auto& n : r.Neighbours) {
        if (x >= n.Right())
            left = std::max<double>(left, n.Right());
        if (y >= n.Bottom())
            top = std::max<double>(top, n.Bottom());
        if (n.Left >= x + w)
            right = std::min<double>(right, n.Left);
        if (n.Top >= y + h)
            bottom = std::min<double>(bottom, n.Top);
    }
    if (r.Spread) {
        const double middle = r.CanvasWidth / 2.0;
        if (x < middle && x + w <= middle)
            right = std::min(right, middle);
        else if (x >= middle)
            left = std::max(left, middle);
    }
    const double cx = left + (right - left) / 2;
    const double cy = top + (bottom - top) / 2;

    double newX = x;
    double newY = y;
    if (keyword == "Center") {
        newX = cx - w / 2;
        newY = cy - h / 2;
    } else if (keyword == "CenterH") {
        newY = cy - h / 2;
    } else if (keyword == "CenterV") {
        newX = cx - w / 2;
    } else if (keyword == "Top") {
        newY = top;
    } else if (keyword == "Bottom") {
        newY = bottom - h;
    } else if (keyword == "Left") {
        newX = left;
    } else if (keyword == "Right") {
        newX = right - w;
    } else {
        return std::nullopt;
    }
    return platform::Point{platform::TruncateToInt32(newX), platform::TruncateToInt32(newY)};
}

} // namespace CanvasAlignment
