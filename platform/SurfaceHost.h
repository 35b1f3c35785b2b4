#pragma once
// A control of a window on which the program draws an interface of its own, and the interface
// it hosts. The host (SurfaceHost; SurfaceControl in a window) turns the desktop's paint,
// pointer, key and drag events into calls on its client (SurfaceClient), and the client asks the
// host for repaints, the pointer's position, cursors, the keyboard focus and tooltips.
//
// Positions are in interface pixels from the host's top-left corner, y downward. An interface
// pixel is device-independent: on a screen of scale 2 it is 2 x 2 device pixels, so the layout
// keeps its size and what the client paints at that scale stays sharp. Main thread only.
#include "platform/DragItem.h"
#include "platform/Geometry.h"
#include "platform/KeyPress.h"
#include "platform/MouseCursor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Picture;
class Window;

// One turn of a wheel or stroke of a touchpad, positive when turned down (toward the user) or to
// the right. Notches are whole notches (the part of a notch that fine-grained wheels send is kept
// until it makes one); lines are the distance the desktop asks for: its lines per notch (its
// wheel setting) for every notch, and the fractions of a line a touchpad or a fine-grained wheel
// sends as they come, so content that scrolls by them moves smoothly.
struct WheelTurn {
    int NotchesX = 0;
    int NotchesY = 0;
    double LinesX = 0;
    double LinesY = 0;
};

// A run of characters of an input-method text, as the text-input area exchanges them.
struct TextRange {
    int Location = 0;
    int Length = 0;

    int EndLocation() const { return Location + Length; }
    bool operator==(const TextRange&) const = default;
};

// The desktop's named editing commands, as a client's text-input area receives them for editing
// keys, and the area's own commands for the clipboard and the overwrite mode.
namespace TextInputCommands {
inline constexpr const char* kDeleteBackward = "deleteBackward:";
inline constexpr const char* kDeleteForward = "deleteForward:";
inline constexpr const char* kMoveLeft = "moveLeft:";
inline constexpr const char* kMoveLeftAndModifySelection = "moveLeftAndModifySelection:";
inline constexpr const char* kMoveWordLeft = "moveWordLeft:";
inline constexpr const char* kMoveWordLeftAndModifySelection = "moveWordLeftAndModifySelection:";
inline constexpr const char* kMoveRight = "moveRight:";
inline constexpr const char* kMoveRightAndModifySelection = "moveRightAndModifySelection:";
inline constexpr const char* kMoveWordRight = "moveWordRight:";
inline constexpr const char* kMoveWordRightAndModifySelection = "moveWordRightAndModifySelection:";
inline constexpr const char* kMoveUp = "moveUp:";
inline constexpr const char* kMoveToBeginningOfParagraph = "moveToBeginningOfParagraph:";
inline constexpr const char* kMoveUpAndModifySelection = "moveUpAndModifySelection:";
inline constexpr const char* kMoveDown = "moveDown:";
inline constexpr const char* kMoveToEndOfParagraph = "moveToEndOfParagraph:";
inline constexpr const char* kMoveDownAndModifySelection = "moveDownAndModifySelection:";
inline constexpr const char* kMoveForward = "moveForward:";
inline constexpr const char* kMoveBackward = "moveBackward:";
inline constexpr const char* kCut = "qxCut";
inline constexpr const char* kPaste = "qxPaste";
inline constexpr const char* kCopy = "qxCopy";
inline constexpr const char* kInsertNewline = "insertNewline:";
inline constexpr const char* kInsertTab = "insertTab:";
inline constexpr const char* kInsertBacktab = "insertBacktab:";
inline constexpr const char* kToggleOverwriteMode = "qxToggleOverwriteMode";
} // namespace TextInputCommands

// What a client answers for its host's text-input area while it shows (SurfaceHost::
// ShowTextInput): text typed or committed by an input method, text still being composed, the
// input method's questions about the text around the caret, and named editing commands. Positions
// and lengths count characters of the text the area lies over; rectangles are in the area's
// coordinates. An answer of nothing means no text takes input now.
class TextInputClient {
public:
    virtual ~TextInputClient() = default;

    // Answers whether the command was carried out.
    virtual bool TextCanvas_DoCommand(const std::string& command) = 0;
    virtual void TextCanvas_DiscardIncompleteText() = 0;
    virtual std::optional<TextRange> TextCanvas_IncompleteTextRange() = 0;
    virtual void TextCanvas_SetIncompleteText(const std::string& text, const TextRange& replacement,
                                              const TextRange& selection) = 0;
    // The text replaces the range (the composed text, or the selection).
    virtual void TextCanvas_InsertText(const std::string& text, const TextRange& range) = 0;
    virtual bool TextCanvas_IsEditable() = 0;
    virtual std::optional<TextRange> TextCanvas_SelectedRange() = 0;
    virtual std::optional<Rect> TextCanvas_RectForRange(const TextRange& range) = 0;
    virtual std::string TextCanvas_TextForRange(const TextRange& range) = 0;
    virtual int TextCanvas_TextLength() = 0;
    // A key the area neither typed nor turned into a command: true lets it go on to the window.
    virtual bool TextCanvas_KeyFallsThrough(const KeyPress& key) = 0;
};

class SurfaceClient {
public:
    virtual ~SurfaceClient() = default;

    // The client's answers for the text-input area; none for a client without one.
    virtual TextInputClient* TextInput() { return nullptr; }

    // The host has been placed in a window; once.
    virtual void Event_Open() = 0;
    // The host's window has closed; once.
    virtual void Event_Close() = 0;
    virtual void Event_Resized() = 0;
    // The areas (all of the host when empty) are to be shown afresh. Answers the picture to show
    // at the host's origin, made for `scale` device pixels per interface pixel (see
    // Picture::CreateForScreen), or nothing to show nothing of its own.
    virtual std::shared_ptr<const Picture> Event_Paint(const std::vector<Rect>& areas, double scale) = 0;

    // Answers whether the key was used; an unused key goes on to the window.
    virtual bool Event_KeyDown(const KeyPress& key) = 0;
    virtual void Event_KeyUp(const KeyPress& key) = 0;
    // `contextual` marks a press that asks for a context menu (the right button). Answering true
    // has the drags and the release of this press follow; after false they are not delivered.
    virtual bool Event_MouseDown(Point position, bool contextual) = 0;
    virtual void Event_MouseDrag(Point position) = 0;
    virtual void Event_MouseMove(Point position) = 0;
    virtual void Event_MouseUp(Point position) = 0;
    virtual void Event_MouseExit() = 0;
    // A wheel or touchpad turn (see WheelTurn). Answers whether it was used.
    virtual bool Event_MouseWheel(Point position, const WheelTurn& turn) = 0;
    // The second press of a double click, after its Event_MouseDown.
    virtual void Event_DoubleClick(Point position) = 0;
    // Whether the client takes drags of this kind; asked when a drag enters the host, and only
    // then do the drag-overs and the drop follow.
    virtual bool AcceptsDrag(const DragItem& item) = 0;
    virtual bool Event_DragOver(Point position, const DragItem& item, DragAction action) = 0;
    // The item carries the drop position.
    virtual void Event_DropObject(const DragItem& item, DragAction action) = 0;
};

// A client that shows what it paints and ignores every other event (answering false) unless it
// overrides it: pictures and status panels placed in ordinary windows.
class PassiveSurfaceClient : public SurfaceClient {
public:
    void Event_Open() override {}
    void Event_Close() override {}
    bool Event_KeyDown(const KeyPress&) override { return false; }
    void Event_KeyUp(const KeyPress&) override {}
    bool Event_MouseDown(Point, bool) override { return false; }
    void Event_MouseDrag(Point) override {}
    void Event_MouseMove(Point) override {}
    void Event_MouseUp(Point) override {}
    void Event_MouseExit() override {}
    bool Event_MouseWheel(Point, const WheelTurn&) override { return false; }
    void Event_DoubleClick(Point) override {}
    bool AcceptsDrag(const DragItem&) override { return false; }
    bool Event_DragOver(Point, const DragItem&, DragAction) override { return false; }
    void Event_DropObject(const DragItem&, DragAction) override {}
};

class SurfaceHost {
public:
    virtual ~SurfaceHost() = default;

    // The one client, held weakly: a host outliving its client calls nobody.
    virtual void SetClient(std::weak_ptr<SurfaceClient> client) = 0;
    // Places the host in the window's content at `bounds`; from then on it keeps its distance to
    // all four edges of the window when the window is resized. The client's Event_Open follows.
    virtual void EmbedWithin(Window& window, const Rect& bounds) = 0;
    virtual bool IsInWindow() const = 0;
    virtual std::string WindowTitle() const = 0;
    // The content area of the host's window, in screen coordinates; empty outside a window.
    virtual Rect WindowBounds() const = 0;
    // Position in the window and size.
    virtual Rect Bounds() const = 0;
    virtual bool IsVisible() const = 0;
    // Whether the host's window is on the screen (shown, not minimised) and is the window the
    // keyboard types into: what blinks for the photographer's eye can rest otherwise.
    virtual bool WindowIsActive() const = 0;
    // Where the pointer was at the last pointer or drag event the host received.
    virtual Point MousePosition() const = 0;

    // The area is to be repainted when the event loop next turns; requests are merged, and the
    // background is never erased first.
    virtual void Invalidate(const Rect& area) = 0;
    virtual void InvalidateAll() = 0;
    // Repaints everything at once.
    virtual void Refresh() = 0;

    // Nothing shows the standard arrow.
    virtual void SetMouseCursor(std::optional<MouseCursor> cursor) = 0;
    virtual void TakeFocus() = 0;
    // Shows the text at a position on the screen until HideToolTip; one tooltip at a time.
    virtual void ShowToolTip(const std::string& text, Point screenPosition) = 0;
    virtual void HideToolTip() = 0;

    // The text-input area: hidden until shown over an object that takes input-method text, where
    // it holds the keyboard focus. While it shows, the desktop's input method talks to the
    // client's TextInput; typed text and the editing keys go there too (keys it does not use
    // reach the client's Event_KeyDown as before). Hiding it gives the focus back to the host.
    virtual void ShowTextInput(const Rect& area) = 0;
    virtual void HideTextInput() = 0;
    // Where the area lies in the host; nothing while it is hidden.
    virtual std::optional<Rect> TextInputArea() const = 0;

    // Starts a drag of the program's own from the host: the item's text travels in the private
    // drag type with the program's mark, its picture (when it has one) shows under the pointer,
    // placed as `area` (host coordinates) lies to the pointer. Runs until the drag ends, as a
    // nested event loop in which the drop targets' handlers run, this host's client included.
    // Answers the action of the target that took the drop; None when none took it.
    virtual DragAction RunDrag(const DragItem& item, const Rect& area) = 0;
};

} // namespace platform
