// The shape of every frame of a drop zone placed on a view: the layout only scales frames, so the
// width-to-height ratio chosen here is the shape in which the image is shown.
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

struct Shape {
    double width;
    double height;
};

// Two thirds of a side: the doubling on the whole pixel count, the division in Doubles, so that
// a square 2000 image gives exactly 4000 / 3.
double TwoThirds(int side) {
    return static_cast<double>(2 * static_cast<std::int64_t>(side)) / 3;
}

// The largest rectangle of the setting's shape inside a w x h image; nothing for a setting that
// names no shape (follow the zone, or beyond).
std::optional<Shape> ImageShape(std::int32_t setting, int w, int h) {
    const double dw = w;
    const double dh = h;
    switch (setting) {
    case 0: // three-to-two in the image's orientation; an exact 3:2 or 2:3 keeps its size
        if (dw >= 1.5 * dh)
            return Shape{1.5 * dh, dh};
        if (dh >= 1.5 * dw)
            return Shape{dw, 1.5 * dw};
        if (w < h)
            return Shape{TwoThirds(h), dh};
        return Shape{dw, TwoThirds(w)}; // flat or square
    case 1:
        return Shape{std::min(dw, dh), std::min(dw, dh)};
    case 2:
        return Shape{dw, dh};
    case 3: // upright two-to-three
        if (1.5 * dw < dh)
            return Shape{dw, 1.5 * dw};
        return Shape{TwoThirds(h), dh};
    case 4: // flat three-to-two
        if (1.5 * dh < dw)
            return Shape{1.5 * dh, dh};
        return Shape{dw, TwoThirds(w)};
    default:
        return std::nullopt;
    }
}

// Nominal sizes of a frame without an image; only the ratio matters.
std::optional<Shape> EmptyShape(std::int32_t setting, double lastAspectRatio) {
    switch (setting) {
    case 0:
        return lastAspectRatio > 1 ? Shape{900, 600} : Shape{600, 900};
    case 1:
        return Shape{1000, 1000};
    case 2:
        return Shape{lastAspectRatio * 1000, 1000};
    case 3:
        return Shape{600, 900};
    case 4:
        return Shape{900, 600};
    default:
        return std::nullopt;
    }
}

} // namespace

void PlacedZone::SetFrameAspectRatios() {
    for (const auto& frame : mFrames) {
        if (!frame)
            throw FException("Drop zone " + mZone->Id().GuidString() + " lists a missing image frame");
        // A frame that follows the zone takes the ratio of the zone it is placed in.
        const auto stored = frame->Frame()->StoredAspectRatioSetting();
        const auto setting =
            stored == ImageFrame::kFollowZone ? static_cast<std::int32_t>(mZone->AspectRatio()) : stored;
        const auto image = frame->Frame()->GetImage();
        const int w = image ? image->Width() : 0;
        const int h = image ? image->Height() : 0;
        // An image whose size is not known yet is shaped like an empty frame: a zero side would
        // reach the layout's divisions.
        const auto shape =
            (w > 0 && h > 0) ? ImageShape(setting, w, h) : EmptyShape(setting, frame->LastAspectRatio());
        if (!shape)
            continue;
        frame->SetWidth(shape->width);
        frame->SetHeight(shape->height);
    }
}
