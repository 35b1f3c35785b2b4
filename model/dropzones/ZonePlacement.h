#pragma once
// Where a drop zone was last laid out: the view it was placed on, the page shown there (whose
// spacing and keyline a zone following the page takes, and whose listeners hear the zone's
// changes), where that view draws the page's guide lines, and whether it lays rows out from
// their own width. A value taken from the canvas when the zone is placed on it: the zone keeps
// no canvas, and a canvas that goes leaves nothing behind in the page.
#include "model/page/CanvasItem.h"
#include "model/page/PageKinds.h"
#include "model/page/PageView.h"

#include <array>
#include <memory>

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

private:
    static constexpr std::size_t kGuides =
        static_cast<std::size_t>(GlobalDefs::EnumGuideType::RightPageCenter) + 1;

    PageView mView;
    std::weak_ptr<CanvasContent> mPage;
    std::array<int, kGuides> mGuides{};
    bool mDynamicHeightMode = false;
};
