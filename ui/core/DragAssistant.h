#pragma once
// Turns a mouse gesture on some caller into a drag. The caller forwards its press, drag steps and
// release; once the pointer has moved DragTolerance pixels from the press (in x or in y), every
// further step calls the begin-drag callback, and a mid-drag callback, when given, runs every
// 15 ms while the drag lasts with the current pointer position, also while the pointer rests.
//
// The caller owns its assistant. Positions are in the caller's own coordinates. Main thread only;
// the timer fires from the event loop between the forwarded events.
#include "platform/Geometry.h"
#include "platform/Timer.h"

#include <functional>
#include <memory>
#include <variant>

class FlatUIObject;
namespace platform {
class Picture;
}

class DragAssistant {
public:
    inline static constexpr int kMidDragPeriod = 15;
    inline static constexpr int kDefaultDragTolerance = 3;
    inline static constexpr int kCountPicSize = 32;

    using DragDelegate = std::function<void(int x, int y)>;
    // The live pointer position of a window or control caller, in its own coordinates.
    using PointerSource = std::function<platform::Point()>;
    // A flat object reports its pointer itself; a window or control through its pointer source;
    // an unsupported caller (nothing) has no pointer, which is logged at every request.
    using Caller = std::variant<std::monostate, std::weak_ptr<FlatUIObject>, PointerSource>;

    // beginDrag is required; without midDrag no timer exists.
    DragAssistant(Caller caller, DragDelegate beginDrag, DragDelegate midDrag = nullptr);
    DragAssistant(const DragAssistant&) = delete;
    DragAssistant& operator=(const DragAssistant&) = delete;

    // A press: remembers it, without ending a drag under way (so a new press during a drag keeps
    // dragging at the next step).
    virtual void MouseDown(int x, int y);
    // A drag step; left and top are stored with every step of a started drag.
    virtual void MouseDrag(int x, int y, int left, int top);
    // The release ends the drag; the press flag stays.
    virtual void MouseUp();
    virtual ~DragAssistant() = default;

    // The current pointer in the caller's coordinates: a window or control caller's live pointer
    // moved by the offset between its press point and its pointer at the press.
    int MouseX() const;
    int MouseY() const;

    bool Dragging() const { return mDragging; }
    void SetDragging(bool dragging) { mDragging = dragging; }
    int DragTolerance() const { return mDragTolerance; }
    void SetDragTolerance(int tolerance) { mDragTolerance = tolerance; }
    bool IsMouseDown() const { return mMouseDown; }
    void SetMouseDown(bool down) { mMouseDown = down; }
    int MouseDownX() const { return mMouseDownX; }
    void SetMouseDownX(int x) { mMouseDownX = x; }
    int MouseDownY() const { return mMouseDownY; }
    void SetMouseDownY(int y) { mMouseDownY = y; }
    int StartDragLeft() const { return mStartDragLeft; }
    void SetStartDragLeft(int left) { mStartDragLeft = left; }
    int StartDragTop() const { return mStartDragTop; }
    void SetStartDragTop(int top) { mStartDragTop = top; }
    // The repeating timer of the mid-drag callback; nothing without one.
    const platform::Timer* MidDragTimer() const { return mMidDragTimer.get(); }

    // A 32 x 32 red disc with the count in white, centred across; a long count runs past the
    // disc rather than shrinking.
    static std::shared_ptr<platform::Picture> MakeDragCountPic(int count);

protected:
    virtual void MidDragAction();

private:
    std::optional<platform::Point> CallerPointer() const;
    platform::Point CurrentPointer() const;

    Caller mCaller;
    DragDelegate mBeginDragCallback;
    DragDelegate mMidDragCallback;
    std::unique_ptr<platform::Timer> mMidDragTimer;

    bool mDragging = false;
    int mDragTolerance = kDefaultDragTolerance;
    bool mMouseDown = false;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    int mAbsoluteMouseDownX = 0;
    int mAbsoluteMouseDownY = 0;
    int mStartDragLeft = 0;
    int mStartDragTop = 0;
};
