#pragma once
// A canvas showing a page, as the drop zones and frames of the page model see it: a size, a work
// area, the page, a count of the item changes it heard of and whether its height follows its
// content.
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"

#include <memory>

namespace testsupport {

class FakePageCanvas : public PageCanvas {
public:
    FakePageCanvas(int width, int height) : width(width), height(height), workArea{0, 0, width, height} {}

    PageView View() const override { return {workArea, {width, height}}; }
    std::shared_ptr<CanvasContent> Page() const override { return page; }
    void ItemChanged(ICanvasItem&) { ++invalidations; }
    bool DynamicHeightMode() const override { return dynamicHeight; }
    // Shows the page and hears its items' changes from now on, as the design canvas does.
    void Show(std::shared_ptr<CanvasContent> shown) {
        page = std::move(shown);
        heard = page ? page->ListenToItems([this](ICanvasItem& item) { ItemChanged(item); }) : nullptr;
    }

    int width;
    int height;
    platform::Rect workArea;
    std::shared_ptr<CanvasContent> page;
    int invalidations = 0;
    bool dynamicHeight = false;
    std::shared_ptr<void> heard;
};

} // namespace testsupport
