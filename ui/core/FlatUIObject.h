#pragma once
// An object of the self-drawn interface: the base of every panel, widget, list row, canvas and
// module view the program draws itself. Objects form a tree hosted by one FlatUIRoot::FlatUIRoot
// in a window: each object owns its children (in z-order: index 0 is painted first, the last child
// lies in front and is offered input first) and holds its parent weakly; the root owns the tree's
// top object, which alone knows the root (weakly). The root turns the window's paint, pointer, key
// and drag events into calls on the top object, which passes them down.
//
// Coordinates are whole interface pixels. Left and Top are relative to the parent's top-left
// corner; an object's own coordinates start at its own top-left corner; root coordinates are the
// top object's, which lies at (0, 0) of the root. Setters do nothing when the value is unchanged
// and otherwise repaint and notify by themselves. Subclasses react by overriding the protected
// Event_ hooks (an unimplemented hook does nothing, or answers false); they may also override the
// public operations.
//
// Made with std::make_shared (the tree hands out references to itself). Main thread only; event
// hooks run synchronously inside the operation that raises them and may change the tree, which
// every dispatch loop tolerates.
#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventManager.h"
#include "core/math/AABB.h"
#include "platform/Geometry.h"
#include "platform/MenuItem.h"
#include "platform/MouseCursor.h"
#include "ui/core/Delegates.h"
#include "ui/core/FlatUIEvents.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Picture;
}
namespace FlatUIRoot {
class FlatUIRoot;
}

class FlatUIObject : public std::enable_shared_from_this<FlatUIObject> {
public:
    using ObjectList = std::vector<std::shared_ptr<FlatUIObject>>;

    FlatUIObject() = default;
    virtual ~FlatUIObject() = default;
    FlatUIObject(const FlatUIObject&) = delete;
    FlatUIObject& operator=(const FlatUIObject&) = delete;

    // --- Tree and lifecycle -------------------------------------------------------------------

    const ObjectList& Children() const { return mChildren; }
    // Nothing once detached or once the parent is gone.
    std::shared_ptr<FlatUIObject> Parent() const { return mParent.lock(); }
    // True when the object has no parent (also for the root's top object).
    bool Closed() const { return Parent() == nullptr; }
    // The root hosting the tree: the object's own link (only the top object has one), else the
    // parent's; nothing outside a hosted tree.
    std::shared_ptr<FlatUIRoot::FlatUIRoot> ParentHostCanvas() const;
    void SetParentHostCanvas(const std::shared_ptr<FlatUIRoot::FlatUIRoot>& host);
    // Whether the window showing the tree is on the screen and takes the keys; true outside a
    // hosted tree, which no window shows.
    bool InActiveWindow() const;
    // The top of the object's tree (the object itself without a parent).
    virtual std::shared_ptr<FlatUIObject> RecursiveParent();
    // Whether the object is this one or lies below it.
    bool Holds(const FlatUIObject& object) const;
    // 1 for every object of a hosted tree; otherwise the parent's depth + 1.
    virtual int Depth() const;

    // Appends the child in front of its siblings and opens it. A child added again is closed
    // first (and so loses its children); a child of another parent is moved, leaving that
    // parent's children, capture and context menu, with its own children. Raises FException for a
    // missing child. Logs a warning, and goes on, while this object paints.
    virtual void AddChild(const std::shared_ptr<FlatUIObject>& child);
    // Closes the child, whichever parent it has. Raises FException for a missing child.
    virtual void RemoveChild(const std::shared_ptr<FlatUIObject>& child);
    // Empties the children without closing them: they keep their parent link. The capture and
    // the context-menu child go too, so no gesture reaches a former child.
    virtual void ClearChildren();
    // Takes the one child out of the children without closing it: it keeps its parent link and
    // its own children, receives no further gesture, and opens again when added again. Nothing
    // for an object that is not a child.
    void TakeOutChild(const std::shared_ptr<FlatUIObject>& child);
    // Raises Close, repaints the object's area, closes the children (Close events parent first,
    // Closed events children first), leaves the parent (and its capture), then raises Closed. The
    // object can be added again, without its former children.
    virtual void Close();
    // Registers the subtree's drop kinds, raises Open and repaints; every time it is added.
    virtual void Open();
    // Moves the object in front of its siblings and repaints it.
    virtual void MoveToTop();

    // Free value for the object's owner; the object never reads it.
    const std::any& Tag() const { return mTag; }
    void SetTag(std::any tag) { mTag = std::move(tag); }

    // --- Geometry -----------------------------------------------------------------------------

    int Left() const { return mLeft; }
    void SetLeft(int left);
    int Top() const { return mTop; }
    void SetTop(int top);
    int Width() const { return mWidth; }
    void SetWidth(int width);
    int Height() const { return mHeight; }
    void SetHeight(int height);
    int Right() const { return Left() + Width(); }
    int Bottom() const { return Top() + Height(); }
    platform::Rect Bounds() const { return {Left(), Top(), Width(), Height()}; }
    // Moves to the rectangle's corner and takes its width and height where they are above 0.
    virtual void Reposition(const platform::Rect& bounds);
    // Position in root coordinates; setting it moves the object there.
    int AbsoluteLeft() const;
    void SetAbsoluteLeft(int left);
    int AbsoluteTop() const;
    void SetAbsoluteTop(int top);
    // The edges of the parent the object follows when the parent is resized (Left | Top unless
    // set).
    Anchors Locks() const { return mLocks; }
    void SetLocks(Anchors locks) { mLocks = locks; }
    // Whether the point, in the parent's coordinates, lies on the object (right and bottom edges
    // excluded); never for an object whose own visible flag is off.
    virtual bool Contains(platform::Point point) const;
    // The parent changed its size by (dx, dy): the object follows by its locks.
    virtual void ParentResized(int dx, int dy);
    // The parent moved by (dx, dy); nothing by default.
    virtual void ParentMoved(int dx, int dy);
    // The pointer in the object's own coordinates, from the root's last pointer position.
    int RelativeMouseX() const;
    int RelativeMouseY() const;

    // --- Visibility, enabling, focus ----------------------------------------------------------

    // The object's own flag.
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible);
    // Visible itself and in every ancestor, and hosted by a visible root.
    virtual bool VisibleInTree() const;
    // Enabled itself and in every ancestor.
    bool Enabled() const;
    // The object's own flag; nothing repaints.
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool HasFocus() const { return mHasFocus; }
    // True takes the focus from every other object of the tree (its ancestors keep theirs) and
    // raises FocusGained, also when the object had it; false drops it from the object and its
    // descendants.
    void SetHasFocus(bool focus);

    // --- The keyboard ---------------------------------------------------------------------------
    //
    // The keyboard belongs to the tree: how a keyboard scope walks and answers its keys is
    // ScopeKeyboard's (ui/core/ScopeKeyboard.h); each object holds what it is to the keyboard.

    // How the keyboard works the object (see KeyboardFocus); each kind of control sets its own (a
    // text field answers by whether it is editable). A control of any kind is drawn with the
    // focus ring while it has the focus.
    virtual KeyboardFocus FocusKind() const { return mFocusKind; }
    void SetFocusKind(KeyboardFocus kind) { mFocusKind = kind; }
    // A dialog, wizard, popup or drop-down panel (the tree's top object is one by itself). A scope
    // (or a tab group) that closes or hides with the focus inside it gives the focus back to the
    // control that held it when it opened or was shown, when that control is still shown, else to
    // the tree's top object: the keys typed for what closed reach no view until a press or Tab
    // puts the focus somewhere. Escape is the scope's Dismiss when it ClosesOnEscape.
    bool KeyboardScope() const { return mKeyboardScope; }
    void SetKeyboardScope(bool scope) { mKeyboardScope = scope; }
    // A panel whose controls Tab walks together, as one place in the reading order of what lies
    // around it (a side panel beside a canvas, a bar of buttons), instead of row by row with its
    // neighbours.
    bool TabGroup() const { return mTabGroup; }
    void SetTabGroup(bool group) { mTabGroup = group; }
    // A list, grid or strip whose rows, with what they hold, are worked through its own keys: Tab
    // stops at it, not at its rows' controls.
    virtual bool HoldsItems() const { return mHoldsItems; }
    void SetHoldsItems(bool holds) { mHoldsItems = holds; }
    // What Return pushes in this scope when no button has the focus (Next, Create, Export, OK); a
    // panel of a scope may have one of its own, pushed while the focus is inside the panel. Held
    // weakly; a hidden or disabled one is not pushed.
    std::shared_ptr<FlatUIObject> DefaultButton() const { return mDefaultButton.lock(); }
    void SetDefaultButton(const std::shared_ptr<FlatUIObject>& button) { mDefaultButton = button; }
    // The deepest object of the subtree, this one included, that has the focus (an ancestor of a
    // focused control, such as a drop-down panel that took the focus when it opened, may hold it
    // too); nothing when none has.
    std::shared_ptr<FlatUIObject> FocusedObject();
    // What Space or Return does to the focused control: a button is clicked, a check box ticked
    // or cleared, a radio button chosen. Answers whether anything happened; nothing here.
    virtual bool Push() { return false; }
    // A control Tab passes over while it stays in the order of the arrow keys: a radio button
    // of a group whose chosen button is another one, with the controls inside it (its field).
    // False here.
    virtual bool PassedOverByTab() const { return false; }

    // --- Appearance ---------------------------------------------------------------------------

    // 0xTTRRGGBB; filled when its transparency byte is below 0xFF (the default fills nothing).
    platform::Colour BackColor() const { return mBackColor; }
    void SetBackColor(platform::Colour colour) { mBackColor = colour; }
    // Tiled over the object beneath its own drawing.
    const std::shared_ptr<platform::Picture>& BackPattern() const { return mBackPattern; }
    void SetBackPattern(std::shared_ptr<platform::Picture> pattern) { mBackPattern = std::move(pattern); }
    // A soft shadow around the object's rectangle.
    bool OuterShadow() const { return mOuterShadow; }
    void SetOuterShadow(bool shadow) { mOuterShadow = shadow; }
    // The object and its subtree are not painted.
    bool NoPaint() const { return mNoPaint; }
    void SetNoPaint(bool noPaint) { mNoPaint = noPaint; }
    // Children get the pointer only inside the object and are painted clipped to it.
    bool ConstrainChildren() const { return mConstrainChildren; }
    void SetConstrainChildren(bool constrain) { mConstrainChildren = constrain; }
    // Shown over the object; nothing lets the object behind or the parent decide.
    std::optional<platform::MouseCursor> MouseCursor() const { return mMouseCursor; }
    void SetMouseCursor(std::optional<platform::MouseCursor> cursor) { mMouseCursor = cursor; }
    const std::string& ToolTip() const { return mToolTip; }
    void SetToolTip(std::string tip) { mToolTip = std::move(tip); }
    // A context on a scratch picture of the object's size, drawn over the object at its next paint.
    std::shared_ptr<IGraphicsContext> DebugDraw();

    // --- Painting -----------------------------------------------------------------------------

    // Before the tree paints: the object and its visible subtree, parent first, bring what their
    // painting reads up to date (Event_PrepareToPaint). Repaints asked for meanwhile join the
    // paint that follows. The root runs it before every paint.
    virtual void PrepareToPaint();
    // Paints the object and its subtree where they meet the event's areas: background, pattern,
    // the Paint hook (on a context clipped to the object, origin at its corner, with the invalid
    // areas in its own coordinates), the debug overlay, then the children, index 0 first. While
    // the hook runs, Left and Top read as scrolled (Left - ScrollX, Top - ScrollY); the stored
    // geometry is back afterwards, also when the hook raises.
    virtual void Paint(const PaintEvent& e);
    // Repaints the object's rectangle.
    virtual void Invalidate();
    // Repaints a rectangle in the object's own coordinates.
    virtual void Invalidate(const platform::Rect& area);
    // Repaints the object with every descendant, also those reaching outside it.
    virtual void InvalidateAll();
    // Has the root repaint everything at once.
    virtual void Refresh();
    // Moves the children by (-dx, -dy) and the object's content with them.
    virtual void Scroll(int dx, int dy);
    virtual void ScrollTo(int x, int y);
    int ScrollX() const { return mScrollX; }
    int ScrollY() const { return mScrollY; }
    // dt: milliseconds since the previous tick. The children whose subtree wants ticks tick
    // first (hidden ones too), then the object raises Tick if it wants ticks itself.
    virtual void Tick(double dt);
    // An object that animates or follows something by itself wants the root's ticks, for as long
    // as it does. The root's tick timer runs only while some object of its tree wants them.
    bool WantsTicks() const { return mWantsTicks; }
    void SetWantsTicks(bool wants);
    // The object or an object below it wants ticks.
    bool SubtreeWantsTicks() const { return mWantingTicks > 0; }
    // The standard raised box over the whole object.
    virtual void DrawBevelBox(IGraphicsContext& g, BevelState state);
    // Equal cells as wide and high as the widest and highest child, in as many columns as fit
    // availableWidth with at least minimumSpacing between them, the spare width spread evenly.
    virtual void GridLayout(const ObjectList& objects, platform::Point origin, int availableWidth,
                            int minimumSpacing, GridEdges edges);
    // Each child centred in its cell, row by row; 0 columns puts every child in one row.
    virtual void GridLayout(const ObjectList& objects, platform::Point origin, int columns,
                            platform::Size cell, int spacing, int margin);

    // --- Pointer, keys and context menus ------------------------------------------------------

    // Offered to the children front-most first, in their coordinates; the first to take it wins.
    // The path to the object that took it keeps the rest of the gesture (drags, release, double
    // click), and every other object of the tree is told a click landed elsewhere.
    virtual bool MouseDown(const MouseEvent& e);
    virtual void MouseDrag(const MouseEvent& e);
    virtual void MouseUp(const MouseEvent& e);
    virtual void DoubleClick(const MouseEvent& e);
    virtual void MouseMove(const MouseEvent& e);
    virtual void MouseExit();
    virtual bool MouseWheel(const WheelEvent& e);
    // The deepest object under the point adds its items to `base`; the chosen item goes back to
    // it first, then up to its ancestors.
    virtual bool ConstructContextualMenu(platform::MenuItem& base, platform::Point point);
    virtual bool ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem);
    // The root offers a key to its front-most keyboard scope twice. First to the focused object
    // and its ancestors, deepest first: a keyboard scope answers its own keys (Tab, Space,
    // Return) after its children. Then, when no control has the focus or the key is a chord, to
    // every visible, enabled object of the scope, front-most first.
    virtual bool KeyDownFocusPass(const KeyEvent& e);
    virtual bool KeyDown(const KeyEvent& e);
    // A key that moves up or down (Up, Down, Page Up, Page Down) that the focused object left, to
    // the objects that hold it, nearest first, up to its panel (the nearest keyboard scope or tab
    // group): a list of fields moves to the row above or below. Nothing beside or behind the
    // panel hears it.
    bool KeyDownToHolders(const KeyEvent& e);
    // Every object gets every release, children first.
    virtual void KeyUp(const KeyEvent& e);
    // For a point in the parent's coordinates: the cursor of the front-most object under it.
    virtual std::optional<platform::MouseCursor> GetMouseCursor(platform::Point point);
    // For a point in the parent's coordinates: the front-most object under it with a tooltip or
    // blocking the mouse.
    virtual std::shared_ptr<FlatUIObject> GetToolTipTarget(platform::Point point);
    // Clears the capture of the whole gesture path below this object, so the next release and
    // double click reach no former target.
    void ClearMouseCapture();

    // Takes presses, context clicks and (unless NeverBlockScrollWheel) wheel turns inside it even
    // without a handler, hides the objects behind it from hovering and tooltips.
    bool BlockMouse() const { return mBlockMouse; }
    void SetBlockMouse(bool block) { mBlockMouse = block; }
    bool NeverBlockScrollWheel() const { return mNeverBlockScrollWheel; }
    void SetNeverBlockScrollWheel(bool never) { mNeverBlockScrollWheel = never; }
    // Closes itself when a click is taken outside it.
    bool CloseOnClickElsewhere() const { return mCloseOnClickElsewhere; }
    void SetCloseOnClickElsewhere(bool close) { mCloseOnClickElsewhere = close; }
    // Popups, side menus and tool panels: an Escape that no focused object takes dismisses the
    // topmost shown one of the tree (FlatUIRoot asks TopmostClosingOnEscape).
    bool ClosesOnEscape() const { return mClosesOnEscape; }
    void SetClosesOnEscape(bool closes) { mClosesOnEscape = closes; }
    // What Escape does to an object that ClosesOnEscape: Close here. An object whose owner hides
    // it, or that answers a result, overrides it.
    virtual void Dismiss() { Close(); }
    // The shown object of the subtree that ClosesOnEscape and lies on top (painted last): within
    // the last shown child first, the deepest such object; nothing when there is none.
    std::shared_ptr<FlatUIObject> TopmostClosingOnEscape();
    // Of the last press the object itself received inside it: in its own and in root
    // coordinates; LastDragPoint follows the drag. All but MouseDownPoint end with the release.
    const std::optional<platform::Point>& MouseDownPoint() const { return mMouseDownPoint; }
    const std::optional<platform::Point>& LastDragPoint() const { return mLastDragPoint; }
    const std::optional<platform::Point>& AbsoluteMouseDownPoint() const { return mAbsoluteMouseDownPoint; }

    // --- Drag and drop ------------------------------------------------------------------------

    // Declare a kind of drag the object takes part in; any declaration makes it receive drags.
    // The root accepts every kind any object of its tree declared.
    virtual void AcceptFileDrop(const std::string& fileType);
    virtual void AcceptPictureDrop();
    virtual void AcceptRawDataDrop(const std::string& dataType);
    virtual void AcceptTextDrop();
    // Registers the declarations of the object and its subtree with the root.
    virtual void HandleDrops();
    virtual bool DragOver(const DragEvent& e);
    // In root coordinates; -1 takes the position the item carries.
    virtual bool DropObject(const DropEvent& e, platform::Point point);

    // --- Event bus and notifications ----------------------------------------------------------

    // Registers `method` of this object (of class T) on the program's event bus; `exclusive`
    // replaces every listener of that type, whoever registered it. Raises FException when the
    // program has no bus.
    template <typename T>
    void AddEventListener(EventId eventType, void (T::*method)(const std::shared_ptr<EventObject>&),
                          bool exclusive) {
        Bus().AddEventListener(EventListener::ForMethod(std::move(eventType), SelfAs<T>(), method),
                               exclusive);
    }
    // Removes the first registration of that type, method and object.
    template <typename T>
    void RemoveEventListener(EventId eventType, void (T::*method)(const std::shared_ptr<EventObject>&)) {
        Bus().RemoveEventListener(EventListener::ForMethod(std::move(eventType), SelfAs<T>(), method));
    }
    virtual void FireSimpleEvent(EventId eventType);
    virtual void FireComplexEvent(const std::shared_ptr<EventObject>& e);
    // Shown by the tree's top object as a notification in front of everything, for `seconds`.
    virtual void FireNotification(const std::string& text, double seconds);

    // --- Handlers attached from outside -------------------------------------------------------

    // Run after the object's own hook: Moved and Resized on every change of position or size,
    // MouseWheel on a wheel turn over the object that its hook declined (the first handler to
    // answer true takes it). A scroll bar follows the object it scrolls through them.
    Delegates<FlatUIObject&>& Moved() { return mMoved; }
    Delegates<FlatUIObject&>& Resized() { return mResized; }
    DelegateList<bool, FlatUIObject&, const WheelEvent&>& MouseWheelHandlers() { return mMouseWheel; }
    // Run after the object's own DoubleClick hook, with the point in the object's coordinates.
    using DoubleClickDelegate = std::function<void(FlatUIObject&, platform::Point)>;
    Delegates<FlatUIObject&, platform::Point>& DoubleClickHandlers() { return mDoubleClick; }
    // Run when a control inside the object takes the focus, with its rectangle in the object's
    // coordinates: a scroll bar that scrolls the object brings the rectangle into view. An object
    // with such a handler shows, in time, whatever of it lies out of view: Tab reaches its
    // controls there too.
    Delegates<FlatUIObject&, const platform::Rect&>& RevealHandlers() { return mReveal; }
    // Brings the rectangle (in the object's coordinates) into view in every object that scrolls
    // it, from the object up to the tree's top.
    void Reveal(const platform::Rect& area);

protected:
    // Writes the stored size alone: no invalidation, no Resized, children not told. For a
    // subclass that stretches itself for a moment and tells no one (an off-screen render).
    void SetStoredSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
    // Writes the stored position alone, in the same way: for an overlay that lays itself out
    // around its item and places what follows it by itself.
    void SetStoredPosition(int left, int top) {
        mLeft = left;
        mTop = top;
    }

    // --- Hooks for subclasses -----------------------------------------------------------------

    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_Closed() {}
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}
    virtual void Event_Hidden() {}
    virtual void Event_Revealed() {}
    // Before a paint of the tree (see PrepareToPaint): the place to lay out or render what the
    // paint draws, so that painting itself changes nothing. It may change the object and its
    // children and ask for repaints.
    virtual void Event_PrepareToPaint() {}
    // g is clipped to the object, origin at its corner; areas (never empty) in its coordinates.
    virtual void Event_Paint(IGraphicsContext& /*g*/, const std::vector<Math::AABB>& /*areas*/) {}
    virtual void Event_Tick(double /*dt*/) {}
    virtual void Event_FocusGained() {}
    virtual void Event_FocusLost() {}
    // Answer true to take the press (and the rest of its gesture).
    virtual bool Event_MouseDown(const MouseEvent&) { return false; }
    virtual void Event_MouseDrag(const MouseEvent&) {}
    virtual void Event_MouseUp(const MouseEvent&) {}
    // Instead of MouseUp when a child took the press; in this object's coordinates.
    virtual void Event_ChildMouseUp(const MouseEvent&) {}
    virtual void Event_DoubleClick(const MouseEvent&) {}
    // The first move over the object raises MouseEnter only.
    virtual void Event_MouseEnter(const MouseEvent&) {}
    virtual void Event_MouseMove(const MouseEvent&) {}
    virtual void Event_MouseExit() {}
    virtual bool Event_MouseWheel(const WheelEvent&) { return false; }
    virtual void Event_ClickedElsewhere() {}
    // Adds the object's items to `base`; `point` in the object's coordinates.
    virtual bool Event_ConstructContextualMenu(platform::MenuItem& /*base*/, platform::Point /*point*/) {
        return false;
    }
    virtual bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& /*hitItem*/) {
        return false;
    }
    virtual bool Event_KeyDown(const KeyEvent&) { return false; }
    virtual void Event_KeyUp(const KeyEvent&) {}
    // The first drag-over inside the object raises DragEnter only.
    virtual bool Event_DragEnter(const DragEvent&) { return false; }
    virtual bool Event_DragOver(const DragEvent&) { return false; }
    virtual void Event_DragExit(const DragEvent&) {}
    // The drop has no position: the pointer's is RelativeMouseX and RelativeMouseY.
    virtual bool Event_DropObject(const DropEvent&) { return false; }

    // The focus ring of a focused control, drawn after the object and its children: a ring a few
    // pixels outside the object. g covers the object and the ring's room around it
    // (clipped as the parent clips), `object` is where the object lies in g. A control with a
    // mark of its own overrides it.
    virtual void Event_PaintFocusMark(IGraphicsContext& g, const platform::Rect& object);

    // Takes the focus for `target` (a child on the path to it): every other child loses it, then
    // the parent is asked in turn; the top object has the root take the window's keyboard focus.
    virtual void SetFocus(const std::shared_ptr<FlatUIObject>& target);
    bool MouseIsOver() const { return mMouseIsOver; }
    // Adds the child unless it is one already. For the parts a composite makes in its constructor
    // (which cannot add children yet: the object is not shared until made) and takes back at
    // every opening, since adding an object again to the same parent closes it and so drops its
    // children.
    void AdoptChild(const std::shared_ptr<FlatUIObject>& child);
    // The standard raised box's frame and lines for the state, around a fill of the caller's.
    void DrawBevelBoxFilled(IGraphicsContext& g, BevelState state, platform::Colour fill);
    // Set by invalidation, cleared by painting and ticking; a repaint of the object is pending.
    bool AlreadyInvalid() const { return mAlreadyInvalid; }

private:
    // The drop kinds declared while no root could take them yet, replayed at every opening.
    struct DropKinds {
        std::optional<std::string> file;
        bool picture = false;
        std::optional<std::string> rawData;
        bool text = false;
    };
    class ScrollShift;
    enum class Axis { Horizontal, Vertical };

    template <typename T> std::shared_ptr<T> SelfAs() {
        auto self = std::dynamic_pointer_cast<T>(shared_from_this());
        if (!self)
            ThrowNotA(typeid(T).name());
        return self;
    }
    [[noreturn]] void ThrowNotA(const char* className) const;
    EventManager& Bus() const;

    void SetParent(const std::shared_ptr<FlatUIObject>& parent) { mParent = parent; }
    // The setters of the geometry, for the stored position or extent along one axis.
    void MoveTo(int& position, int value, Axis axis);
    void ShiftQuietly(int& position, int value, Axis axis);
    void ResizeTo(int& extent, int value, Axis axis);
    // The child at index i, or nothing once handlers have shortened the list.
    std::shared_ptr<FlatUIObject> ChildAt(std::size_t i) const;
    // The only changes of the children list: appending, taking one out, taking all out.
    void List(const std::shared_ptr<FlatUIObject>& child);
    void Unlist(ObjectList::iterator child);
    ObjectList UnlistAll();
    void AddWantingTicks(int delta);
    void SignalHidden();
    void SignalRevealed();
    void ClickedElsewhere();
    void ClickedElsewhereSelf();
    // Tells those of `children` that are still this object's, but the taker.
    void ClickedElsewhereExcept(const ObjectList& children, const FlatUIObject* taker);
    void LoseFocus();
    // A keyboard scope or tab group opens or is shown: it notes the control that has the focus
    // outside it. It closes or hides: the focus, when inside it, goes back there.
    void NoteFocusBeforeScope();
    // Else the tree's top object takes it: the window keeps the keys typed for what closed.
    void GiveBackFocusOfScope(const std::shared_ptr<FlatUIObject>& top);
    // Repaints the object with the room of its focus mark.
    void InvalidateFocusMark();
    void PaintFocusMark(IGraphicsContext& parentContext, platform::Point corner);
    void RemoveMouseListening();
    platform::Rect ExpandRect(platform::Rect r) const;
    bool OverlappingRect(const platform::Rect& r) const;
    void AcceptFileDropAux(const std::string& fileType);
    void AcceptPictureDropAux();
    void AcceptRawDataDropAux(const std::string& dataType);
    void AcceptTextDropAux();
    // The root when it sits in a window and can take drop registrations.
    std::shared_ptr<FlatUIRoot::FlatUIRoot> DropRoot() const;

    ObjectList mChildren;
    std::weak_ptr<FlatUIObject> mParent;
    std::weak_ptr<FlatUIRoot::FlatUIRoot> mParentHostCanvas;
    std::any mTag;

    int mLeft = 0;
    int mTop = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mScrollX = 0;
    int mScrollY = 0;
    Anchors mLocks = Anchors::Left | Anchors::Top;

    bool mVisible = true;
    bool mEnabled = true;
    bool mHasFocus = false;
    KeyboardFocus mFocusKind = KeyboardFocus::None;
    bool mKeyboardScope = false;
    bool mTabGroup = false;
    bool mHoldsItems = false;
    std::weak_ptr<FlatUIObject> mDefaultButton;
    // Of a keyboard scope or tab group opened by a key: the focus goes inside it once it shows
    // a control.
    bool mTakeFocusInside = false;
    // Of a keyboard scope or tab group: the control that had the focus when it opened or was
    // shown.
    std::weak_ptr<FlatUIObject> mFocusBeforeScope;

    platform::Colour mBackColor = 0xFF000000;
    std::shared_ptr<platform::Picture> mBackPattern;
    bool mOuterShadow = false;
    bool mNoPaint = false;
    bool mConstrainChildren = false;
    std::optional<platform::MouseCursor> mMouseCursor;
    std::string mToolTip;
    std::shared_ptr<platform::Picture> mDebugPic;
    bool mAlreadyInvalid = false;
    bool mWarnOnAddChild = false;
    bool mWantsTicks = false;
    // The objects of the subtree, this one included, that want ticks.
    int mWantingTicks = 0;
    // The parent's children list holds the object, and so counts its subtree's wanting objects.
    bool mListed = false;

    bool mBlockMouse = false;
    bool mNeverBlockScrollWheel = false;
    bool mCloseOnClickElsewhere = false;
    bool mClosesOnEscape = false;
    bool mMouseIsOver = false;
    std::shared_ptr<FlatUIObject> mChildListeningToMouse;
    std::shared_ptr<FlatUIObject> mContextMenuChild;
    std::optional<platform::Point> mMouseDownPoint;
    std::optional<platform::Point> mLastDragPoint;
    std::optional<platform::Point> mAbsoluteMouseDownPoint;

    bool mAcceptingAnyDrop = false;
    bool mDraggingOver = false;
    DropKinds mDropsAccepted;

    Delegates<FlatUIObject&> mMoved;
    Delegates<FlatUIObject&> mResized;
    DelegateList<bool, FlatUIObject&, const WheelEvent&> mMouseWheel;
    Delegates<FlatUIObject&, platform::Point> mDoubleClick;
    Delegates<FlatUIObject&, const platform::Rect&> mReveal;
};
