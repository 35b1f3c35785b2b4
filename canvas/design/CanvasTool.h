#pragma once
// One kind of interaction with a canvas host (CanvasHost: a design canvas, or the wall view):
// selecting, dropping, aligning, and whatever the brander, collage and wall add. The tool owns
// the state of its interaction, answers the events the host hands it, and paints that state's
// decorations over the document.
//
// The host owns its tools and hands each the events of its kind: the pointer's to its active
// tool, the drags of the program's payloads to its drop tool, the moves of its overlay controls
// to its align tool. Positions are host pixels, origin at the host's top-left corner. A tool
// changes the document only through the host and its items, and asks for repaints of what its
// decorations covered and cover (the host's RepaintArea), never of the whole host.
//
// Painting changes nothing: PaintDecorations reads the tool's state and draws. Reset ends the
// interaction under way (the host resets every tool when it shows another page or wall or drops
// its selection). Main thread only; a tool lives as long as its host and is reached only through
// it.
#include "platform/Geometry.h"
#include "ui/core/FlatUIEvents.h"

#include <memory>

class IGraphicsContext;
namespace platform {
class MenuItem;
}

class CanvasTool {
public:
    CanvasTool() = default;
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    // The pointer over the host. A press answers whether the tool took it (and with it the
    // rest of the gesture).
    virtual bool MouseDown(const MouseEvent&) { return false; }
    virtual void MouseDrag(const MouseEvent&) {}
    virtual void MouseMove(const MouseEvent&) {}
    virtual void MouseUp(const MouseEvent&) {}
    virtual void DoubleClick(const MouseEvent&) {}
    // A contextual click: the tool adds its items to `base` and answers whether it added any;
    // the item chosen comes back to it.
    virtual bool ContextMenu(platform::MenuItem& /*base*/, platform::Point /*point*/) { return false; }
    virtual bool ContextMenuAction(const std::shared_ptr<platform::MenuItem>& /*hitItem*/) { return false; }

    // A drag of the program's own over the host, its leaving and its drop. The drop answers
    // whether the tool took it.
    virtual void DragOver(const DragEvent&) {}
    virtual void DragExit() {}
    virtual bool Drop(const DropEvent&) { return false; }

    // The tool's decorations over the document and its items, on a context whose origin is the
    // host's corner. Nothing is drawn while the host renders for an export.
    virtual void PaintDecorations(IGraphicsContext&) const {}
    // The interaction under way ends: its state goes and its decorations are repainted away.
    virtual void Reset() {}
};

// A tool made for one kind of host: it takes that kind's interface (CanvasHost, or one that adds
// what its tools need, as the design canvas's PageHost and the wall view's WallHost do) and
// reaches its host through Host() alone.
template <typename Kind> class ToolOf : public CanvasTool {
public:
    explicit ToolOf(Kind& host) : mHost(host) {}

protected:
    Kind& Host() const { return mHost; }

private:
    Kind& mHost;
};
