#include "ui/core/FlatUIObject.h"

#include "core/drawing/HostGraphicsContext.h"
#include "core/extensions/PatternTiling.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "platform/Colour.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/core/ScopedFlag.h"
#include "ui/dialogs/FlatUINotification.h"

#include <algorithm>
#include <cmath>
#include <utility>

using platform::Point;
using platform::Rect;

namespace {

constexpr const char* kAddChildDuringPaint = "Warning: AddChild called during Paint event";
// The focus mark: a ring of the desktop's selection blue, this far outside the control.
constexpr platform::Colour kFocusMarkColor = 0x308DC8;
constexpr int kFocusMarkGap = 3;
constexpr int kFocusMarkWidth = 2;

bool HasFocusMark(KeyboardFocus kind) {
    return kind != KeyboardFocus::None;
}

} // namespace

// While the Paint hook runs, Left and Top read as the scrolled position; the stored geometry comes
// back however the hook ends, so a hook that raises never leaves the object shifted.
class FlatUIObject::ScrollShift {
public:
    explicit ScrollShift(FlatUIObject& object) : mObject(object) {
        mObject.mLeft -= mObject.mScrollX;
        mObject.mTop -= mObject.mScrollY;
    }
    ~ScrollShift() {
        mObject.mLeft += mObject.mScrollX;
        mObject.mTop += mObject.mScrollY;
    }
    ScrollShift(const ScrollShift&) = delete;
    ScrollShift& operator=(const ScrollShift&) = delete;

private:
    FlatUIObject& mObject;
};

// --- Tree and lifecycle ---------------------------------------------------------------------

std::shared_ptr<FlatUIRoot::FlatUIRoot> FlatUIObject::ParentHostCanvas() const {
    if (auto host = mParentHostCanvas.lock())
        return host;
    if (const auto parent = Parent())
        return parent->ParentHostCanvas();
    return nullptr;
}

bool FlatUIObject::InActiveWindow() const {
    const auto root = ParentHostCanvas();
    return !root || root->Host().WindowIsActive();
}

void FlatUIObject::SetParentHostCanvas(const std::shared_ptr<FlatUIRoot::FlatUIRoot>& host) {
    mParentHostCanvas = host;
    if (host)
        host->UpdateTickTimer();
}

std::shared_ptr<FlatUIObject> FlatUIObject::RecursiveParent() {
    if (const auto parent = Parent())
        return parent->RecursiveParent();
    return shared_from_this();
}

bool FlatUIObject::Holds(const FlatUIObject& object) const {
    // Each object is held by its parent: the chain lives while it is walked.
    for (const FlatUIObject* ancestor = &object; ancestor; ancestor = ancestor->Parent().get())
        if (ancestor == this)
            return true;
    return false;
}

int FlatUIObject::Depth() const {
    if (ParentHostCanvas())
        return 1;
    if (const auto parent = Parent())
        return parent->Depth() + 1;
    return 0;
}

std::shared_ptr<FlatUIObject> FlatUIObject::ChildAt(std::size_t i) const {
    return i < mChildren.size() ? mChildren[i] : nullptr;
}

// Every change of the children list goes through these three, so that each object's count of
// objects wanting ticks stays the sum over the list it heads.
void FlatUIObject::List(const std::shared_ptr<FlatUIObject>& child) {
    mChildren.push_back(child);
    child->mListed = true;
    AddWantingTicks(child->mWantingTicks);
}

void FlatUIObject::Unlist(ObjectList::iterator child) {
    const int wanting = (*child)->mWantingTicks;
    (*child)->mListed = false;
    mChildren.erase(child);
    AddWantingTicks(-wanting);
}

FlatUIObject::ObjectList FlatUIObject::UnlistAll() {
    int wanting = 0;
    for (const auto& child : mChildren) {
        wanting += child->mWantingTicks;
        child->mListed = false;
    }
    auto children = std::exchange(mChildren, {});
    AddWantingTicks(-wanting);
    return children;
}

// Up the lists that count the object; the top of a hosted tree tells its root, which runs its
// tick timer only while some object wants ticks.
void FlatUIObject::AddWantingTicks(int delta) {
    if (delta == 0)
        return;
    mWantingTicks += delta;
    if (mListed) {
        if (const auto parent = Parent())
            parent->AddWantingTicks(delta);
    } else if (const auto host = mParentHostCanvas.lock()) {
        host->UpdateTickTimer();
    }
}

void FlatUIObject::SetWantsTicks(bool wants) {
    if (wants == mWantsTicks)
        return;
    mWantsTicks = wants;
    AddWantingTicks(wants ? 1 : -1);
}

void FlatUIObject::AddChild(const std::shared_ptr<FlatUIObject>& child) {
    if (!child)
        throw FException("AddChild needs an object to add");
    if (mWarnOnAddChild)
        AppLog::Error(this, kAddChildDuringPaint);
    // A child is in this list exactly when it is listed and this is its parent: no search of a
    // long list (a grid's thousands of cells) for a child that cannot be in it.
    if (child->mListed && child->Parent().get() == this) {
        child->Close();
    } else if (const auto formerParent = child->Parent(); formerParent && formerParent.get() != this) {
        // An object lives in one list: it leaves its former parent, which must route no further
        // gesture or menu choice to it. It is moved, not closed, so it keeps its own children.
        child->InvalidateAll();
        auto& siblings = formerParent->mChildren;
        if (const auto it = std::find(siblings.begin(), siblings.end(), child); it != siblings.end())
            formerParent->Unlist(it);
        if (formerParent->mChildListeningToMouse == child)
            formerParent->RemoveMouseListening();
        if (formerParent->mContextMenuChild == child)
            formerParent->mContextMenuChild.reset();
    }
    List(child);
    child->SetParent(shared_from_this());
    child->mAlreadyInvalid = false;
    child->Open();
}

void FlatUIObject::RemoveChild(const std::shared_ptr<FlatUIObject>& child) {
    if (!child)
        throw FException("RemoveChild needs an object to remove");
    child->Close();
}

void FlatUIObject::TakeOutChild(const std::shared_ptr<FlatUIObject>& child) {
    const auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end())
        return;
    child->InvalidateAll();
    Unlist(it);
    if (mChildListeningToMouse == child)
        RemoveMouseListening();
    if (mContextMenuChild == child)
        mContextMenuChild.reset();
}

void FlatUIObject::ClearChildren() {
    UnlistAll();
    mChildListeningToMouse.reset();
    mContextMenuChild.reset();
}

void FlatUIObject::Close() {
    // The parent's list may hold the last reference: the object lives to the end of its closing.
    const auto self = weak_from_this().lock();
    const bool focusInside = (mKeyboardScope || mTabGroup) && FocusedObject();
    const auto top = focusInside ? RecursiveParent() : nullptr;
    Event_Close();
    InvalidateAll();
    const ObjectList children = UnlistAll();
    for (const auto& child : children)
        child->Close();
    mChildListeningToMouse.reset();
    if (const auto parent = Parent()) {
        auto& siblings = parent->mChildren;
        if (const auto it = std::find_if(siblings.begin(), siblings.end(),
                                         [this](const auto& sibling) { return sibling.get() == this; });
            it != siblings.end())
            parent->Unlist(it);
        if (parent->mChildListeningToMouse.get() == this)
            parent->RemoveMouseListening();
    }
    mParent.reset();
    mParentHostCanvas.reset();
    if (focusInside && top.get() != this)
        GiveBackFocusOfScope(top);
    Event_Closed();
}

void FlatUIObject::Open() {
    HandleDrops();
    NoteFocusBeforeScope();
    Event_Open();
    InvalidateAll();
    // Opened by a key (Space on Export, Return on a module's button), the panel takes the focus:
    // at once, or once it has been placed and laid out, before it is first drawn.
    if ((mKeyboardScope || mTabGroup) && KeyboardPush::Underway())
        mTakeFocusInside = !ScopeKeyboard(*this).TakeFocusInside();
}

void FlatUIObject::MoveToTop() {
    if (const auto parent = Parent()) {
        auto& siblings = parent->mChildren;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [this](const auto& sibling) { return sibling.get() == this; });
        if (it != siblings.end())
            std::rotate(it, it + 1, siblings.end());
    }
    Invalidate();
}

// --- Geometry -------------------------------------------------------------------------------

void FlatUIObject::SetLeft(int left) {
    MoveTo(mLeft, left, Axis::Horizontal);
}

void FlatUIObject::SetTop(int top) {
    MoveTo(mTop, top, Axis::Vertical);
}

void FlatUIObject::SetWidth(int width) {
    ResizeTo(mWidth, width, Axis::Horizontal);
}

void FlatUIObject::SetHeight(int height) {
    ResizeTo(mHeight, height, Axis::Vertical);
}

// A move repaints the old and the new area, each with every descendant.
void FlatUIObject::MoveTo(int& position, int value, Axis axis) {
    if (value == position)
        return;
    InvalidateAll();
    ShiftQuietly(position, value, axis);
    mAlreadyInvalid = false;
    InvalidateAll();
}

// A resize repaints once, the larger of the old and the new rectangle.
void FlatUIObject::ResizeTo(int& extent, int value, Axis axis) {
    if (value == extent)
        return;
    if (value < extent) {
        mAlreadyInvalid = false;
        Invalidate();
    }
    const int delta = value - extent;
    extent = value;
    mDebugPic.reset();
    Event_Resized();
    mResized.Raise(*this);
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i))
            axis == Axis::Horizontal ? child->ParentResized(delta, 0) : child->ParentResized(0, delta);
    if (delta > 0) {
        mAlreadyInvalid = false;
        Invalidate();
    }
}

void FlatUIObject::Reposition(const Rect& bounds) {
    SetLeft(bounds.Left);
    SetTop(bounds.Top);
    if (bounds.Width > 0)
        SetWidth(bounds.Width);
    if (bounds.Height > 0)
        SetHeight(bounds.Height);
}

int FlatUIObject::AbsoluteLeft() const {
    const auto parent = Parent();
    return mLeft + (parent ? parent->AbsoluteLeft() : 0);
}

void FlatUIObject::SetAbsoluteLeft(int left) {
    const auto parent = Parent();
    SetLeft(parent ? left - parent->AbsoluteLeft() : left);
}

int FlatUIObject::AbsoluteTop() const {
    const auto parent = Parent();
    return mTop + (parent ? parent->AbsoluteTop() : 0);
}

void FlatUIObject::SetAbsoluteTop(int top) {
    const auto parent = Parent();
    SetTop(parent ? top - parent->AbsoluteTop() : top);
}

bool FlatUIObject::Contains(Point point) const {
    return mVisible && point.X >= Left() && point.X < Left() + Width() && point.Y >= Top() &&
           point.Y < Top() + Height();
}

void FlatUIObject::ParentResized(int dx, int dy) {
    const bool left = HasAnchor(mLocks, Anchors::Left);
    const bool right = HasAnchor(mLocks, Anchors::Right);
    if (left && right)
        SetWidth(Width() + dx);
    else if (right)
        SetLeft(Left() + dx);
    else if (!left)
        SetLeft(platform::TruncateToInt32(Left() + dx / 2.0));

    const bool top = HasAnchor(mLocks, Anchors::Top);
    const bool bottom = HasAnchor(mLocks, Anchors::Bottom);
    if (top && bottom)
        SetHeight(Height() + dy);
    else if (bottom)
        SetTop(Top() + dy);
    else if (!top)
        SetTop(platform::TruncateToInt32(Top() + dy / 2.0));
}

void FlatUIObject::ParentMoved(int, int) {}

int FlatUIObject::RelativeMouseX() const {
    if (const auto parent = Parent())
        return parent->RelativeMouseX() - Left();
    const auto host = ParentHostCanvas();
    return host ? host->MouseX() : 0;
}

int FlatUIObject::RelativeMouseY() const {
    if (const auto parent = Parent())
        return parent->RelativeMouseY() - Top();
    const auto host = ParentHostCanvas();
    return host ? host->MouseY() : 0;
}

// --- Visibility, enabling, focus ------------------------------------------------------------

void FlatUIObject::SetVisible(bool visible) {
    if (visible == mVisible)
        return;
    const bool focusInside = !visible && (mKeyboardScope || mTabGroup) && FocusedObject();
    if (visible)
        NoteFocusBeforeScope();
    // Shown by a key (Space on a button that shows a chooser), the panel takes the focus once it
    // has been laid out, before it is first drawn.
    if (visible && (mKeyboardScope || mTabGroup) && KeyboardPush::Underway())
        mTakeFocusInside = true;
    mVisible = visible;
    if (visible) {
        SignalRevealed();
    } else {
        mChildListeningToMouse.reset();
        SignalHidden();
    }
    InvalidateAll();
    if (focusInside)
        GiveBackFocusOfScope(RecursiveParent());
}

void FlatUIObject::SignalHidden() {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i); child && child->mVisible)
            child->SignalHidden();
    Event_Hidden();
}

void FlatUIObject::SignalRevealed() {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i); child && child->mVisible)
            child->SignalRevealed();
    Event_Revealed();
}

bool FlatUIObject::VisibleInTree() const {
    if (const auto parent = Parent())
        return mVisible && parent->VisibleInTree();
    if (const auto host = ParentHostCanvas())
        return mVisible && host->Visible();
    return false;
}

bool FlatUIObject::Enabled() const {
    if (!mEnabled)
        return false;
    const auto parent = Parent();
    return !parent || parent->Enabled();
}

void FlatUIObject::SetHasFocus(bool focus) {
    if (!focus) {
        LoseFocus();
        return;
    }
    mHasFocus = true;
    SetFocus(shared_from_this());
    if (HasFocusMark(FocusKind())) {
        // A control a scrolled list holds shows once it has the focus (Tab reached it).
        if (const auto parent = Parent())
            parent->Reveal(Bounds());
        InvalidateFocusMark();
    }
    Event_FocusGained();
}

void FlatUIObject::Reveal(const Rect& area) {
    mReveal.Raise(*this, area);
    if (const auto parent = Parent())
        parent->Reveal({area.Left + Left(), area.Top + Top(), area.Width, area.Height});
}

void FlatUIObject::SetFocus(const std::shared_ptr<FlatUIObject>& target) {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i); child && child != target)
            child->LoseFocus();
    if (const auto parent = Parent())
        parent->SetFocus(shared_from_this());
    else if (const auto host = ParentHostCanvas())
        host->TakeFocus();
}

void FlatUIObject::LoseFocus() {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i))
            child->LoseFocus();
    if (mHasFocus) {
        mHasFocus = false;
        if (HasFocusMark(FocusKind()))
            InvalidateFocusMark();
        Event_FocusLost();
    }
}

void FlatUIObject::NoteFocusBeforeScope() {
    if ((!mKeyboardScope && !mTabGroup) || !Parent())
        return;
    const auto focused = RecursiveParent()->FocusedObject();
    // The scope's own control when it opens again with the focus still inside it is no control
    // outside to give the focus back to.
    if (focused && Holds(*focused))
        return;
    mFocusBeforeScope = focused;
}

void FlatUIObject::GiveBackFocusOfScope(const std::shared_ptr<FlatUIObject>& top) {
    const auto before = std::exchange(mFocusBeforeScope, {}).lock();
    if (before && before->VisibleInTree() && before->Enabled())
        before->SetHasFocus(true);
    else if (top && top->ParentHostCanvas())
        top->SetHasFocus(true);
}

void FlatUIObject::InvalidateFocusMark() {
    constexpr int reach = kFocusMarkGap + kFocusMarkWidth;
    Invalidate(Rect{-reach, -reach, Width() + 2 * reach, Height() + 2 * reach});
}

std::shared_ptr<FlatUIObject> FlatUIObject::FocusedObject() {
    for (const auto& child : ObjectList(mChildren))
        if (auto focused = child->FocusedObject())
            return focused;
    return mHasFocus ? shared_from_this() : nullptr;
}

void FlatUIObject::Event_PaintFocusMark(IGraphicsContext& g, const Rect& object) {
    const int inset = kFocusMarkWidth / 2;
    const int width = object.Width + 2 * (kFocusMarkGap + kFocusMarkWidth) - kFocusMarkWidth;
    const int height = object.Height + 2 * (kFocusMarkGap + kFocusMarkWidth) - kFocusMarkWidth;
    // Round like a capsule for a low control, gently for a tall one.
    const int arc = std::min(height, 16);
    g.SetForeColor(kFocusMarkColor);
    g.SetPenSize(kFocusMarkWidth);
    g.DrawRoundRect(inset, inset, width, height, arc, arc);
}

std::shared_ptr<IGraphicsContext> FlatUIObject::DebugDraw() {
    if (!mDebugPic)
        mDebugPic = platform::Picture::Create(mWidth, mHeight);
    return std::make_shared<HostGraphicsContext>(mDebugPic->Graphics());
}

// --- Painting -------------------------------------------------------------------------------

void FlatUIObject::PrepareToPaint() {
    if (!mVisible || mNoPaint)
        return;
    Event_PrepareToPaint();
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i))
            child->PrepareToPaint();
    // Once the panel and what it holds have been laid out.
    if (mTakeFocusInside)
        mTakeFocusInside = !ScopeKeyboard(*this).TakeFocusInside();
}

void FlatUIObject::Paint(const PaintEvent& e) {
    mAlreadyInvalid = false;
    if (!mVisible || mNoPaint)
        return;
    // Cleared however the painting ends: a flag left on would have every later AddChild warn.
    const ScopedFlag painting(mWarnOnAddChild);

    const Point absolute{e.ParentOrigin.X + mLeft, e.ParentOrigin.Y + mTop};
    const int x = absolute.X - e.ContextOrigin.X;
    const int y = absolute.Y - e.ContextOrigin.Y;
    if (mOuterShadow)
        ImageHelper::DrawDropShadow(e.Context, Math::AABB(x, y, mWidth, mHeight));

    std::vector<Math::AABB> absoluteAreas;
    std::vector<Math::AABB> localAreas;
    if (e.Areas.empty()) {
        // An object without area has nothing of its own to paint, whatever is invalid.
        if (mWidth > 0 && mHeight > 0) {
            absoluteAreas.emplace_back(absolute.X, absolute.Y, mWidth, mHeight);
            localAreas.emplace_back(0, 0, mWidth, mHeight);
        }
    } else {
        for (const auto& area : e.Areas) {
            const double left = std::max<double>(area.Left(), absolute.X);
            const double top = std::max<double>(area.Top(), absolute.Y);
            const double width = std::min(area.Right() - left, absolute.X + mWidth - left);
            const double height = std::min(area.Bottom() - top, absolute.Y + mHeight - top);
            if (width > 0 && height > 0) {
                absoluteAreas.emplace_back(left, top, width, height);
                localAreas.emplace_back(left - absolute.X, top - absolute.Y, width, height);
            }
        }
    }

    std::shared_ptr<IGraphicsContext> clipped;
    if (!localAreas.empty()) {
        const int right = std::min(x + mWidth, e.Context.Width());
        const int bottom = std::min(y + mHeight, e.Context.Height());
        clipped = e.Context.Clip(x, y, right - x, bottom - y);
        if (platform::Transparency(mBackColor) < 0xFF) {
            clipped->SetForeColor(mBackColor);
            clipped->FillRect(0, 0, Width(), Height());
        }
        if (mBackPattern)
            Extensions::DrawPattern(clipped.get(), mBackPattern.get(), 0, 0, mWidth, mHeight);
        {
            const ScrollShift shifted(*this);
            Event_Paint(*clipped, localAreas);
            if (const auto overlay = std::exchange(mDebugPic, nullptr))
                clipped->DrawPicture(*overlay, 0, 0, -1, -1, 0, 0, -1, -1);
        }
    } else if (mConstrainChildren) {
        PaintFocusMark(e.Context, {x, y});
        return; // nothing of the object is invalid, and its children lie inside it
    }

    // Children are placed by their stored position: scrolling has moved them already.
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        const auto child = ChildAt(i);
        if (!child)
            continue;
        if (mConstrainChildren) {
            if (child->OverlappingRect({0, 0, Width(), Height()}))
                child->Paint({*clipped, absoluteAreas, e.Depth + 1, absolute, absolute});
        } else {
            child->Paint({e.Context, e.Areas, e.Depth + 1, absolute, e.ContextOrigin});
        }
    }
    PaintFocusMark(e.Context, {x, y});
}

void FlatUIObject::PaintFocusMark(IGraphicsContext& parentContext, Point corner) {
    if (!mHasFocus || !HasFocusMark(FocusKind()))
        return;
    // The mark lies around the object, on its parent's context, over what the object drew; where
    // a clipping panel or the window's edge would cut it away (a row of a list, flush with the
    // list's edges; a strip along the window's bottom) it lies just inside the object.
    constexpr int reach = kFocusMarkGap + kFocusMarkWidth;
    // The ring's room in the coordinates of each ancestor in turn, up to the window's top object,
    // which the window clips like a panel that clips its children.
    bool clipped = false;
    Rect room{Left() - reach, Top() - reach, mWidth + 2 * reach, mHeight + 2 * reach};
    for (auto ancestor = Parent(); ancestor && !clipped; ancestor = ancestor->Parent()) {
        if (ancestor->ConstrainChildren() || !ancestor->Parent())
            clipped = room.Left < 0 || room.Top < 0 || room.Right() > ancestor->Width() ||
                      room.Bottom() > ancestor->Height();
        room.Left += ancestor->Left();
        room.Top += ancestor->Top();
    }
    if (clipped && mWidth > 2 * reach && mHeight > 2 * reach) {
        auto area = parentContext.Clip(corner.X, corner.Y, mWidth, mHeight);
        Event_PaintFocusMark(*area, {0, 0, mWidth - 2 * reach, mHeight - 2 * reach});
        return;
    }
    auto area =
        parentContext.Clip(corner.X - reach, corner.Y - reach, mWidth + 2 * reach, mHeight + 2 * reach);
    Event_PaintFocusMark(*area, {reach, reach, mWidth, mHeight});
}

void FlatUIObject::Invalidate() {
    Invalidate(Rect{0, 0, Width(), Height()});
    if (Parent())
        mAlreadyInvalid = true;
}

void FlatUIObject::Invalidate(const Rect& area) {
    if (const auto parent = Parent())
        parent->Invalidate(Rect{area.Left + mLeft, area.Top + mTop, area.Width, area.Height});
    else if (const auto host = ParentHostCanvas())
        host->Invalidate(area);
}

void FlatUIObject::InvalidateAll() {
    Invalidate(ExpandRect({0, 0, Width(), Height()}));
    if (Parent())
        mAlreadyInvalid = true;
}

Rect FlatUIObject::ExpandRect(Rect r) const {
    if (r.Left > 0) {
        r.Width += r.Left;
        r.Left = 0;
    }
    if (r.Right() < mWidth)
        r.Width = mWidth - r.Left;
    if (r.Top > 0) {
        r.Height += r.Top;
        r.Top = 0;
    }
    if (r.Bottom() < mHeight)
        r.Height = mHeight - r.Top;
    for (const auto& child : mChildren) {
        r.Left -= child->mLeft;
        r.Top -= child->mTop;
        r = child->ExpandRect(r);
        r.Left += child->mLeft;
        r.Top += child->mTop;
    }
    return r;
}

// Strict on one side, inclusive on the other: a box whose right edge touches the rectangle's
// left edge overlaps it, one whose left edge touches its right edge does not.
bool FlatUIObject::OverlappingRect(const Rect& r) const {
    return Left() < r.Right() && r.Left <= Right() && Top() < r.Bottom() && r.Top <= Bottom();
}

void FlatUIObject::Refresh() {
    if (const auto parent = Parent())
        parent->Refresh();
    else if (const auto host = ParentHostCanvas())
        host->Refresh();
}

void FlatUIObject::Scroll(int dx, int dy) {
    mScrollX += dx;
    mScrollY += dy;
    if (dx == 0 && dy == 0)
        return;
    // The object repaints once with all it holds, before and after the move, in place of the old
    // and the new place of every child: a grid of ten thousand cells scrolls at the cost of its
    // size, not of its count (a move of each would ask twice per cell).
    const auto repaint = [this] { mConstrainChildren ? Invalidate() : InvalidateAll(); };
    repaint();
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (const auto child = ChildAt(i)) {
            child->ShiftQuietly(child->mLeft, child->mLeft - dx, Axis::Horizontal);
            child->ShiftQuietly(child->mTop, child->mTop - dy, Axis::Vertical);
        }
    }
    repaint();
}

// The move itself, told to the object and its children, without repainting: MoveTo repaints
// around it, a scroll repaints the object that holds the children.
void FlatUIObject::ShiftQuietly(int& position, int value, Axis axis) {
    if (value == position)
        return;
    const int delta = value - position;
    position = value;
    Event_Moved();
    mMoved.Raise(*this);
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i))
            axis == Axis::Horizontal ? child->ParentMoved(delta, 0) : child->ParentMoved(0, delta);
}

void FlatUIObject::ScrollTo(int x, int y) {
    Scroll(x - mScrollX, y - mScrollY);
}

// Only the paths down to the objects that want ticks are walked: a tree at rest costs nothing
// here, however many objects it holds.
void FlatUIObject::Tick(double dt) {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->mWantingTicks == 0)
            continue;
        const auto child = mChildren[i];
        child->Tick(dt);
    }
    mAlreadyInvalid = false;
    if (mWantsTicks)
        Event_Tick(dt);
}

void FlatUIObject::DrawBevelBox(IGraphicsContext& g, BevelState state) {
    platform::Colour fill = 0xF0F0F0;
    if (!Enabled())
        fill = 0xE0E0E0;
    else if (state == BevelState::Pressed)
        fill = 0xC0C0C0;
    else if (state == BevelState::Hovered)
        fill = 0xE0F0FF;
    DrawBevelBoxFilled(g, state, fill);
}

void FlatUIObject::AdoptChild(const std::shared_ptr<FlatUIObject>& child) {
    if (child && child->Parent().get() != this)
        AddChild(child);
}

void FlatUIObject::DrawBevelBoxFilled(IGraphicsContext& g, BevelState state, platform::Colour fill) {
    struct Colours {
        platform::Colour fill, border, topLine, innerLines;
    };
    Colours colours{fill, 0x60000000, 0xFFFFFF, 0xD0D0D0};
    if (!Enabled())
        colours = {fill, 0xC0C0C0, 0xE0E0E0, 0xE0E0E0};
    else if (state == BevelState::Pressed)
        colours = {fill, 0x60000000, 0x606060, 0xC0C0C0};
    else if (state == BevelState::Hovered)
        colours = {fill, 0x60000000, 0xFFFFFF, 0xC0D0E0};
    const int w = Width();
    const int h = Height();
    g.SetPenSize(1);
    g.SetForeColor(colours.fill);
    g.FillRect(0, 0, w, h);
    g.SetForeColor(colours.border);
    g.DrawRect(0, 0, w, h);
    g.SetForeColor(colours.topLine);
    g.DrawLine(1, 1, w - 2, 1);
    g.SetForeColor(colours.innerLines);
    g.DrawLine(1, 2, 1, h - 2);
    g.DrawLine(w - 2, 2, w - 2, h - 2);
    g.DrawLine(1, h - 2, w - 2, h - 2);
}

void FlatUIObject::GridLayout(const ObjectList& objects, Point origin, int availableWidth, int minimumSpacing,
                              GridEdges edges) {
    platform::Size cell;
    for (const auto& child : mChildren) {
        cell.Width = std::max(cell.Width, child->Width());
        cell.Height = std::max(cell.Height, child->Height());
    }
    const bool spaced = edges == GridEdges::Spaced;
    int columns = 1;
    int spacing = minimumSpacing;
    // Cells without width fit any number of times: the search would never end, and its spacing
    // divides by the cell width. One column holds them.
    if (cell.Width > 0) {
        for (int n = 1;; ++n) {
            const int gaps = minimumSpacing * (spaced ? n + 1 : n - 1);
            if (std::floor(availableWidth / static_cast<double>(cell.Width)) < n ||
                static_cast<std::int64_t>(n) * cell.Width + gaps >= availableWidth)
                break;
            columns = n;
            const double spare = availableWidth - static_cast<double>(n) * cell.Width;
            if (spaced)
                spacing = platform::TruncateToInt32(spare / (n + 1));
            else
                spacing = n == 1 ? minimumSpacing : platform::TruncateToInt32(spare / (n - 1));
        }
    }
    GridLayout(objects, origin, columns, cell, spacing, spaced ? spacing : 0);
}

void FlatUIObject::GridLayout(const ObjectList& objects, Point origin, int columns, platform::Size cell,
                              int spacing, int margin) {
    const std::size_t count = std::min(objects.size(), mChildren.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        const int column = columns > 0 ? index % columns : index;
        const int row = columns > 0 ? index / columns : 0;
        const auto& child = mChildren[i];
        const double x = origin.X + margin + static_cast<double>(cell.Width + spacing) * column +
                         cell.Width / 2.0 - child->Width() / 2.0 - mScrollX;
        const double y = origin.Y + margin + static_cast<double>(cell.Height + spacing) * row +
                         cell.Height / 2.0 - child->Height() / 2.0 - mScrollY;
        objects[i]->SetLeft(platform::TruncateToInt32(x));
        objects[i]->SetTop(platform::TruncateToInt32(y));
    }
}

// --- Pointer, keys and context menus --------------------------------------------------------

bool FlatUIObject::MouseDown(const MouseEvent& e) {
    if (!mVisible || !mEnabled)
        return false;
    const Point inParent{e.X() + mLeft, e.Y() + mTop};
    if (mConstrainChildren && !Contains(inParent))
        return false;
    // Only what was there when the press came hears that it landed elsewhere: a wizard or panel
    // that the press itself opened keeps the focus it gave its first control.
    const ObjectList before(mChildren);
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        const auto child = ChildAt(i);
        if (!child || !child->MouseDown(e.ForChildAt(child->Left(), child->Top())))
            continue;
        if (i < mChildren.size())
            mChildListeningToMouse = child;
        ClickedElsewhereExcept(before, child.get());
        return true;
    }
    mChildListeningToMouse.reset();
    if (!Contains(inParent))
        return false;
    mMouseDownPoint = e.Position;
    mLastDragPoint = e.Position;
    mAbsoluteMouseDownPoint = Point{e.X() + AbsoluteLeft(), e.Y() + AbsoluteTop()};
    const bool handled = Event_MouseDown(e) || mBlockMouse;
    if (handled)
        ClickedElsewhereExcept(before, nullptr);
    return handled;
}

void FlatUIObject::ClickedElsewhereExcept(const ObjectList& children, const FlatUIObject* taker) {
    for (const auto& child : children)
        if (child.get() != taker && child->Parent().get() == this)
            child->ClickedElsewhere();
}

void FlatUIObject::ClickedElsewhere() {
    const auto self = weak_from_this().lock();
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i))
            child->ClickedElsewhere();
    ClickedElsewhereSelf();
}

void FlatUIObject::ClickedElsewhereSelf() {
    if (mHasFocus)
        SetHasFocus(false);
    Event_ClickedElsewhere();
    if (mCloseOnClickElsewhere)
        Close();
}

void FlatUIObject::MouseDrag(const MouseEvent& e) {
    if (!mVisible || !mEnabled)
        return;
    if (const auto child = mChildListeningToMouse) {
        child->MouseDrag(e.ForChildAt(child->Left(), child->Top()));
        return;
    }
    const int absoluteLeft = AbsoluteLeft();
    const int absoluteTop = AbsoluteTop();
    Event_MouseDrag(e);
    // In the object's coordinates as they are after the hook, which may have moved the object.
    if (mLastDragPoint)
        *mLastDragPoint = {e.X() + absoluteLeft - AbsoluteLeft(), e.Y() + absoluteTop - AbsoluteTop()};
}

void FlatUIObject::MouseUp(const MouseEvent& e) {
    if (const auto child = mChildListeningToMouse) {
        child->MouseUp(e.ForChildAt(child->Left(), child->Top()));
        Event_ChildMouseUp(e);
    } else {
        Event_MouseUp(e);
    }
    mLastDragPoint.reset();
    mAbsoluteMouseDownPoint.reset();
    mDraggingOver = false;
}

void FlatUIObject::DoubleClick(const MouseEvent& e) {
    if (!mVisible)
        return;
    if (const auto child = mChildListeningToMouse) {
        child->DoubleClick(e.ForChildAt(child->Left(), child->Top()));
    } else {
        Event_DoubleClick(e);
        mDoubleClick.Raise(*this, e.Position);
    }
}

void FlatUIObject::MouseMove(const MouseEvent& e) {
    if (!mVisible || !mEnabled)
        return;
    const Point inParent{e.X() + mLeft, e.Y() + mTop};
    const bool outside = mConstrainChildren && !Contains(inParent);
    bool blocked = false;
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        const auto child = ChildAt(i);
        if (!child)
            continue;
        if (outside || blocked) {
            child->MouseExit();
            continue;
        }
        child->MouseMove(e.ForChildAt(child->Left(), child->Top()));
        if (child->Contains(e.Position) && child->mBlockMouse)
            blocked = true;
    }
    if (!blocked && Contains(inParent)) {
        if (mMouseIsOver) {
            Event_MouseMove(e);
        } else {
            mMouseIsOver = true;
            Event_MouseEnter(e);
        }
    } else if (mMouseIsOver) {
        mMouseIsOver = false;
        Event_MouseExit();
    }
}

void FlatUIObject::MouseExit() {
    if (!mVisible || !mEnabled)
        return;
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i))
            child->MouseExit();
    if (mMouseIsOver) {
        mMouseIsOver = false;
        Event_MouseExit();
    }
}

bool FlatUIObject::MouseWheel(const WheelEvent& e) {
    if (!Visible() || !Enabled())
        return false;
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i);
            child && child->MouseWheel(e.ForChildAt(child->Left(), child->Top())))
            return true;
    if (!Contains({e.Position.X + mLeft, e.Position.Y + mTop}))
        return false;
    return Event_MouseWheel(e) || mMouseWheel.Raise(*this, e) || (mBlockMouse && !mNeverBlockScrollWheel);
}

bool FlatUIObject::ConstructContextualMenu(platform::MenuItem& base, Point point) {
    mContextMenuChild.reset();
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        const auto child = ChildAt(i);
        if (child && child->mVisible &&
            child->ConstructContextualMenu(base, {point.X - child->Left(), point.Y - child->Top()})) {
            mContextMenuChild = child;
            return true;
        }
    }
    if (!Contains({point.X + mLeft, point.Y + mTop}))
        return false;
    return Event_ConstructContextualMenu(base, point) || mBlockMouse;
}

bool FlatUIObject::ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (const auto child = mContextMenuChild; child && child->ContextualMenuAction(hitItem))
        return true;
    return Event_ContextualMenuAction(hitItem);
}

bool FlatUIObject::KeyDownFocusPass(const KeyEvent& e) {
    if (!Visible() || !Enabled())
        return false;
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i); child && child->KeyDownFocusPass(e))
            return true;
    if (mKeyboardScope && ScopeKeyboard(*this).KeyDown(e))
        return true;
    return mHasFocus && Event_KeyDown(e);
}

bool FlatUIObject::KeyDownToHolders(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const std::int32_t code = e.Named();
    if (code != Keys::kUp && code != Keys::kDown && code != Keys::kPageUp && code != Keys::kPageDown)
        return false;
    for (auto holder = Parent(); holder; holder = holder->Parent()) {
        if (holder->Visible() && holder->Enabled() && holder->Event_KeyDown(e))
            return true;
        if (holder->KeyboardScope() || holder->TabGroup())
            break;
    }
    return false;
}

bool FlatUIObject::KeyDown(const KeyEvent& e) {
    if (!Visible() || !Enabled())
        return false;
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i); child && child->KeyDown(e))
            return true;
    return Event_KeyDown(e);
}

void FlatUIObject::KeyUp(const KeyEvent& e) {
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i))
            child->KeyUp(e);
    Event_KeyUp(e);
}

std::shared_ptr<FlatUIObject> FlatUIObject::TopmostClosingOnEscape() {
    if (!Visible())
        return nullptr;
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i))
            if (auto found = child->TopmostClosingOnEscape())
                return found;
    return mClosesOnEscape ? shared_from_this() : nullptr;
}

std::optional<platform::MouseCursor> FlatUIObject::GetMouseCursor(Point point) {
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        const auto child = ChildAt(i);
        if (!child || !child->mVisible)
            continue;
        if (const auto cursor = child->GetMouseCursor({point.X - Left(), point.Y - Top()}))
            return cursor;
    }
    return Contains(point) ? mMouseCursor : std::nullopt;
}

std::shared_ptr<FlatUIObject> FlatUIObject::GetToolTipTarget(Point point) {
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        const auto child = ChildAt(i);
        if (!child || !child->mVisible)
            continue;
        if (auto target = child->GetToolTipTarget({point.X - Left(), point.Y - Top()}))
            return target;
    }
    if (Contains(point) && (!mToolTip.empty() || mBlockMouse))
        return shared_from_this();
    return nullptr;
}

void FlatUIObject::RemoveMouseListening() {
    mChildListeningToMouse.reset();
    if (const auto parent = Parent())
        parent->RemoveMouseListening();
}

void FlatUIObject::ClearMouseCapture() {
    if (const auto child = std::exchange(mChildListeningToMouse, nullptr))
        child->ClearMouseCapture();
}

// --- Drag and drop --------------------------------------------------------------------------

std::shared_ptr<FlatUIRoot::FlatUIRoot> FlatUIObject::DropRoot() const {
    auto host = ParentHostCanvas();
    return host && host->IsInWindow() ? host : nullptr;
}

void FlatUIObject::AcceptFileDrop(const std::string& fileType) {
    mAcceptingAnyDrop = true;
    AcceptFileDropAux(fileType);
}

void FlatUIObject::AcceptPictureDrop() {
    mAcceptingAnyDrop = true;
    AcceptPictureDropAux();
}

void FlatUIObject::AcceptRawDataDrop(const std::string& dataType) {
    mAcceptingAnyDrop = true;
    AcceptRawDataDropAux(dataType);
}

void FlatUIObject::AcceptTextDrop() {
    mAcceptingAnyDrop = true;
    AcceptTextDropAux();
}

void FlatUIObject::AcceptFileDropAux(const std::string& fileType) {
    if (const auto root = DropRoot())
        root->AcceptFileDrop(fileType);
    else
        mDropsAccepted.file = fileType;
}

void FlatUIObject::AcceptPictureDropAux() {
    if (const auto root = DropRoot())
        root->AcceptPictureDrop();
    else
        mDropsAccepted.picture = true;
}

void FlatUIObject::AcceptRawDataDropAux(const std::string& dataType) {
    if (const auto root = DropRoot())
        root->AcceptRawDataDrop(dataType);
    else
        mDropsAccepted.rawData = dataType;
}

void FlatUIObject::AcceptTextDropAux() {
    if (const auto root = DropRoot())
        root->AcceptTextDrop();
    else
        mDropsAccepted.text = true;
}

void FlatUIObject::HandleDrops() {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (const auto child = ChildAt(i))
            child->HandleDrops();
    const DropKinds declared = mDropsAccepted;
    if (declared.file)
        AcceptFileDropAux(*declared.file);
    if (declared.picture)
        AcceptPictureDropAux();
    if (declared.rawData)
        AcceptRawDataDropAux(*declared.rawData);
    if (declared.text)
        AcceptTextDropAux();
}

bool FlatUIObject::DragOver(const DragEvent& e) {
    if (!Visible())
        return false;
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i);
            child && child->DragOver(e.ForChildAt(child->Left(), child->Top())))
            return true;
    if (!mAcceptingAnyDrop)
        return false;
    if (!Contains({e.Position.X + mLeft, e.Position.Y + mTop})) {
        if (mDraggingOver) {
            mDraggingOver = false;
            Event_DragExit(e);
        }
        return false;
    }
    if (mDraggingOver)
        return Event_DragOver(e);
    mDraggingOver = true;
    return Event_DragEnter(e);
}

bool FlatUIObject::DropObject(const DropEvent& e, Point point) {
    if (!Visible())
        return false;
    mDraggingOver = false;
    if (point.X == -1)
        point.X = e.Item.DropLeft();
    if (point.Y == -1)
        point.Y = e.Item.DropTop();
    for (std::size_t i = mChildren.size(); i-- > 0;)
        if (const auto child = ChildAt(i); child && child->DropObject(e, point))
            return true;
    const int left = AbsoluteLeft();
    const int top = AbsoluteTop();
    if (mAcceptingAnyDrop && left <= point.X && point.X < left + mWidth && top <= point.Y &&
        point.Y < top + mHeight)
        return Event_DropObject(e);
    return false;
}

// --- Event bus and notifications ------------------------------------------------------------

EventManager& FlatUIObject::Bus() const {
    auto* bus = EventManager::Current();
    if (!bus)
        throw FException("The interface has no event bus to reach: the program's event manager is missing");
    return *bus;
}

void FlatUIObject::ThrowNotA(const char* className) const {
    throw FException("An event listener's object is no " + std::string(className));
}

void FlatUIObject::FireSimpleEvent(EventId eventType) {
    Bus().FireEvent(std::make_shared<EventObject>(std::move(eventType)));
}

void FlatUIObject::FireComplexEvent(const std::shared_ptr<EventObject>& e) {
    Bus().FireEvent(e);
}

void FlatUIObject::FireNotification(const std::string& text, double seconds) {
    if (const auto parent = Parent())
        parent->FireNotification(text, seconds);
    else
        AddChild(std::make_shared<FlatUINotification>(text, seconds));
}
