#pragma once
// Where a drop zone was last laid out: the view it was placed on, the page shown there (whose
// spacing and keyline a zone following the page takes, and whose listeners hear the zone's
// changes), where that view draws the page's guide lines, whether it lays rows out from their
// own width and the style it draws the page's zones in when not their own (a look's). A value taken from the
// canvas when the zone is placed on it: the zone keeps no canvas, and a canvas that goes leaves nothing
// behind in the page.
#include "model/dropzones/ZoneStyle.h"
#include "model/page/CanvasItem.h"
#include "model/page/PageKinds.h"
#include "model/page/PageView.h"

#include <array>
#include <memory>
#include <optional>

class CanvasContent;

class ZonePlacement {
public:
    // The canvas's view, page, guides and row mode as they are now.
    static ZonePlacement On(const PageCanvas& canvas);

    const PageView& View() const { return mView; }
    std::shared_ptr<CanvasContent> Page() const { return mPage.lock(); }
    // The guide's whole-pixel position on the view (PageCanvas::GuidePosition); 0 for no guide or
    // on a canvas that showed no page.
    int GuidePosition(GlobalDefs::EnumGuideType type) const;
    bool DynamicHeightMode() const { return mDynamicHeightMode; }
    const std::optional<ZoneStyle>& ShownStyle() const { return mShownStyle; }
    // The same placement drawing the zones in that style instead (nothing: their own).
    ZonePlacement InStyle(std::optional<ZoneStyle> style) const;

private:
    static constexpr std::size_t kGuides =
        static_cast<std::size_t>(GlobalDefs::EnumGuideType::RightPageCenter) + 1;

    PageView mView;
    std::weak_ptr<CanvasContent> mPage;
    std::array<int, kGuides> mGuides{};
    bool mDynamicHeightMode = false;
    std::optional<ZoneStyle> mShownStyle;
};
