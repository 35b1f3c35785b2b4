#include "model/dropzones/ZonePlacement.h"

#include "model/page/CanvasContent.h"

ZonePlacement ZonePlacement::On(const PageCanvas& canvas) {
    ZonePlacement placement;
    placement.mView = canvas.View();
    const auto page = canvas.Page();
    placement.mPage = page;
    placement.mDynamicHeightMode = canvas.DynamicHeightMode();
    placement.mShownStyle = canvas.ShownZoneStyle();
    // A canvas without a page has no guides to ask for (and logs each question).
    if (page)
        for (std::size_t i = 1; i < kGuides; ++i)
            placement.mGuides[i] = canvas.GuidePosition(static_cast<GlobalDefs::EnumGuideType>(i));
    return placement;
}

int ZonePlacement::GuidePosition(GlobalDefs::EnumGuideType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < kGuides ? mGuides[i] : 0;
}

ZonePlacement ZonePlacement::InStyle(std::optional<ZoneStyle> style) const {
    auto placement = *this;
    placement.mShownStyle = std::move(style);
    return placement;
}
