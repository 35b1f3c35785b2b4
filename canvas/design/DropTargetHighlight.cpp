#include "canvas/design/DropTargetHighlight.h"

#include "platform/Numbers.h"

#include <cmath>

namespace DropTargetHighlight {
namespace {

using GlobalDefs::EnumInsertionType;

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

platform::Rect Box(double left, double top, double width, double height) {
    return {Whole(left), Whole(top), Whole(width), Whole(height)};
}

// The rectangle of a line as it grows over its frames: a new left or top moves it (its size
// kept), a new right or bottom stretches it.
struct LineBox {
    platform::Rect R;
    void SetLeft(double v) { R.Left = Whole(v); }
    void SetTop(double v) { R.Top = Whole(v); }
    void SetRight(double v) { R.Width = Whole(v) - R.Left; }
    void SetBottom(double v) { R.Height = Whole(v) - R.Top; }
};

} // namespace

int HalfBar(double width, double height) {
    if (width < 300 || height < 300)
        return 8;
    if (width < 500 || height < 500)
        return 12;
    return 15;
}

std::vector<Insertion> Candidates(const ZoneLines& zone) {
    const int t = HalfBar(zone.Width, zone.Height);
    const int T = 2 * t;
    const int s = zone.Spacing;
    const bool columns = zone.Columns;
    const auto lines = static_cast<std::int32_t>(zone.RowSizes.size());
    std::vector<Insertion> out;
    std::size_t i = 0;
    for (std::int32_t line = 0; line < lines; ++line) {
        LineBox lineBox;
        const std::int32_t count = zone.RowSizes[static_cast<std::size_t>(line)];
        for (std::int32_t p = 0; p < count; ++p) {
            if (i >= zone.Frames.size())
                continue;
            const FrameBox& f = zone.Frames[i];
            if (p == 0) {
                if (columns)
                    lineBox.SetTop(f.Top);
                else
                    lineBox.SetLeft(f.Left);
                out.push_back({EnumInsertionType::InsertInLine, line, 0,
                               columns ? Box(f.Left, f.Top, f.Width, T) : Box(f.Left, f.Top, T, f.Height)});
            }
            if (columns) {
                lineBox.SetLeft(f.Left);
            } else {
                lineBox.SetTop(f.Top);
            }
            lineBox.SetRight(f.Right());
            lineBox.SetBottom(f.Bottom());
            const bool last = p == count - 1;
            platform::Rect after;
            if (columns)
                after = last ? Box(f.Left, f.Bottom() - T, f.Width, T)
                             : Box(f.Left, f.Bottom() - t, f.Width, T + s);
            else
                after = last ? Box(f.Right() - T, f.Top, T, f.Height)
                             : Box(f.Right() - t, f.Top, T + s, f.Height);
            out.push_back({EnumInsertionType::InsertInLine, line, p + 1, after});
            out.push_back({EnumInsertionType::SwapWithFrame, line, static_cast<std::int32_t>(i),
                           Box(f.Left + t, f.Top + t, f.Width - T, f.Height - T)});
            ++i;
        }
        const platform::Rect& r = lineBox.R;
        if (line == 0)
            out.push_back({EnumInsertionType::InsertNewLine, 0, 0,
                           columns ? platform::Rect{r.Left, r.Top, T, r.Height}
                                   : platform::Rect{r.Left, r.Top, r.Width, T}});
        const bool lastLine = line == lines - 1;
        platform::Rect after;
        if (columns)
            after = lastLine ? platform::Rect{r.Right() - T, r.Top, T, r.Height}
                             : platform::Rect{r.Right() - t, r.Top, T + s, r.Height};
        else
            after = lastLine ? platform::Rect{r.Left, r.Bottom() - T, r.Width, T}
                             : platform::Rect{r.Left, r.Bottom() - t, r.Width, T + s};
        out.push_back({EnumInsertionType::InsertNewLine, line + 1, 0, after});
    }
    return out;
}

std::optional<Insertion> Choose(const std::vector<Insertion>& candidates, double x, double y) {
    const platform::Point pointer{Whole(x), Whole(y)};
    std::optional<Insertion> best;
    int bestDistance = 10000;
    for (const auto& candidate : candidates) {
        const auto& r = candidate.HighlightRect;
        if (!r.Contains(pointer))
            continue;
        const int cx = Whole(r.Left + r.Width / 2.0);
        const int cy = Whole(r.Top + r.Height / 2.0);
        const int distance = Whole(std::abs(x - cx) + std::abs(y - cy));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

} // namespace DropTargetHighlight
