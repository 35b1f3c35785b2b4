// The guide lines of a page: cut lines at the trim distance from the page's edges, safe lines at
// the margin (moved out by the trim on an edge that has none, a bound edge), and the centre and
// quarter lines. A page answers where they lie as fractions of itself; a canvas answers them in
// its whole pixels.
#include "core/log/AppLog.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasGuideLine.h"
#include "model/page/CanvasItem.h"
#include "platform/Numbers.h"

namespace {

using G = GlobalDefs::EnumGuideType;

// The insets of a page's guides from its edges in one unit: inches times `scale`.
struct Insets {
    double trim = 0;
    double margin = 0;
    double leftUntrimmed = 0;  // what the left edge lacks of the trim
    double rightUntrimmed = 0; // what the right edge lacks of the trim
};

Insets InsetsOf(const CanvasContent& page, double scale) {
    return {page.GetTrimLine() * scale, page.GetMarginLine() * scale,
            (page.GetTrimLine() - page.GetLeftTrim()) * scale,
            (page.GetTrimLine() - page.GetRightTrim()) * scale};
}

// Where the guide lies across an extent `w` (wide) by `h` (high) from an origin at 0, the
// insets `e` in that extent's unit; `whole` truncates each inset to a whole unit first, as the
// canvases have always drawn them.
template <typename Whole> double GuideAt(G type, double w, double h, const Insets& e, Whole whole) {
    const double trim = whole(e.trim);
    const double margin = whole(e.margin);
    switch (type) {
    case G::CutLeft:
        return trim;
    case G::CutRight:
        return w - trim;
    case G::CutTop:
        return trim;
    case G::CutBottom:
        return h - trim;
    case G::SafeLeft:
        return margin - whole(e.leftUntrimmed);
    case G::SafeRight:
        return w - margin + whole(e.rightUntrimmed);
    case G::SafeTop:
        return margin;
    case G::SafeBottom:
        return h - margin;
    case G::SafeSpineLeft:
        return w / 2 - margin + trim;
    case G::SafeSpineRight:
        return w / 2 + margin - trim;
    case G::Spine:
        return w / 2;
    case G::HorizontalCenter:
        return h / 2;
    case G::LeftPageCenter:
        return w / 4 + trim / 2.0;
    case G::RightPageCenter:
        return 3 * w / 4 - trim / 2.0;
    case G::None:
        break;
    }
    return 0;
}

} // namespace

std::optional<double> CanvasContent::GuideFraction(G type) const {
    const double width = GetWidth();
    const double height = GetHeight();
    if (width <= 0 || height <= 0 || type == G::None)
        return std::nullopt;
    // In page pixels, the page's own size the extent; the insets are not truncated.
    const double at = GuideAt(type, width, height, InsetsOf(*this, DPI()), [](double v) { return v; });
    return at / (CanvasGuideLine::IsVertical(type) ? width : height);
}

int PageCanvas::GuidePosition(G type) const {
    const auto page = Page();
    if (!page) {
        AppLog::Error("CanvasGuideLine", "Unable to construct guide for canvas with no Page");
        return 0;
    }
    if (type == G::None)
        return 0;
    const auto area = View().WorkArea();
    // Page inches to canvas pixels; a page without a width has no insets.
    const double scale =
        page->GetWidth() > 0 ? page->DPI() * static_cast<double>(area.Width) / page->GetWidth() : 0;
    const double at = GuideAt(type, area.Width, area.Height, InsetsOf(*page, scale),
                              [](double v) { return static_cast<double>(platform::TruncateToInt32(v)); });
    return platform::TruncateToInt32((CanvasGuideLine::IsVertical(type) ? area.Left : area.Top) + at);
}
