#include "album/model/AlbumQuickDesignVariation.h"

#include "album/model/AlbumPage.h"
#include "album/model/ZoneCopies.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PageAtItsOwnSize.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"

#include <cmath>

using GlobalDefs::EnumImageAlignment;

namespace {

bool ActsAcross(EnumImageAlignment alignment) {
    return alignment == EnumImageAlignment::Left || alignment == EnumImageAlignment::Right ||
           alignment == EnumImageAlignment::Outside;
}

bool ActsDown(EnumImageAlignment alignment) {
    return alignment == EnumImageAlignment::Top || alignment == EnumImageAlignment::Bottom ||
           alignment == EnumImageAlignment::Outside;
}

} // namespace

bool AlbumQuickDesignVariation::IsDistinct(AlbumPage& page,
                                           const std::vector<std::shared_ptr<DropZone>>& zones,
                                           GlobalDefs::EnumAspectRatio ratio,
                                           std::optional<bool> fill) const {
    const PageWrite write;
    if (!GlobalDefs::AspectRatioMatches(ratio, AspectRatio))
        return false;
    if (fill && *fill != Fill)
        return false;
    bool alignmentActs = ImageAlignment == EnumImageAlignment::Center;
    bool distributionActs = ImageDistribution == GlobalDefs::EnumImageDistribution::None;
    const auto canvas = std::make_shared<PageAtItsOwnSize>(page.shared_from_this());
    for (const auto& zone : zones) {
        if (zone->ImageFrames().empty())
            continue;
        if (!alignmentActs) {
            // A copy of the zone with the variation's fill, laid out on the print by a placement of
            // its own.
            const auto copy = DeepCopyOf(*zone);
            copy->SetFill(Fill, write);
            PlacedZone trial(copy);
            trial.PlaceOn(*canvas);
            trial.GenerateLayout();
            const auto& first = *trial.ImageFrames().front();
            const auto& last = *trial.ImageFrames().back();
            const double across =
                std::abs(last.Right() - first.Left() - copy->WidthPercent() * canvas->View().CanvasWidth());
            const double down =
                std::abs(last.Bottom() - first.Top() - copy->HeightPercent() * canvas->View().CanvasHeight());
            alignmentActs = (across > kSlack && ActsAcross(ImageAlignment)) ||
                            (down > kSlack && ActsDown(ImageAlignment));
        }
        if (zone->ImageFrames().size() >= 3)
            distributionActs = true;
    }
    return alignmentActs && distributionActs;
}
