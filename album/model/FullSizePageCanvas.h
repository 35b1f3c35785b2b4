#pragma once
// A canvas that shows a page at its full pixel size, one canvas unit per page pixel, and draws
// nothing. The quick designs lay their variations, and trial copies of zones, out on it. It
// follows the page's size from call to call and holds the page weakly.
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"

#include <memory>

class FullSizePageCanvas : public PageCanvas {
public:
    explicit FullSizePageCanvas(const std::shared_ptr<CanvasContent>& page) : mPage(page) {}

    // The page's GetWidth and GetHeight for the canvas and its work area; nothing once the page
    // has gone.
    PageView View() const override;
    std::shared_ptr<CanvasContent> Page() const override { return mPage.lock(); }
    // Nothing is shown: nothing repaints.

private:
    std::weak_ptr<CanvasContent> mPage;
};
