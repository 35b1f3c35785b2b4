#pragma once
// The design canvas's pointer tool, active unless another is set: a press lets the canvas's
// picking tool pick what the canvas shows over its page (a look's element), else selects the
// page item and the image under it (with their overlay controls), dragging the pressed image pans
// it inside its frame or, once it leaves the frame, carries the frame out as a drag of the
// program's own; a release commits the pan; moving over an enlarged image's warning mark shows
// its warning at once; a double click on an image opens the image browser; the contextual menu
// of an image removes it or makes it the page's background.
//
// The frame of the last press or contextual click, with its zone, is held for the rest of its
// gesture in the drop tool's press (FramePress), which carries it on once the drag leaves it. The
// tool has no decorations: the selection's overlay controls are the canvas's children.
#include "canvas/design/CanvasTool.h"
#include "canvas/design/PageHost.h"

#include <memory>
#include <string>

class DragAssistant;
class DropTool;
class DropZone;
class FramePress;
class ImageFrame;
namespace platform {
class MenuItem;
}

class SelectTool : public ToolOf<PageHost> {
public:
    // Captions of the image's contextual menu.
    static std::string kDeleteImage() { return "Remove Image"; }
    static std::string kMakeBackground() { return "Make Background Image"; }

    // The drop tool goes on with the drag of a pressed frame.
    SelectTool(PageHost& host, DropTool& dropping);
    ~SelectTool() override;

    // The zone and frame of the last press or contextual click; the frame stays pressed while a
    // drag of it runs.
    const std::shared_ptr<DropZone>& PressedZone() const;
    const std::shared_ptr<ImageFrame>& PressedFrame() const;
    // Set once the pressed frame was dragged over something else than itself.
    bool CarriesFrame() const;

    bool MouseDown(const MouseEvent& e) override;
    void MouseDrag(const MouseEvent& e) override;
    void MouseMove(const MouseEvent& e) override;
    void MouseUp(const MouseEvent& e) override;
    void DoubleClick(const MouseEvent& e) override;
    bool ContextMenu(platform::MenuItem& base, platform::Point point) override;
    bool ContextMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    void Reset() override;

private:
    FramePress& Press() const;
    DragAssistant& Assistant();
    // The drag assistant's callbacks: every 15 ms of a press's drag the drop tool's step runs for
    // the pressed frame; past the tolerance the platform drag that carries the frame out starts.
    void MidDrag(int x, int y);
    void BeginDrag(int x, int y);

    DropTool& mDropping;
    std::unique_ptr<DragAssistant> mDragAssistant;
};
