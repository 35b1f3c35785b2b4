// The guide lines of a plain page on a canvas: cut lines at the trim distance from the page's
// edges, safe lines at the margin, and the centre and quarter lines.
#include "core/log/AppLog.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"
#include "platform/Numbers.h"

int PageCanvas::GuidePosition(GlobalDefs::EnumGuideType type) const {
    const auto page = Page();
    if (!page) {
        AppLog::Error("CanvasGuideLine", "Unable to construct guide for canvas with no Page");
        return 0;
    }
    const auto area = View().WorkArea();
    const double l = area.Left;
    const double t = area.Top;
    const double w = area.Width;
    const double h = area.Height;
    // Page inches to canvas pixels; a page without a width has no insets.
    const double scale = page->GetWidth() > 0 ? page->DPI() * w / page->GetWidth() : 0;
    const int e = platform::TruncateToInt32(page->GetTrimLine() * scale);
    const int i = platform::TruncateToInt32(page->GetMarginLine() * scale);
    using G = GlobalDefs::EnumGuideType;
    double position = 0;
    switch (type) {
    case G::CutLeft:
        position = l + e;
        break;
    case G::CutRight:
        position = l + w - e;
        break;
    case G::CutTop:
        position = t + e;
        break;
    case G::CutBottom:
        position = t + h - e;
        break;
    case G::SafeLeft:
        position = l + i;
        break;
    case G::SafeRight:
        position = l + w - i;
        break;
    case G::SafeTop:
        position = t + i;
        break;
    case G::SafeBottom:
        position = t + h - i;
        break;
    case G::SafeSpineLeft:
        position = l + w / 2 - i + e;
        break;
    case G::SafeSpineRight:
        position = l + w / 2 + i - e;
        break;
    case G::Spine:
        position = l + w / 2;
        break;
    case G::HorizontalCenter:
        position = t + h / 2;
        break;
    case G::LeftPageCenter:
        position = l + w / 4 + e / 2.0;
        break;
    case G::RightPageCenter:
        position = l + 3 * w / 4 - e / 2.0;
        break;
    case G::None:
        break;
    }
    return platform::TruncateToInt32(position);
}
