#pragma once
// Moving the design canvas's items: aligning one in the free space around it, and placing one that
// an overlay control drags or resizes, its edges or centre snapped to the page's other drop zones
// and guide lines. While an item is dragged the tool shows the guides it snapped to as lines over
// the page (its decorations, while the canvas shows guides).
//
// The overlay controls (drop-zone and text controls) drive it; the canvas resets it when the
// selection changes. Main thread only.
#include "canvas/design/CanvasTool.h"
#include "canvas/design/PageHost.h"
#include "model/page/CanvasGuideLine.h"

#include <memory>
#include <optional>
#include <string>

class ICanvasItem;

class AlignTool : public ToolOf<PageHost> {
public:
    explicit AlignTool(PageHost& host) : ToolOf(host) {}

    // Moves the item within the free space around it: "Center", "CenterH" (vertically only),
    // "CenterV" (horizontally only), "Top", "Bottom", "Left" or "Right"; other text moves
    // nothing. A zone loses its guide attachments either way, the shown guides go and the
    // overlay controls follow. No undo step: the callers record one.
    void AlignChild(const std::shared_ptr<ICanvasItem>& item, const std::string& keyword);
    // Puts the item at (x, y, width, height), its edges or centre snapped within 7 pixels to
    // other zones and guides (not while Control or Option is held) and kept in the work area. A
    // zone records the guides its moved edges now lie on and takes the spacing of a zone it
    // snapped to for the rest of the drag: one step of the drag, made by PageEdits::PlaceItem,
    // whose answered areas (the item's before and after) repaint. No undo step: the drag's is
    // taken as it begins (PageEdits::BeginItemDrag).
    void DragChildTo(const std::shared_ptr<ICanvasItem>& item, double x, double y, double width,
                     double height);

    // The guides the dragged item snapped to, shown while the drag lasts. Setting one repaints
    // the line it replaces and the new one.
    const std::optional<CanvasGuideLine>& TempGuideH() const { return mTempGuideH; }
    void SetTempGuideH(std::optional<CanvasGuideLine> guide);
    const std::optional<CanvasGuideLine>& TempGuideV() const { return mTempGuideV; }
    void SetTempGuideV(std::optional<CanvasGuideLine> guide);

    // The shown guides, two pixels wide across the work area, while the canvas shows its guides.
    void PaintDecorations(IGraphicsContext& g) const override;
    // The shown guides go.
    void Reset() override;

private:
    // The canvas area a guide line covers.
    std::optional<platform::Rect> AreaOf(const std::optional<CanvasGuideLine>& guide) const;
    void SetTempGuide(std::optional<CanvasGuideLine>& kept, std::optional<CanvasGuideLine> guide);

    std::optional<CanvasGuideLine> mTempGuideH;
    std::optional<CanvasGuideLine> mTempGuideV;
};
