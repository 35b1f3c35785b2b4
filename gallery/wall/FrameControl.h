#pragma once
// The selection box the wall view lays over the canvases it has selected: one canvas, or several
// taken together, with the aligned ones joined into rows and columns that resize as one unit.
// Dragging a corner handle resizes the selection as one block, each canvas taking the offered
// canvas size nearest to its share of the box; dragging the border moves it, which the control
// hands to the wall view through DragToPoint; every release on it raises DragFinished. After
// every step the box is placed exactly over the canvases again, so it shows the sizes they took.
//
// The control lives in view pixels (its parent's); the canvases in wall inches, converted
// through the view's scale (its WallHost's converter). Main thread only; made with
// std::make_shared.
#include "canvas/controls/CanvasBoxControl.h"
#include "core/math/AABB.h"
#include "core/math/Vector2D.h"
#include "core/types/Guid.h"
#include "ui/core/Delegates.h"

#include <memory>
#include <vector>

namespace GD::Data {
class FrameData;
}
namespace GD::Layout {
class IFrameGroup;
}

namespace GD::UI {

class WallHost;

// The base of the controls a wall view installs over its selection.
class GenericWallControl : public CanvasBoxControl {
public:
    // The view that shows the control; set when the view adopts it.
    std::shared_ptr<WallHost> View() const { return mView.lock(); }
    void SetView(const std::shared_ptr<WallHost>& view) { mView = view; }

private:
    std::weak_ptr<WallHost> mView;
};

class FrameControl : public GenericWallControl {
public:
    // (the control, x, y, dx, dy): the pointer in view pixels and its distance from where the
    // press landed, both in pixels.
    using DragToPointDelegates = DelegateList<bool, FrameControl&, int, int, int, int>;

    explicit FrameControl(const std::shared_ptr<Data::FrameData>& frame);
    // The units, in order, joined where they line up.
    explicit FrameControl(const std::vector<std::shared_ptr<Layout::IFrameGroup>>& groups);

    const std::vector<std::shared_ptr<Layout::IFrameGroup>>& FrameGroups() const { return mFrameGroups; }
    const Guid& Id() const { return mId; }
    // Recorded at each corner press, one per unit: where it sits within the selection's free space
    // (0 to 1 per axis), and its bounds as fractions of the selection's.
    const std::vector<Math::Vector2D>& PinPoints() const { return mPinPoints; }
    const std::vector<Math::AABB>& TargetRects() const { return mTargetRects; }

    // The canvases of every unit, in unit order.
    std::vector<std::shared_ptr<Data::FrameData>> GetFrames() const;
    // Places the box over the canvases (4 pixels beyond them on every side, its corner handles on
    // their corners); nothing without a view.
    void ResyncPosition() override;

    DragToPointDelegates& DragToPoint() { return mDragToPoint; }
    Delegates<FrameControl&>& DragFinished() { return mDragFinished; }

    // Where a unit of `unit` width sits in a selection of `selection` width, left edges given: 0
    // at the selection's left, 1 at its right, and 0.5 for a unit that fills (nearly) the whole
    // selection, where the free space gives no fraction.
    static double PinFraction(double unitStart, double selectionStart, double selection, double unit);

protected:
    void Event_CornerMouseDown() override;
    void Event_CornerDragged(int left, int top, int width, int height) override;
    void Event_SideDragged(const std::string& side, const Math::Vector2D& delta) override;
    void Event_BoxMouseUp(int x, int y) override;

private:
    void ScanForGroups();
    Math::AABB FrameBounds() const;

    std::vector<std::shared_ptr<Layout::IFrameGroup>> mFrameGroups;
    Guid mId;
    std::vector<Math::Vector2D> mPinPoints;
    std::vector<Math::AABB> mTargetRects;
    DragToPointDelegates mDragToPoint;
    Delegates<FrameControl&> mDragFinished;
};

} // namespace GD::UI
