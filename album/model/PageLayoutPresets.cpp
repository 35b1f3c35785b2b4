#include "album/model/PageLayoutPresets.h"

#include "core/types/FException.h"

#include <algorithm>
#include <string>

using GlobalDefs::EnumAspectRatio;
using GlobalDefs::EnumImageAlignment;
using GlobalDefs::EnumPageLayoutPreset;

PresetMargins PresetMargins::Of(int width, int height, double trim, int dpi, double buffer) {
    PresetMargins m;
    m.Width = width;
    m.Height = height;
    if (width <= 0 || height <= 0) {
        m.bx = buffer;
        m.by = buffer;
        return m;
    }
    m.tx = trim * dpi / m.Width;
    m.ty = trim * dpi / m.Height;
    if (m.Width < m.Height) {
        m.bx = buffer;
        m.by = buffer * m.Width / m.Height;
    } else {
        m.bx = buffer * m.Height / m.Width;
        m.by = buffer;
    }
    return m;
}

bool IsPageLayoutPreset(EnumPageLayoutPreset preset) {
    const auto value = static_cast<int>(preset);
    return value >= 0 && value <= 29;
}

namespace {

PresetZone Zone(double left, double top, double width, double height) {
    PresetZone zone;
    zone.Left = left;
    zone.Top = top;
    zone.Width = width;
    zone.Height = height;
    return zone;
}

PresetZone Main(PresetZone zone, EnumAspectRatio ratio = EnumAspectRatio::ThreeTwo) {
    zone.Main = true;
    zone.Ratio = ratio;
    return zone;
}

// A zone that fits its images (no fill) and sets them against one side.
PresetZone Fitted(PresetZone zone, std::optional<EnumImageAlignment> alignment = std::nullopt) {
    zone.Fill = false;
    zone.Alignment = alignment;
    return zone;
}

} // namespace

std::vector<PresetZone> PresetZones(EnumPageLayoutPreset preset, const PresetMargins& m) {
    const double mx = m.mx(), my = m.my(), tx = m.tx, ty = m.ty, bx = m.bx, by = m.by;
    // The left and the right page inside their margins.
    const PresetZone left = Zone(mx, my, 0.5 - 2 * mx + tx, 1 - 2 * my);
    const PresetZone right = Zone(0.5 + bx, my, 0.5 - 2 * mx + tx, 1 - 2 * my);
    const auto original = EnumAspectRatio::Original;
    const auto vertical = EnumAspectRatio::Portrait;
    switch (static_cast<int>(preset)) {
    case 0:
        return {Zone(0, 0, 1, 1)};
    case 1:
        return {Zone(0, 0, 0.5, 1), Zone(0.5, 0, 0.5, 1)};
    case 2:
        return {Main(Zone(0, 0, 0.5, 1), original), right};
    case 3:
        return {Main(Zone(0, 0, 0.7, 1), original), Zone(0.7 + bx, my, 0.3 - 2 * mx + tx, 1 - 2 * my)};
    case 4:
        return {Zone(mx, my, 1 - 2 * mx, 1 - 2 * my)};
    case 5:
        return {Zone(0, 0.25, 1, 0.5)};
    case 6:
        return {Zone(0, 0.25, 0.5, 0.5), Zone(0.5, 0.25, 0.5, 0.5)};
    case 7:
        return {Main(Zone(0, 0, 1, 0.5), original), Zone(mx, 0.5 + by, 1 - 2 * mx, 0.5 - 2 * my + ty)};
    case 8:
        return {Main(Zone(0, 0.1, 0.72, 0.8), original), Zone(0.72 + bx, 0, 0.28 - 2 * mx + tx, 1)};
    case 9: {
        // At most 2:3 upright in pixels, its left edge kept.
        auto main = Main(Zone(mx, 0, 0.5 - 2 * mx + tx, 1));
        if (m.Width > 0)
            main.Width = std::min(main.Width, main.Height * 2 / 3 * m.Height / m.Width);
        return {main, right};
    }
    case 10:
        return {left, right};
    case 11:
        return {Main(left), right};
    case 12:
        return {Fitted(Zone(0.5, 0, 0.5, 1), EnumImageAlignment::Right)};
    case 13:
        return {Fitted(Zone(0.625, 0, 0.25, 1), EnumImageAlignment::Right)};
    case 14:
        return {Main(Zone(0.5, 0, 0.5, 1), original), Fitted(Zone(0, 0, 0.3, 1), EnumImageAlignment::Left)};
    case 15: {
        auto lines = Fitted(Zone(0.3, 0.2, 0.7, 0.6), EnumImageAlignment::Right);
        lines.Ratio = original;
        lines.TwoFixedLines = true;
        return {lines};
    }
    case 16:
        // Its right edge lies at 1 - bx, not at 1 - mx as the right page's does.
        return {Fitted(Zone(0.5 + mx, my, 0.5 - 2 * mx + tx, 1 - 2 * my), EnumImageAlignment::Right)};
    case 17:
        return {Zone(0.5, 0, 0.375, 1)};
    case 18:
        return {Fitted(Zone(mx, my, 0.25 - mx, 1 - 2 * my), EnumImageAlignment::Bottom),
                Fitted(right, EnumImageAlignment::Bottom)};
    case 19:
        return {Fitted(Zone(0.25, 0.2, 0.75 - tx / 2 - mx, 0.6))};
    case 20:
        return {Zone(0, 0, 0.28, 1), Zone(0.72, 0, 0.28, 1)};
    case 21:
        return {Fitted(Zone(0.25, 0, 0.5, 1))};
    case 22:
        return {Zone(0, 0.4, 1, 0.6)};
    case 23:
        return {Zone(0, 0, 1, 0.6)};
    case 24:
        return {Zone(0, my, 1, 1 - 2 * my)};
    case 25:
        return {Zone(0, by + my, 1, 1 - 2 * by - 2 * my)};
    case 26:
        return {Fitted(Main(Zone(0, 0, 0.5, 1), vertical), EnumImageAlignment::Left), right};
    case 27:
        return {Fitted(Main(left, vertical), EnumImageAlignment::Left), right};
    case 28:
        return {Main(Zone(0, my, 0.7, 1 - 2 * my), original),
                Zone(0.7 + bx, my, 0.3 - 2 * mx + tx, 1 - 2 * my)};
    case 29:
        return {Zone(0, my, 0.5 - bx, 1 - 2 * my), Zone(0.5 + bx, my, 1 - (0.5 + bx), 1 - 2 * my)};
    default:
        throw FException("There is no page layout preset " + std::to_string(static_cast<int>(preset)));
    }
}

bool PresetHasMainZone(EnumPageLayoutPreset preset) {
    const auto zones = PresetZones(preset, PresetMargins{});
    return std::any_of(zones.begin(), zones.end(), [](const PresetZone& zone) { return zone.Main; });
}
