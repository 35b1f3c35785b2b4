#include "canvas/controls/CanvasBoxControl.h"

#include "core/math/Math.h"
#include "platform/Desktop.h"
#include "platform/Numbers.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/TouchUI.h"

#include <algorithm>
#include <cmath>

namespace {

// With the ratio lock or the mirror on, an edge may be carried past the opposite one or out of the
// parent: both edges are put back inside 0..limit with at least one pixel between them, the
// dragged edge giving way.
void KeepEdges(int& low, int& high, int limit, bool lowDragged) {
    limit = std::max(limit, 1);
    low = std::clamp(low, 0, limit);
    high = std::clamp(high, 0, limit);
    if (high - low >= 1)
        return;
    if (lowDragged) {
        low = std::max(high - 1, 0);
        high = low + 1;
    } else {
        high = std::min(low + 1, limit);
        low = high - 1;
    }
}

} // namespace

CanvasBoxControl::CanvasBoxControl(int x, int y, int width, int height) {
    const double s = TouchUI::TouchUIMultiplier();
    SetStoredPosition(x - 6, y - 6);
    SetStoredSize(platform::TruncateToInt32((width + 12) * s), platform::TruncateToInt32((height + 12) * s));
    SetBorderColor(kThemeOrange);
    SetCircleOutlineColor(kThemeOrange);
    mPoints[kP1] = {6, 6};
    mPoints[kP2] = {s * (width + 6), 6};
    mPoints[kP3] = {s * (width + 6), static_cast<double>(height + 6)};
    mPoints[kP4] = {6, static_cast<double>(height + 6)};
}

void CanvasBoxControl::ResetPosition(int left, int top, int width, int height) {
    InvalidateAll();
    const int offset = Offset();
    SetStoredPosition(left - offset, top - offset);
    SetStoredSize(width + 2 * offset, height + 2 * offset);
    InvalidateAll();
    if (Menu())
        SyncMenu();
    LayOutPoints();
}

void CanvasBoxControl::LayOutPoints() {
    const double r = CircleRadius();
    const double w = Width();
    const double h = Height();
    auto& p = mPoints;
    p[kP1] = {r, r};
    p[kP2] = {w - r, r};
    p[kP3] = {w - r, h - r};
    p[kP4] = {r, h - r};
    p[kPTop] = {(p[kP1].X + p[kP2].X) / 2, p[kP1].Y};
    p[kPRight] = {p[kP2].X, (p[kP2].Y + p[kP3].Y) / 2};
    p[kPBottom] = {p[kPTop].X, p[kP3].Y};
    p[kPLeft] = {p[kP4].X, p[kPRight].Y};
}

std::optional<CanvasBoxControl::Handle> CanvasBoxControl::HandleAt(double x, double y) const {
    const double r = CircleRadius();
    const std::size_t count = mSideHandles ? kPointCount : kPTop;
    for (std::size_t i = 0; i < count; ++i)
        if (std::abs(mPoints[i].X - x) <= r && std::abs(mPoints[i].Y - y) <= r)
            return static_cast<Handle>(i);
    return std::nullopt;
}

bool CanvasBoxControl::Event_MouseDown(const MouseEvent& e) {
    if (!ShowResizeHandles() || mDisableBorder)
        return false;
    const double x = e.X();
    const double y = e.Y();
    mDragPoint = Math::Vector2D(x, y);
    const auto handle = HandleAt(x, y);
    if (!handle) {
        // Near a frame line: a later corner overwrites an earlier one's side, and a corner whose
        // X is near has its Y left unexamined.
        const double r = CircleRadius();
        for (std::size_t i = kP1; i <= kP4; ++i) {
            const auto& c = mPoints[i];
            if (std::abs(c.X - x) <= r)
                mDragSide = (i == kP2 || i == kP3) ? "Right" : "Left";
            else if (std::abs(c.Y - y) <= r)
                mDragSide = (i == kP1 || i == kP2) ? "Top" : "Bottom";
        }
        if (mDragSide.empty() && MovesByBodyAt(x, y))
            mDragSide = kBodySide;
        if (mDragSide.empty())
            return false;
        Event_SideMouseDown();
        return true;
    }
    mDragCorner = handle;
    mDragSide.clear();
    const int offset = Offset();
    mOriginalLeft = Left() + offset;
    mOriginalTop = Top() + offset;
    mOriginalWidth = Width() - 2 * offset;
    mOriginalHeight = Height() - 2 * offset;
    Event_CornerMouseDown();
    return true;
}

void CanvasBoxControl::Event_MouseMove(const MouseEvent& e) {
    if (!ShowResizeHandles() || mDisableBorder)
        return;
    const double x = e.X();
    const double y = e.Y();
    if (const auto handle = HandleAt(x, y)) {
        switch (*handle) {
        case kP1:
        case kP3:
            SetMouseCursor(platform::MouseCursor::ArrowNorthwestSoutheast);
            break;
        case kP2:
        case kP4:
            SetMouseCursor(platform::MouseCursor::ArrowNortheastSouthwest);
            break;
        case kPTop:
        case kPBottom:
            SetMouseCursor(platform::MouseCursor::ArrowNorthSouth);
            break;
        default:
            SetMouseCursor(platform::MouseCursor::ArrowEastWest);
            break;
        }
        return;
    }
    const double r = CircleRadius();
    const bool onFrameLine = std::any_of(mPoints.begin(), mPoints.begin() + kPTop, [&](const auto& c) {
        return std::abs(c.X - x) <= r || std::abs(c.Y - y) <= r;
    });
    SetMouseCursor(onFrameLine || MovesByBodyAt(x, y) ? std::optional(platform::MouseCursor::HandOpen)
                                                      : std::nullopt);
}

bool CanvasBoxControl::MovesByBodyAt(double x, double y) const {
    return mMovesByBody && x > mPoints[kP1].X && x < mPoints[kP3].X && y > mPoints[kP1].Y &&
           y < mPoints[kP3].Y;
}

void CanvasBoxControl::Event_MouseDrag(const MouseEvent& e) {
    // The handler may close the control (a drag ending the selection): it lives to the end.
    const auto self = weak_from_this().lock();
    const Math::Vector2D p(e.X(), e.Y());
    if (mDragCorner) {
        const Math::Vector2D corner = mPoints[*mDragCorner];
        const auto delta = p - corner;
        if (delta.Magnitude() > 0)
            CornerDragged(corner, delta);
    } else if (!mDragSide.empty() && mDragPoint) {
        const auto delta = p - *mDragPoint;
        if (delta.Magnitude() > 0) {
            Event_SideDragged(mDragSide, delta);
            ResyncPosition();
        }
    }
}

namespace {

// One axis of a handle drag: which edge the handle moves and what was captured at the press.
struct AxisDrag {
    bool onLow = false;
    bool onHigh = false;
    double origin = 0; // the captured low edge
    double span = 0;   // the captured extent
    int limit = 0;     // the parent's extent
    bool lock = false;
    double sign = 1;      // of the handle's diagonal
    double otherSpan = 0; // the other axis's captured extent: the ratio is span : otherSpan
    bool mirror = false;

    // The movement the locked ratio allows for the other axis's movement.
    double Locked(double other) const { return other * sign * span / otherSpan; }
};

// m is the pointer's movement along the axis (clamped and locked in place, since the other
// axis's lock reads it), other the movement along the other axis; low and high the item's edges,
// starting as captured. Answers whether the low edge was the dragged one, nothing when the handle
// moves neither edge of this axis.
std::optional<bool> DragAxis(const AxisDrag& a, double& m, double other, int& low, int& high) {
    if (a.onLow) {
        m = Math::Clamp(-a.origin, m, a.span);
        if (a.lock)
            m = std::max(m, a.Locked(other));
        low = platform::TruncateToInt32(m + a.origin);
        if (a.mirror)
            high = platform::TruncateToInt32(high - m);
        return true;
    }
    if (a.onHigh) {
        m = Math::Clamp(-a.span, m, a.limit - high);
        if (a.lock)
            m = std::min(m, a.Locked(other));
        high = platform::TruncateToInt32(m + high);
        if (a.mirror)
            low = platform::TruncateToInt32(a.origin - m);
        return false;
    }
    return std::nullopt;
}

} // namespace

void CanvasBoxControl::CornerDragged(const Math::Vector2D& corner, const Math::Vector2D& delta) {
    const auto parent = Parent();
    const auto down = AbsoluteMouseDownPoint();
    if (!parent || !down)
        return;
    Math::Vector2D m(AbsoluteLeft() + corner.X + delta.X - down->X,
                     AbsoluteTop() + corner.Y + delta.Y - down->Y);
    int left = mOriginalLeft;
    int top = mOriginalTop;
    int right = mOriginalLeft + mOriginalWidth;
    int bottom = mOriginalTop + mOriginalHeight;

    const auto held = platform::HeldModifierKeys();
    // Without a width or a height there is no ratio to keep.
    const bool lock = (held.Shift || mLockWHRatio) && mOriginalWidth != 0 && mOriginalHeight != 0;
    const bool mirror = held.Option;
    const bool onLeft = corner.X == mPoints[kPLeft].X;
    const bool onTop = corner.Y == mPoints[kPTop].Y;
    // +1 for the top-left and bottom-right handles, -1 for the other diagonal.
    const double sign = onLeft != onTop ? -1 : 1;
    const double width = mOriginalWidth;
    const double height = mOriginalHeight;
    const AxisDrag horizontal{onLeft,
                              corner.X == mPoints[kPRight].X,
                              static_cast<double>(mOriginalLeft),
                              width,
                              parent->Width(),
                              lock,
                              sign,
                              height,
                              mirror};
    const AxisDrag vertical{onTop,
                            corner.Y == mPoints[kPBottom].Y,
                            static_cast<double>(mOriginalTop),
                            height,
                            parent->Height(),
                            lock,
                            sign,
                            width,
                            mirror};
    // The vertical step after the horizontal one: its lock reads the adjusted horizontal movement.
    const auto leftDragged = DragAxis(horizontal, m.X, m.Y, left, right);
    const auto topDragged = DragAxis(vertical, m.Y, m.X, top, bottom);
    if (lock || mirror) {
        if (leftDragged)
            KeepEdges(left, right, parent->Width(), *leftDragged);
        if (topDragged)
            KeepEdges(top, bottom, parent->Height(), *topDragged);
    }
    Event_CornerDragged(left, top, right - left, bottom - top);
    ResyncPosition();
}

void CanvasBoxControl::Event_MouseUp(const MouseEvent& e) {
    const auto self = weak_from_this().lock();
    Event_BoxMouseUp(e.X(), e.Y());
    mDragCorner.reset();
    mDragPoint.reset();
    mDragSide.clear();
}

void CanvasBoxControl::Event_DoubleClick(const MouseEvent& e) {
    const auto self = weak_from_this().lock();
    const double r = CircleRadius();
    for (std::size_t i = kP1; i <= kP4; ++i)
        if (std::abs(mPoints[i].X - e.X()) <= r || std::abs(mPoints[i].Y - e.Y()) <= r)
            Event_FrameDoubleClicked();
}

void CanvasBoxControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    if (!mDisableBorder) {
        const int t = BorderThickness();
        g.SetPenSize(t);
        g.SetForeColor(BorderColor());
        const auto& p = mPoints;
        const bool upright =
            p[kP1].X == p[kP4].X && p[kP2].X == p[kP3].X && p[kP1].Y == p[kP2].Y && p[kP4].Y == p[kP3].Y;
        if (upright) {
            g.DrawRect(platform::TruncateToInt32(p[kP1].X - t / 2.0),
                       platform::TruncateToInt32(p[kP1].Y - t / 2.0),
                       platform::TruncateToInt32(p[kP3].X - p[kP1].X + t),
                       platform::TruncateToInt32(p[kP3].Y - p[kP1].Y + t));
        } else {
            for (std::size_t i = kP1; i <= kP4; ++i) {
                const auto& a = p[i];
                const auto& b = p[(i + 1) % 4];
                g.DrawLine(platform::TruncateToInt32(a.X), platform::TruncateToInt32(a.Y),
                           platform::TruncateToInt32(b.X), platform::TruncateToInt32(b.Y));
            }
        }
        if (ShowResizeHandles()) {
            for (std::size_t i = kP1; i <= kP4; ++i)
                DrawCircleControl(g, platform::TruncateToInt32(p[i].X), platform::TruncateToInt32(p[i].Y));
            if (mSideHandles)
                for (std::size_t i = kP1; i <= kP4; ++i) {
                    const auto mid = (p[i] + p[(i + 1) % 4]) * 0.5;
                    DrawCircleControl(g, platform::TruncateToInt32(mid.X), platform::TruncateToInt32(mid.Y));
                }
        }
    }
    Event_BoxPaint(g, areas);
}

void CanvasBoxControl::Open() {
    auto menu = std::make_shared<MiniMenu>(platform::TruncateToInt32(Width() / 2.0), TopOffset() + 30);
    menu->SetCentered(true);
    menu->SetHeight(22);
    menu->SetSpacing(4);
    SetMenu(menu);
    AddMenuItems();
    RefreshButtons();
    if (MenuOnTop()) {
        menu->SetOriginalLeft(menu->OriginalLeft() + AbsoluteLeft());
        menu->SetOriginalTop(menu->OriginalTop() + AbsoluteTop());
        if (const auto top = RecursiveParent())
            top->AddChild(menu);
    } else {
        AddChild(menu);
    }
    ResyncPosition();
    FlatUIObject::Open();
}
