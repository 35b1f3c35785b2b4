#include "model/dropzones/PageAtItsOwnSize.h"

#include "model/page/CanvasContent.h"

PageView PageAtItsOwnSize::View() const {
    const int width = mPage ? mPage->GetWidth() : 0;
    const int height = mPage ? mPage->GetHeight() : 0;
    return {{0, 0, width, height}, {width, height}};
}

PageAtItsOwnSize PageAtItsOwnSize::AsPrinted(const std::shared_ptr<CanvasContent>& page) {
    PageAtItsOwnSize print(page);
    if (!page)
        return print;
    print.mDynamicHeightMode = page->HeightFollowsItsZone();
    if (const auto look = page->Look())
        print.mShownStyle = ZoneStyle::OfLook(*look, print.mDynamicHeightMode);
    return print;
}
