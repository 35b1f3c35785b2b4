// The guide lines of a page: cut lines at the trim distance from the page's edges, safe lines at
// the margin (moved out by the trim on an edge that has none, a bound edge), and the centre and
// quarter lines. A page answers where they lie as fractions of itself; a canvas answers them in
// its whole pixels.
#include "core/log/AppLog.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasGuideLine.h"
#include "model/page/CanvasItem.h"
#include "platform/Numbers.h"

#include <optional>

namespace {

using G = GlobalDefs::EnumGuideType;

// The insets of a page's guides from its edges in one unit: inches times `scale`. Each is read
// from the page's settings when a guide first needs it: every placed zone asks for every guide,
// and most guides need one inset or none.
class Insets {
public:
    Insets(const CanvasContent& page, double scale) : mPage(page), mScale(scale) {}

    double Trim() { return TrimInches() * mScale; }
    double Margin() {
        if (!mMargin)
            mMargin = mPage.GetMarginLine();
        return *mMargin * mScale;
    }
    // What the left edge lacks of the trim, and the right edge.
    double LeftUntrimmed() { return (TrimInches() - mPage.GetLeftTrim()) * mScale; }
    double RightUntrimmed() { return (TrimInches() - mPage.GetRightTrim()) * mScale; }

private:
    double TrimInches() {
        if (!mTrim)
            mTrim = mPage.GetTrimLine();
        return *mTrim;
    }

    const CanvasContent& mPage;
    double mScale;
    std::optional<double> mTrim;
    std::optional<double> mMargin;
};

// Where the guide lies across an extent `w` (wide) by `h` (high) from an origin at 0, the
// insets `e` in that extent's unit; `whole` truncates each inset to a whole unit first, as the
// canvases have always drawn them.
template <typename Whole> double GuideAt(G type, double w, double h, Insets& e, Whole whole) {
    switch (type) {
    case G::CutLeft:
        return whole(e.Trim());
    case G::CutRight:
        return w - whole(e.Trim());
    case G::CutTop:
        return whole(e.Trim());
    case G::CutBottom:
        return h - whole(e.Trim());
    case G::SafeLeft:
        return whole(e.Margin()) - whole(e.LeftUntrimmed());
    case G::SafeRight:
        return w - whole(e.Margin()) + whole(e.RightUntrimmed());
    case G::SafeTop:
        return whole(e.Margin());
    case G::SafeBottom:
        return h - whole(e.Margin());
    case G::SafeSpineLeft:
        return w / 2 - whole(e.Margin()) + whole(e.Trim());
    case G::SafeSpineRight:
        return w / 2 + whole(e.Margin()) - whole(e.Trim());
    case G::Spine:
        return w / 2;
    case G::HorizontalCenter:
        return h / 2;
    case G::LeftPageCenter:
        return w / 4 + whole(e.Trim()) / 2.0;
    case G::RightPageCenter:
        return 3 * w / 4 - whole(e.Trim()) / 2.0;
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
    Insets insets(*this, DPI());
    const double at = GuideAt(type, width, height, insets, [](double v) { return v; });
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
    Insets insets(*page, scale);
    const double at = GuideAt(type, area.Width, area.Height, insets,
                              [](double v) { return static_cast<double>(platform::TruncateToInt32(v)); });
    return platform::TruncateToInt32((CanvasGuideLine::IsVertical(type) ? area.Left : area.Top) + at);
}
