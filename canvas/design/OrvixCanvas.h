#pragma once
// The page-editing surface: a flat object that shows one page (CanvasContent) in its work area
// and lets its items draw themselves there. Album canvases supply their guide lines by
// overriding GetGuides; the plain canvas has none.
//
// Main thread only. Made with std::make_shared, as every flat object.
#include "model/page/CanvasGuideLine.h"
#include "model/page/CanvasItem.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class CanvasContent;
namespace ImageHelper {
class LargePictureObject;
}

class OrvixCanvas : public FlatUIObject, public PageCanvas {
public:
    OrvixCanvas();

    // The page shown; nothing when none. A page set here has its items drawn on this canvas.
    std::shared_ptr<CanvasContent> Page() const override { return mPage; }
    virtual void SetPage(std::shared_ptr<CanvasContent> page);
    // Where the page lies on the canvas, in canvas pixels.
    platform::Rect WorkArea() const override { return mWorkArea; }
    void SetWorkArea(const platform::Rect& area) { mWorkArea = area; }

    int Width() const override { return FlatUIObject::Width(); }
    int Height() const override { return FlatUIObject::Height(); }
    using FlatUIObject::Invalidate;
    void Invalidate() override { FlatUIObject::Invalidate(); }

    // Items drawn in their export form, and no guides.
    bool ExportMode() const { return mExportMode; }
    void SetExportMode(bool exportMode) { mExportMode = exportMode; }
    // No pointer input: no context menu, clicks, moves or drags.
    bool AllInputSuppressed() const { return mAllInputSuppressed; }
    void SetAllInputSuppressed(bool suppressed) { mAllInputSuppressed = suppressed; }
    // The canvas takes part in drag and drop.
    bool DragEnabled() const { return mDragEnabled; }
    void SetDragEnabled(bool enabled) { mDragEnabled = enabled; }

    // Gives the canvas exactly width x height, the page filling it.
    void ScaleToExact(int width, int height);
    // The page drawn into a new picture of width x height (a side below 1 follows the other side
    // in the page's proportions); the canvas keeps its size. Nothing when the picture would be
    // smaller than a pixel. `area` limits the drawing to a part of the page; nothing is all of it.
    std::shared_ptr<ImageHelper::LargePictureObject> RenderToImage(int width, int height,
                                                                   const Math::AABB* area = nullptr);

    // A new list of new guide lines at every call.
    virtual std::vector<CanvasGuideLine> GetGuides() const { return {}; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // The page's background over the work area, then its items in drawing order.
    void DrawPage(IGraphicsContext& g, const Math::AABB* area);
    std::shared_ptr<PageCanvas> SelfAsCanvas();

private:
    // The page's items are laid out again for the canvas's new size.
    void InvalidateLayouts();

    std::shared_ptr<CanvasContent> mPage;
    platform::Rect mWorkArea;
    bool mExportMode = false;
    bool mAllInputSuppressed = false;
    bool mDragEnabled = false;
};
