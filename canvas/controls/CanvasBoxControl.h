#pragma once
// The overlay that frames a selected canvas item with a rectangle and lets the user resize it by
// its corner handles (and side handles, when on) or move it by its frame lines. It knows nothing of
// the item: a subclass's ResyncPosition hands ResetPosition the item's rectangle in parent
// coordinates; the box lays itself out around it, draws the frame and handles, and reports a
// handle drag as the item's new rectangle (Event_CornerDragged) and a frame-line drag as a side
// with the movement since the previous step (Event_SideDragged). A press on neither is not taken
// and reaches the canvas beneath.
//
// Coordinates: control coordinates start at the control's top-left corner; parent coordinates are
// the canvas's (Left, Top); root coordinates are the top object's.
//
// Where the flat object already has a hook of the same name, the box's own events carry "Box" in
// theirs (Event_BoxMouseUp, Event_BoxPaint); Event_Open is raised at the end of the box's opening.
//
// Main thread only. Made with std::make_shared.
#include "canvas/controls/CanvasSelectionControl.h"
#include "core/math/Vector2D.h"

#include <array>
#include <optional>
#include <string>

class CanvasBoxControl : public CanvasSelectionControl {
public:
    // The subclasses' constructor: the points get their places from the first ResetPosition.
    CanvasBoxControl() = default;
    // Around the rectangle (x, y, width, height) in parent coordinates, widths scaled by the touch
    // multiplier.
    CanvasBoxControl(int x, int y, int width, int height);

    // The frame's corners in control coordinates, clockwise from the top-left; (0, 0) until the
    // first layout.
    const Math::Vector2D& P1() const { return mPoints[kP1]; }
    const Math::Vector2D& P2() const { return mPoints[kP2]; }
    const Math::Vector2D& P3() const { return mPoints[kP3]; }
    const Math::Vector2D& P4() const { return mPoints[kP4]; }

    // The handle point the current press grabbed (one of the eight points, so it follows every
    // layout during the drag); nothing when no handle is held.
    const Math::Vector2D* DragCorner() const { return mDragCorner ? &mPoints[*mDragCorner] : nullptr; }
    // The last press, in control coordinates.
    const std::optional<Math::Vector2D>& DragPoint() const { return mDragPoint; }
    // The frame line the current press grabbed: "Left", "Right", "Top", "Bottom", kBodySide for a
    // press inside the frame of a box that moves by its body, or empty.
    const std::string& DragSide() const { return mDragSide; }
    inline static constexpr const char* kBodySide = "Body";

    // The item's rectangle in parent coordinates, captured when a handle is pressed.
    int OriginalLeft() const { return mOriginalLeft; }
    int OriginalTop() const { return mOriginalTop; }
    int OriginalWidth() const { return mOriginalWidth; }
    int OriginalHeight() const { return mOriginalHeight; }

    // Gap between the item's rectangle and the frame, in pixels.
    int ExtraSpacing() const { return mExtraSpacing; }
    void SetExtraSpacing(int spacing) { mExtraSpacing = spacing; }
    // Handle drags keep the captured width-to-height ratio (as Shift does).
    bool LockWHRatio() const { return mLockWHRatio; }
    void SetLockWHRatio(bool lock) { mLockWHRatio = lock; }
    // A press inside the frame, away from the handles and lines, moves the item as a frame-line
    // drag does (DragSide kBodySide); off, it is not taken.
    bool MovesByBody() const { return mMovesByBody; }
    void SetMovesByBody(bool moves) { mMovesByBody = moves; }
    // No frame, no handles; presses and hovering are ignored.
    bool DisableBorder() const { return mDisableBorder; }
    void SetDisableBorder(bool disable) { mDisableBorder = disable; }

    // Lays the control out around the item's rectangle in parent coordinates, without Moved or
    // Resized, and places the menu.
    virtual void ResetPosition(int left, int top, int width, int height);

protected:
    // The margin between the item's rectangle and the control's bounds.
    int Offset() const { return CircleRadius() + mExtraSpacing; }
    // The midpoints of the sides are handles too.
    bool SideHandles() const { return mSideHandles; }
    void SetSideHandles(bool sideHandles) { mSideHandles = sideHandles; }

    // The flat object's events, implemented by the box.
    void Event_DoubleClick(const MouseEvent& e) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // The opening: makes Menu, fills it (AddMenuItems, RefreshButtons), hangs it, places the
    // control, then raises Event_Open.
    void Open() override;

    // Fill the mini menu, then set its buttons' state; empty here.
    virtual void AddMenuItems() {}
    virtual void RefreshButtons() {}

    // The box's events for subclasses.
    // Each handle drag step: the item's new rectangle in parent coordinates.
    virtual void Event_CornerDragged(int /*left*/, int /*top*/, int /*width*/, int /*height*/) {}
    // A press grabbed a handle; the Original rectangle is captured.
    virtual void Event_CornerMouseDown() {}
    // A press grabbed a frame line (DragSide is set): where a drag's undo snapshot is taken.
    virtual void Event_SideMouseDown() {}
    // Once for each corner whose X or Y lies within CircleRadius of a double click.
    virtual void Event_FrameDoubleClicked() {}
    // The release, in control coordinates, while the drag state still holds.
    virtual void Event_BoxMouseUp(int /*x*/, int /*y*/) {}
    // After the frame and handles were drawn.
    virtual void Event_BoxPaint(IGraphicsContext& /*g*/, const std::vector<Math::AABB>& /*areas*/) {}
    // Each frame-line drag step: the movement since the previous one, in control coordinates.
    virtual void Event_SideDragged(const std::string& /*side*/, const Math::Vector2D& /*delta*/) {}

private:
    enum Handle : std::size_t { kP1, kP2, kP3, kP4, kPTop, kPRight, kPBottom, kPLeft, kPointCount };

    // Turns a handle drag into Event_CornerDragged: always from the pointer's whole movement since
    // the press and the rectangle captured then.
    void CornerDragged(const Math::Vector2D& corner, const Math::Vector2D& delta);
    // Whether a press at (x, y), inside the frame, takes a box that moves by its body.
    bool MovesByBodyAt(double x, double y) const;
    // The handle under (x, y) in the order the press tests them; nothing when none.
    std::optional<Handle> HandleAt(double x, double y) const;
    void LayOutPoints();

    std::array<Math::Vector2D, kPointCount> mPoints{
        Math::Vector2D(0, 0), Math::Vector2D(0, 0), Math::Vector2D(0, 0), Math::Vector2D(0, 0),
        Math::Vector2D(0, 0), Math::Vector2D(0, 0), Math::Vector2D(0, 0), Math::Vector2D(0, 0)};
    std::optional<Handle> mDragCorner;
    std::optional<Math::Vector2D> mDragPoint;
    std::string mDragSide;
    int mOriginalLeft = 0;
    int mOriginalTop = 0;
    int mOriginalWidth = 0;
    int mOriginalHeight = 0;
    int mExtraSpacing = 0;
    bool mLockWHRatio = false;
    bool mSideHandles = false;
    bool mDisableBorder = false;
    bool mMovesByBody = false;
};
