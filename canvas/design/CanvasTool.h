#pragma once
// One kind of interaction with a design canvas (selecting, dropping, aligning, and whatever the
// brander, collage and wall canvases add): the tool owns the state of its interaction, answers
// the events the canvas hands it, and paints that state's decorations over the page.
//
// The canvas owns its tools and hands each the events of its kind: the pointer's to its active
// tool, the drags of the program's payloads to its drop tool, the moves of its overlay controls
// to its align tool. Positions are canvas pixels, origin at the canvas's top-left corner. A tool
// changes the page only through the canvas and its items, and asks for repaints of what its
// decorations covered and cover (the canvas's RepaintArea), never of the whole canvas.
//
// Painting changes nothing: PaintDecorations reads the tool's state and draws. Reset ends the
// interaction under way (the canvas resets every tool when it shows another page or drops its
// selection). Main thread only; a tool lives as long as its canvas and is reached only through it.
#include "platform/Geometry.h"
#include "ui/core/FlatUIEvents.h"

#include <memory>

class IGraphicsContext;
class OrvixCanvas;
namespace platform {
class MenuItem;
}

class CanvasTool {
public:
    explicit CanvasTool(OrvixCanvas& canvas) : mCanvas(canvas) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    // The pointer over the canvas. A press answers whether the tool took it (and with it the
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

    // A drag of the program's own over the canvas, its leaving and its drop. The drop answers
    // whether the tool took it.
    virtual void DragOver(const DragEvent&) {}
    virtual void DragExit() {}
    virtual bool Drop(const DropEvent&) { return false; }

    // The tool's decorations over the page and its items, on a context whose origin is the
    // canvas's corner. Nothing is drawn while the canvas renders for an export.
    virtual void PaintDecorations(IGraphicsContext&) const {}
    // The interaction under way ends: its state goes and its decorations are repainted away.
    virtual void Reset() {}

protected:
    OrvixCanvas& Canvas() const { return mCanvas; }

private:
    OrvixCanvas& mCanvas;
};
