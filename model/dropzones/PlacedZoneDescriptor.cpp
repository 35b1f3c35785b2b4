// A drop zone as an area of the layered export: the zone's box, its background as a fill layer,
// and its frames' image layers moved into page coordinates, each carrying the zone's shadow and
// keyline. Computed in the pixels of the view the zone was placed on.
#include "core/extensions/PictureExtensions.h"
#include "core/math/Math.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// The smaller side of the canvas's page area: shadow and keyline sizes are fractions of it.
double ShortSide(const PlacedZone& zone) {
    if (!zone.Placement())
        throw FException("The drop zone's shadow and keyline need the canvas it is on.");
    const auto& area = zone.Placement()->View().WorkArea();
    return std::min(area.Width, area.Height);
}

} // namespace

std::optional<AreaDescriptor> PlacedZone::GetDescriptor(const PageDescriptorOptions& options) {
    // Also refuses a size that is not a number.
    if (!(Width() > 0) || !(Height() > 0))
        return std::nullopt;
    AreaDescriptor area;
    area.Area = GetBoundingCoordinates();
    const auto& zone = *mZone;
    const auto page = PlacedPage();
    const auto style = Style();

    const Color background = zone.BackgroundColor();
    if (background.Transparency() != 255) {
        FillDescriptor fill;
        fill.Area = area.Area;
        fill.FillColor = Extensions::ToHex(background.value);
        fill.Name = DropZone::kBackgroundFillName;
        fill.Opacity = platform::TruncateToInt32(std::abs(background.Transparency() / 255.0 * 100 - 100));
        area.FIll = std::move(fill);
    }

    DropShadowDescriptor shadow;
    if (style.DropShadowAmount > 0) {
        const double shortSide = ShortSide(*this);
        shadow.Opacity = platform::TruncateToInt32(style.DropShadowAmount * 100);
        shadow.ShadowColor = Extensions::ToHex(style.DropShadowColor.value);
        shadow.Angle =
            platform::TruncateToInt32(Math::MirrorAngle(Math::RadiansToDegrees(style.DropShadowDirection)));
        shadow.Distance = platform::TruncateToInt32(style.DropShadowDistance * shortSide);
        shadow.Size = platform::TruncateToInt32(style.DropShadowBlur * shortSide);
        shadow.Spread = 0;
    }

    StrokeDescriptor stroke;
    if (const double thickness = zone.KeylineThickness(style, page.get()); thickness > 0) {
        stroke.Width = platform::TruncateToInt32(std::max(1.0, thickness * ShortSide(*this)));
        stroke.StrokeColor = Extensions::ToHex(zone.KeylineColor(style, page.get()).value);
        stroke.Opacity = 100;
    }

    // A tilted frame's copy is written at the resolution of the page the zone is shown on, else of
    // the page listing it.
    const auto listed = page ? page : zone.ListedPage();
    const int dpi = listed ? listed->DPI() : 0;
    for (const auto& frame : mFrames) {
        // A background pattern is the page's, not a photo layer; an empty frame has no layer to
        // give (its layer is made from its image).
        const auto image = frame->Frame()->GetImage();
        if (!image || image->IsPattern())
            continue;
        if (!(frame->Width() > 0) || !(frame->Height() > 0))
            continue;
        auto layer = frame->GetDescriptor(options, style.RecolorType, dpi);
        layer.ApplyParentBoundsOffset(area.Area);
        layer.DropShadow = shadow;
        layer.Stroke = stroke;
        area.Images.push_back(std::move(layer));
    }
    return area;
}
