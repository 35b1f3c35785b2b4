#pragma once
// The wall view's pointer tool. A press on a canvas selects it alone (its frame control carries
// the handles); a press on empty wall clears the selection and, dragged, draws a rubber band that
// selects the canvases it overlaps (strictly: touching an edge is not enough), which get one
// control together at the release. Dragging from a picture pans it inside its canvas while the
// pointer stays on it (committed, with one undo step, at the release) and carries it out as a drag
// of the program's own once the pointer leaves it; a drop that takes it as a move takes it out of
// its page, or takes the whole canvas off the wall when it was the only picture of its zone.
//
// Moving: a frame control dragged by its border moves its canvases by the pointer's movement,
// snapped to the edges and spacings of the other canvases (the implicit guides show the lines
// snapped to) and kept inside the wall; several canvases moved together show where they would
// join the other canvases and are placed there at the release. Backspace or Delete removes a
// rubber-band selection; a double click on a single canvas asks its owner to edit its page.
//
// Pointer gestures go through a drag assistant: 3 pixels of movement make a drag, and while it
// lasts a 15 ms timer updates the band or the pan. A step of a drag repaints what it changed: the
// old and new rectangles of the canvases moved, panned or caught, of the band and of the guides.
#include "canvas/design/CanvasTool.h"
#include "core/math/Vector2D.h"
#include "gallery/wall/WallHost.h"
#include "gallery/wall/WallSnapping.h"
#include "platform/Colour.h"
#include "ui/core/DragPayload.h"

#include <memory>
#include <optional>

class DragAssistant;
class IGraphicsContext;
class ImageFrame;

namespace GD::UI {

class FrameControl;
class WallDropTool;

class WallSelectTool : public ToolOf<WallHost> {
public:
    // The rubber band: white, and white at alpha 192 within.
    inline static constexpr platform::Colour kBandOutline = 0xFFFFFF;
    inline static constexpr platform::Colour kBandFill = 0xC0FFFFFF;

    // Made by its wall view, its host; the drop tool shows where moved canvases would join others.
    WallSelectTool(WallHost& host, WallDropTool& dropping);
    ~WallSelectTool() override;

    // The rubber band's anchor and moving corner, view pixels; nothing when none.
    const std::optional<Math::Vector2D>& BeginDragSelectPoint() const { return mBeginDragSelectPoint; }
    const std::optional<Math::Vector2D>& EndDragSelectPoint() const { return mEndDragSelectPoint; }
    // The picture under the last press on a canvas; nothing when the press was on none.
    const std::shared_ptr<ImageFrame>& DraggedIFrame() const { return mDraggedIFrame; }
    const ImplicitGuides& Guides() const { return mGuides; }

    bool MouseDown(const MouseEvent& e) override;
    void MouseDrag(const MouseEvent& e) override;
    void MouseUp(const MouseEvent& e) override;
    void MouseMove(const MouseEvent& e) override;
    void DoubleClick(const MouseEvent& e) override;
    bool KeyDown(const KeyEvent& e);

    // The drag assistant's callbacks: the outward drag of the pressed picture, and every 15 ms
    // the band or the pan.
    void DragStart(int x, int y);
    void DragUpdate(int x, int y);
    // The outward drag of the picture ended with the result its drop answered: taken as a move,
    // it leaves its page through the design canvas that shows its zone when the zone holds other
    // pictures, else its whole canvas leaves the wall. A pan made before it left is dropped.
    void CarriedOut(const std::shared_ptr<ImageFrame>& picture, DragPayload::Result result);
    // A frame control's border drag and its release.
    bool DragCanvases(FrameControl& control, int x, int y, int dx, int dy);
    void DragCanvasesComplete(FrameControl& control);

    // The band and the guides, over the landing preview.
    void PaintDecorations(IGraphicsContext& g) const override;
    void Reset() override;

private:
    // The view's scale now (its converter's).
    WallScale Scale() const;
    DragAssistant& Assistant();
    // Repaints the lines of the guides.
    void RepaintGuides(const ImplicitGuides& guides) const;

    WallDropTool& mDropping;
    std::optional<Math::Vector2D> mBeginDragSelectPoint;
    std::optional<Math::Vector2D> mEndDragSelectPoint;
    std::shared_ptr<ImageFrame> mDraggedIFrame;
    ImplicitGuides mGuides;
    std::unique_ptr<DragAssistant> mDragAssist;
};

} // namespace GD::UI
