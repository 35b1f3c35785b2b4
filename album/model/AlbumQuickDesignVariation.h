#pragma once
// One design variation of an album page's quick design: the frame shape, fill or fit, where the
// images sit in their zone and how a zone groups its wide and tall images.
#include "model/dropzones/ZoneLayoutKinds.h"

#include <memory>
#include <optional>
#include <vector>

class AlbumPage;
class DropZone;

struct AlbumQuickDesignVariation {
    GlobalDefs::EnumAspectRatio AspectRatio = GlobalDefs::EnumAspectRatio::ThreeTwo;
    bool Fill = true;
    GlobalDefs::EnumImageAlignment ImageAlignment = GlobalDefs::EnumImageAlignment::Center;
    GlobalDefs::EnumImageDistribution ImageDistribution = GlobalDefs::EnumImageDistribution::None;

    // Whether the variation passes the filters (`ratio` Any, and `fill` none, pass every
    // variation) and would look different on the page: an alignment other than Center must have
    // room to act in some zone (more than kSlack pixels across or down, laid out at the page's
    // full size), a distribution must have a zone of three or more frames to group. The trial
    // layouts are made on copies of the zones: the page and its zones are left as they are.
    bool IsDistinct(AlbumPage& page, const std::vector<std::shared_ptr<DropZone>>& zones,
                    GlobalDefs::EnumAspectRatio ratio, std::optional<bool> fill) const;

    inline static constexpr double kSlack = 50;
};
